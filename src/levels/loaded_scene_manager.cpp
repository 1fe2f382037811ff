/*
 * Swaps level scenes in a coroutine that waits for the old scene to unload before it asks for the
 * new one. The recorded build index changes only after those waits and decides whether the next
 * run has something to unload. A run ends in the success or the failure callback, where one was
 * given.
 */
#include "levels/loaded_scene_manager.h"

#include <functional>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/routine/routine_handle.h"
#include "engine/routine/routine_wait.h"

void LoadedSceneManager::LoadSceneLevel(int idx, Callback onLoadFinished,
                                        FailureCallback onLoadFailed) {
  StartRoutine(LoadLevel(idx, std::move(onLoadFinished), std::move(onLoadFailed)));
}

engine::Routine LoadedSceneManager::LoadLevel(int levelBuildIndex, Callback onLoadFinished,
                                              FailureCallback onLoadFailed) {
  engine::SceneManager& scenes = engine::Scenes();
  _lastLoadFailed = false;
  _lastLoadFailure.clear();
  // Named conditions: GCC 12 destroys a lambda temporary inside a co_await expression twice,
  // which releases the captured operation once too often.
  if (loadedLevelBuildIndex > 0) {
    std::shared_ptr<engine::AsyncOperation> unload = scenes.UnloadSceneAsync(loadedLevelBuildIndex);
    std::function<bool()> unloaded = [unload] { return unload->isDone; };
    co_await engine::WaitUntil(unloaded);
  }
  if (levelBuildIndex > 0) {
    std::shared_ptr<engine::AsyncOperation> load = scenes.LoadSceneAsync(levelBuildIndex);
    std::function<bool()> loaded = [load] { return load->isDone; };
    co_await engine::WaitUntil(loaded);
    if (!load->succeeded) {
      engine::Log::Error("The level scene {} could not be loaded", levelBuildIndex);
      _lastLoadFailed = true;
      _lastLoadFailure = load->failure;
      // The previous level is already unloaded here, so the main scene takes over, and index 0
      // makes the next load skip the unload step.
      scenes.SetActiveScene(scenes.GetSceneByBuildIndex(0));
      loadedLevelBuildIndex = 0;
      if (onLoadFailed) onLoadFailed(_lastLoadFailure);
      co_return;
    }
  }
  // Index 0 skips the load above and arrives here too: the main scene becomes active and
  // onLoadFinished still runs.
  if (engine::Scene* scene = scenes.GetSceneByBuildIndex(levelBuildIndex))
    scenes.SetActiveScene(scene);
  loadedLevelBuildIndex = levelBuildIndex;
  if (onLoadFinished) onLoadFinished();
}
