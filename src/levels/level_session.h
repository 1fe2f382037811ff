#pragma once
// A level played in code: loads a level's scene on top of the main scene, places the bucket
// and walls of the store's looks, starts the level in its mode and keeps the player's
// per-level counters, so tests, benchmarks, tools and `catchfall --level` can play a level
// without the screens. Until the in-game screen exists, the session's own handlers keep the
// counters exactly as that screen's do (and a stand-in coin counter receives the coins).
//
// The level scene comes from whatever builder is registered under the level's `sceneIndex`:
// the level-file loader, or a builder a test registers with engine::SceneManager::RegisterScene
// (it must supply an active "BallHoleParent" with drop points and an active "RestrictedArea").
//
// Main thread only. One session at a time; it lives on an object of the main scene.

#include <string>

#include "core/game_types.h"
#include "data/level.h"
#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/status.h"

namespace engine {
class Engine;
class RectTransform;
class Scene;
}  // namespace engine
class LevelController;

namespace content {

struct LevelCounters {
  int ballCollected = 0;
  int ballMissed = 0;
  int coinsCollected = 0;
  float levelPercentage = 0;
};

class LevelSession : public engine::Behaviour {
 public:
  /// Starts `level` on the running game (the main scene is up): the level becomes current,
  /// the state InGame (dimmer off, the speed setting applies), the counters are reset and the
  /// scene load begins; the level starts in the frame its scene has loaded. A failure says
  /// why when no scene is registered under the level's sceneIndex. A session already running
  /// is ended first. The session answered is never null.
  static engine::Expected<LevelSession*> Start(const LevelPtr& level);
  /// Start() of the level with that `id` within the mode named "NORMAL" or "REVERSE"; a
  /// failure when the catalogue has no such level or its scene cannot be played.
  static engine::Expected<LevelSession*> StartById(const std::string& mode, int id);
  /// The running session, or nullptr.
  static LevelSession* Current();

  /// The level's scene has loaded and the level has started.
  bool started() const { return _started; }
  /// The level controller announced the end of the level.
  bool finished() const { return _finished; }
  /// The scene could not be built (the level never starts; the game is back in the state it
  /// was started from).
  bool failed() const { return _failed; }
  const LevelPtr& level() const { return _level; }
  /// The loaded level scene, or nullptr before it has loaded.
  engine::Scene* scene() const;
  /// Balls still to be released, as the HUD shows them.
  int remainingBalls() const { return _ballDroppedCount; }
  /// The player's per-level counters.
  LevelCounters counters() const;

  /// Advances the engine by `frames` frames of 1/60 s real time.
  static void Step(engine::Engine& engine, int frames);
  /// Steps until the level finished or `maxSeconds` of game time passed; true when finished.
  bool RunUntilFinished(engine::Engine& engine, float maxSeconds);

  /// Ends the level: the level controller's reset, the listeners removed, the scene unloaded
  /// (it goes in a later frame). The session object is destroyed.
  void End();

  // The level's events, turned into the player's counters as the in-game screen does.
  void OnBallCollected(int count);
  void OnBallDropped(int count);
  void OnBallMissed(int count);
  void OnCoinCollected(int count);
  void OnFinishedLevel(bool isFinished);

  void OnDestroy() override;

 private:
  void Begin(const LevelPtr& level);
  void OnSceneLoaded(bool succeeded);
  void SpawnBucket();
  void SpawnWalls();
  void StartLevel();
  void AddListener();
  void RemoveListener();
  void MakeCoinCounter();

  LevelPtr _level;
  engine::Weak<LevelController> _controller;
  engine::Weak<engine::RectTransform> _coinCounter;
  int _ballDroppedCount = 0;
  bool _started = false;
  bool _finished = false;
  bool _failed = false;
  // The game state the session was started from; a level that cannot load goes back to it.
  GameState _stateBefore = GameState::MainMenu;
  bool _listening = false;
  bool _ownsCoinCounter = false;
};

}  // namespace content
