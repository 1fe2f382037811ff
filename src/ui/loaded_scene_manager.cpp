#include "ui/loaded_scene_manager.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/routine/routine_handle.h"
#include "engine/routine/routine_wait.h"

void LoadedSceneManager::LoadSceneLevel(int idx, Callback onLoadFinished) {
  StartRoutine(LoadLevel(idx, std::move(onLoadFinished)));
}

engine::Routine LoadedSceneManager::LoadLevel(int levelBuildIndex, Callback onLoadFinished) {
  engine::SceneManager& scenes = engine::Scenes();
  _lastLoadFailed = false;
  if (loadedLevelBuildIndex > 0) {
    std::shared_ptr<engine::AsyncOperation> unload = scenes.UnloadSceneAsync(loadedLevelBuildIndex);
    co_await engine::WaitUntil([unload] { return unload->isDone; });
  }
  if (levelBuildIndex > 0) {
    std::shared_ptr<engine::AsyncOperation> load = scenes.LoadSceneAsync(levelBuildIndex);
    co_await engine::WaitUntil([load] { return load->isDone; });
    if (!load->succeeded) {
      engine::Log::Error("The level scene {} could not be loaded", levelBuildIndex);
      _lastLoadFailed = true;
      scenes.SetActiveScene(scenes.GetSceneByBuildIndex(0));
      loadedLevelBuildIndex = 0;
      co_return;
    }
  }
  if (engine::Scene* scene = scenes.GetSceneByBuildIndex(levelBuildIndex))
    scenes.SetActiveScene(scene);
  loadedLevelBuildIndex = levelBuildIndex;
  if (onLoadFinished) onLoadFinished();
}
