#pragma once
// Reads a level scene file (docs/level-format.md) and checks everything the game needs of it
// before a single object is made: the JSON itself, every object key and value, every
// behaviour and field against the registry, and the objects the level controller looks up
// ("BallHoleParent" with at least one drop point, "RestrictedArea" on layer "dash" with its
// markers and CreateMesh, an exit portal for every entry portal). A refused file leaves a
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
