#pragma once
// Loads each level's scene on top of the main scene (additively, by build index), unloading
// the level scene loaded before it first, and makes it the active scene, so objects made for
// the level (bucket, walls) go with it when it is unloaded. Build index 0 is the main scene
// and stands for "no level scene". Completion is reported through a callback in a later
// frame. Main thread only.

#include <functional>
#include <string>

#include "core/mono_singleton.h"
#include "engine/routine/routine.h"

class LoadedSceneManager : public MonoSingleton<LoadedSceneManager> {
 public:
  using Callback = std::function<void()>;
  /// Told why a level scene could not be built (a refused level file names the file, the
  /// object and the problem).
  using FailureCallback = std::function<void(const std::string& why)>;

  /// The level scene that is loaded: -1 before the first load of a run, 0 after an unload.
  int loadedLevelBuildIndex = -1;

  /// Starts LoadLevel on this manager.
  void LoadSceneLevel(int idx, Callback onLoadFinished, FailureCallback onLoadFailed = nullptr);
  /// The loading routine (the caller starts it on the manager): unload the loaded level scene
  /// if there is one, load `levelBuildIndex` if it is above 0, make it active, record it and
  /// run `onLoadFinished`. A scene that cannot be built leaves the main scene active and
  /// loadedLevelBuildIndex at 0, logs why, and does not run `onLoadFinished` (there is no level
  /// to set up) but `onLoadFailed` with the reason; lastLoadFailed() tells.
  engine::Routine LoadLevel(int levelBuildIndex, Callback onLoadFinished,
                            FailureCallback onLoadFailed = nullptr);

  /// The last load could not build its scene, and why.
  bool lastLoadFailed() const { return _lastLoadFailed; }
  const std::string& lastLoadFailure() const { return _lastLoadFailure; }

  std::string className() const override { return "LoadedSceneManager"; }

 private:
  bool _lastLoadFailed = false;
  std::string _lastLoadFailure;
};
