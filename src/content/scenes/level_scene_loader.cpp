/*
 * Ties scene indices to level files and registers scenes that are filled from those files at load
 * time. Registering parses nothing, so a broken file shows up only through Read or when the scene
 * loads. Both paths use the same parser and behaviour registry, and so judge a file alike.
 */
#include "content/scenes/level_scene_loader.h"

#include <fmt/format.h>

#include "content/scenes/behaviour_registry.h"
#include "content/scenes/level_scene_builder.h"
#include "content/scenes/level_scene_file.h"
#include "data/level_catalogue.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/io/assets.h"

namespace content {
namespace {
// One outcome is shared by all level scenes: each load overwrites it, and before the first load it
// is a default status.
engine::Status& LastLoad() {
  static engine::Status load;
  return load;
}
}  // namespace

const engine::Status& LevelSceneLoader::lastLoad() { return LastLoad(); }

std::string LevelSceneLoader::ResourcePath(int sceneIndex) {
  // Index 7 gives "levels/scene_7.json".
  return fmt::format("levels/scene_{}.json", sceneIndex);
}

std::filesystem::path LevelSceneLoader::FilePath(int sceneIndex) {
  return engine::Assets::Shared().root() / ResourcePath(sceneIndex);
}

engine::Expected<LevelSceneDescription> LevelSceneLoader::Read(int sceneIndex) {
  return LevelSceneFile::Load(FilePath(sceneIndex), BehaviourRegistry::Game());
}

void LevelSceneLoader::RegisterScene(engine::SceneManager& scenes, int sceneIndex,
                                     std::filesystem::path file) {
  scenes.RegisterScene(sceneIndex, fmt::format("Level scene {}", sceneIndex),
                       [sceneIndex, file = std::move(file)](engine::Scene&) {
                         const BehaviourRegistry& registry = BehaviourRegistry::Game();
                         // With an empty path the location is worked out at each load, from the
                         // assets root in force then.
                         engine::Expected<LevelSceneDescription> scene = LevelSceneFile::Load(
                             file.empty() ? FilePath(sceneIndex) : file, registry);
                         // Stored before the check, so a good load also clears an earlier failure.
                         LastLoad() = scene.status();
                         if (!scene) {
                           engine::Log::Error("Level refused: {}", scene.message());
                           return false;
                         }
                         LevelSceneBuilder::Build(*scene, registry);
                         return true;
                       });
}

void LevelSceneLoader::RegisterScenes(engine::SceneManager& scenes,
                                      const LevelCatalogue& catalogue) {
  // Levels may share a scene index: the first one registers it, and a scene registered beforehand
  // is kept.
  for (const auto* mode : {&catalogue.normalLevelData, &catalogue.reverseLevelData})
    for (const LevelObjectData& band : *mode)
      for (const LevelPtr& level : band.levelList)
        if (level && !scenes.HasScene(level->sceneIndex))
          RegisterScene(scenes, level->sceneIndex, {});
}

}  // namespace content
