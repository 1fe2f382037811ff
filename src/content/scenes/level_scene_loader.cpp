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
std::string& LastError() {
  static std::string error;
  return error;
}
}  // namespace

const std::string& LevelSceneLoader::lastError() { return LastError(); }

std::string LevelSceneLoader::ResourcePath(int sceneIndex) {
  return fmt::format("levels/scene_{}.json", sceneIndex);
}

std::filesystem::path LevelSceneLoader::FilePath(int sceneIndex) {
  return engine::Assets::Shared().root() / ResourcePath(sceneIndex);
}

LevelSceneResult LevelSceneLoader::Read(int sceneIndex) {
  return LevelSceneFile::Load(FilePath(sceneIndex), BehaviourRegistry::Game());
}

void LevelSceneLoader::RegisterScene(engine::SceneManager& scenes, int sceneIndex,
                                     std::filesystem::path file) {
  scenes.RegisterScene(sceneIndex, fmt::format("Level scene {}", sceneIndex),
                       [sceneIndex, file = std::move(file)](engine::Scene&) {
                         const BehaviourRegistry& registry = BehaviourRegistry::Game();
                         LevelSceneResult result = LevelSceneFile::Load(
                             file.empty() ? FilePath(sceneIndex) : file, registry);
                         LastError() = result.error;
                         if (!result.ok()) {
                           engine::Log::Error("Level refused: {}", result.error);
                           return false;
                         }
                         LevelSceneBuilder::Build(result.scene, registry);
                         return true;
                       });
}

void LevelSceneLoader::RegisterScenes(engine::SceneManager& scenes,
                                      const LevelCatalogue& catalogue) {
  for (const auto* mode : {&catalogue.normalLevelData, &catalogue.reverseLevelData})
    for (const LevelObjectData& band : *mode)
      for (const LevelPtr& level : band.levelList)
        if (level && !scenes.HasScene(level->sceneIndex))
          RegisterScene(scenes, level->sceneIndex, {});
}

}  // namespace content
