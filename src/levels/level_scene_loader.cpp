#include "levels/level_scene_loader.h"

#include <fmt/format.h>

#include "data/level_catalogue.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/io/assets.h"
#include "levels/behaviour_registry.h"
#include "levels/level_scene_builder.h"
#include "levels/level_scene_file.h"

namespace content {
std::string LevelSceneLoader::ResourcePath(int sceneIndex) {
  return fmt::format("levels/scene_{}.json", sceneIndex);
}

std::filesystem::path LevelSceneLoader::FilePath(int sceneIndex) {
  return engine::Engine::Get().assets().root() / ResourcePath(sceneIndex);
}

engine::Expected<LevelSceneDescription> LevelSceneLoader::Read(int sceneIndex) {
  return LevelSceneFile::Load(FilePath(sceneIndex), BehaviourRegistry::Game());
}

void LevelSceneLoader::RegisterScene(engine::SceneManager& scenes, int sceneIndex,
                                     std::filesystem::path file) {
  scenes.RegisterScene(
      sceneIndex, fmt::format("Level scene {}", sceneIndex),
      [sceneIndex, file = std::move(file)](engine::Scene& built) {
        const BehaviourRegistry& registry = BehaviourRegistry::Game();
        const std::filesystem::path path = file.empty() ? FilePath(sceneIndex) : file;
        engine::Expected<LevelSceneDescription> scene = LevelSceneFile::Load(path, registry);
        if (!scene) {
          engine::Log::Error("Level refused: {}", scene.message());
          // The player reads the file by its place under the resources, not the whole path.
          std::string why = scene.message();
          if (file.empty() && why.rfind(path.string(), 0) == 0)
            why = ResourcePath(sceneIndex) + why.substr(path.string().size());
          built.Refuse(why);
          return false;
        }
        LevelSceneBuilder::Build(*scene, registry);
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
