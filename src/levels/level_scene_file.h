#pragma once
// Reads a level scene file (docs/level-format.md) and checks everything the game needs of it
// before a single object is made: the JSON itself, every object key and value, every
// behaviour and field against the registry, and the objects the level controller looks up
// ("BallHoleParent" with at least one drop point, "RestrictedArea" on layer "dash" with its
// markers and CreateMesh, an exit portal for every entry portal, every drop point below the
// HUD). A refused file leaves a
// message that names the file, the object and the problem; nothing else happens.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/status.h"
#include "levels/level_scene_description.h"

namespace content {

class BehaviourRegistry;

class LevelSceneFile {
 public:
  /// Levels of objects a file may hold: its top-level objects and their children, nested
  /// this deep at most.
  static constexpr int kMaxDepth = 32;
  /// The deepest nesting of JSON arrays and objects a valid file can have: the file's object,
  /// then a list and an object per level of objects, then within the deepest object a
  /// collider, its points and one point (or behaviours, a behaviour and its fields).
  static constexpr size_t kMaxJsonDepth = 1 + 2 * kMaxDepth + 3;
  /// The HUD's lowest edge in world units on the screens where it reaches lowest: the HUD is
  /// laid out on the screen's width, so it covers most of the play field on the widest
  /// supported screen, 9:16 (1080x1920), where its last row ends at y = 3.28. Taller phones
  /// show it higher (y = 3.62 at 1080x2400).
  static constexpr float kHudBandBottom = 3.3f;
  /// The highest a drop point may sit: a ball's radius below the HUD, so a new ball appears
  /// whole in view.
  static constexpr float kHighestDropPoint = 3.1f;

  /// Reads and checks a file; a missing or unreadable file is refused like a broken one. The
  /// failure's message starts with the file.
  static engine::Expected<LevelSceneDescription> Load(const std::filesystem::path& file,
                                                      const BehaviourRegistry& registry);
  /// The same from text; `origin` names it in messages.
  static engine::Expected<LevelSceneDescription> Parse(std::string_view text,
                                                       const std::string& origin,
                                                       const BehaviourRegistry& registry);
};

}  // namespace content
