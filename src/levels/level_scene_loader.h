#pragma once
// Level scenes come from files: the scene of build index N is "levels/scene_N.json" under the
// assets root. Every scene index of the level catalogue is registered with the scene manager,
// so loading a level is an ordinary additive scene load. A file that is missing or refused
// fails that load with an error in the log naming the file, the object and the problem; no
// object of it is made and the scenes already loaded stay as they were.

#include <filesystem>
#include <string>

#include "engine/core/status.h"
#include "levels/level_scene_description.h"

namespace engine {
class SceneManager;
}
class LevelCatalogue;

namespace content {

class BehaviourRegistry;

class LevelSceneLoader {
 public:
  /// "levels/scene_N.json": the resource path of a scene index's file.
  static std::string ResourcePath(int sceneIndex);
  /// The file of a scene index under the current engine's assets root.
  static std::filesystem::path FilePath(int sceneIndex);

  /// Reads and checks the file of a scene index with the game's behaviours.
  static engine::Expected<LevelSceneDescription> Read(int sceneIndex);
  /// Registers a builder for every scene index the catalogue's levels name (both modes).
  static void RegisterScenes(engine::SceneManager& scenes, const LevelCatalogue& catalogue);
  /// Registers the builder of one scene index, reading the given file when the scene loads
  /// (an empty path: FilePath(sceneIndex) under the assets root of that moment).
  static void RegisterScene(engine::SceneManager& scenes, int sceneIndex,
                            std::filesystem::path file);
};

}  // namespace content
