#pragma once
// One run of a level, the only code that plays one: it loads the level's scene through the
// level loader (LoadedSceneManager), prepares the mode and places the bucket and walls of the
// store's looks, starts the level, turns the level controller's events into the player's
// per-level counters (caught coins go to the balance, which saves them), and announces the
// end. The in-game screen drives a session and shows it (the HUD, the goal popup, the help,
// the offers); the level bot, the benchmarks, the previews and the level tests drive the
// same session with no screen, so what they prove is the game's own path.
//
// The level scene comes from whatever builder is registered under the level's `sceneIndex`:
// the level-file loader, or a builder a test registers with engine::SceneManager::RegisterScene
// (it must supply an active "BallHoleParent" with drop points and an active "RestrictedArea").
//
// Main thread only. One session at a time; it lives on an object of the main scene, under the
// level controller.

#include <functional>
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

/// What a session tells the one who shows it. Every hook may be empty.
struct LevelSessionEvents {
  /// The scene is built, the mode prepared, the bucket and walls placed; the level waits for
  /// StartLevel().
  std::function<void()> loaded;
  /// The scene could not be built, and why (a refused level file names the file, the object
  /// and the problem). Nothing of the level exists.
  std::function<void(const std::string& why)> refused;
  /// A ball was caught (`caught` true) or missed: the counters have changed.
  std::function<void(bool caught)> ballCounted;
  /// A ball was released: remainingBalls() has changed.
  std::function<void()> ballDropped;
  /// A caught coin reached the coin counter and is on the balance.
  std::function<void()> coinCounted;
  /// The level controller announced the end of the level.
  std::function<void()> finished;
};

class LevelSession : public engine::Behaviour {
 public:
  /// A level played with no screen (the bot, benchmarks, previews, tests): the level becomes
  /// current, the state InGame (dimmer off, the speed setting applies), the counters are reset
  /// and the scene load begins; the level starts in the frame after its scene has loaded and
  /// been set up. A failure
  /// says why when no scene is registered under the level's sceneIndex. A session already
  /// running is ended first. The session answered is never null.
  static engine::Expected<LevelSession*> Start(const LevelPtr& level);
  /// Start() of the level with that `id` within the mode named "NORMAL" or "REVERSE"; a
  /// failure when the catalogue has no such level or its scene cannot be played.
  static engine::Expected<LevelSession*> StartById(const std::string& mode, int id);
  /// The level shown by a screen, which owns the game's state and the level's start: the
  /// counters are reset, the band's music plays and the scene load begins; `events` hear what
  /// happens, and the level starts when the screen calls StartLevel(). Caught coins fly to
  /// `coinCounter`. A session already running is left first (its scene goes with the next
  /// load). Null when the main scene has no level controller.
  static LevelSession* Open(const LevelPtr& level, engine::RectTransform* coinCounter,
                            LevelSessionEvents events);
  /// The running session, or nullptr.
  static LevelSession* Current();
  /// Plays the band's music (the menus' music stops).
  static void PlayBandMusic(LevelType band);

  /// The level's scene has loaded and the level is set up (bucket, walls, mode).
  bool loaded() const { return _loaded; }
  /// The level has started.
  bool started() const { return _started; }
  /// The level controller announced the end of the level (and no continue was granted since).
  bool finished() const { return _finished; }
  /// The scene could not be built (the level never starts).
  bool failed() const { return _failed; }
  const LevelPtr& level() const { return _level; }
  /// The loaded level scene, or nullptr before it has loaded.
  engine::Scene* scene() const;
  /// Balls still to be released, as the HUD shows them.
  int remainingBalls() const { return _ballDroppedCount; }
  /// The player's per-level counters.
  LevelCounters counters() const;

  /// Starts the loaded level in its mode.
  void StartLevel();
  /// A lost level goes on with `addBall` more balls (the continue offer's reward).
  void ContinueLevel(int addBall);

  /// Advances the engine by `frames` frames of 1/60 s real time.
  static void Step(engine::Engine& engine, int frames);
  /// Steps until the level finished or `maxSeconds` of game time passed; true when finished.
  bool RunUntilFinished(engine::Engine& engine, float maxSeconds);

  /// Ends a level played with no screen: the level controller's reset, the listeners removed,
  /// the scene unloaded (it goes in a later frame). The session object is destroyed.
  void End();
  /// The level is left for a screen that ends it (the game-over screen resets the level and
  /// unloads its scene; a new level's load unloads it): the listeners are removed and the
  /// session object is destroyed, the scene stays.
  void Leave();

  void OnFrame() override;
  void OnDestroy() override;

 private:
  static LevelSession* Create(const LevelPtr& level);
  void Begin(const LevelPtr& level, engine::RectTransform* coinCounter);
  void OnSceneLoaded();
  void OnSceneRefused(const std::string& why);
  void AddListener();
  void RemoveListener();
  void MakeCoinCounter();

  // The level's events, turned into the player's counters.
  void OnBallCollected(int count);
  void OnBallDropped(int count);
  void OnBallMissed(int count);
  void OnCoinCollected(int count);
  void OnFinishedLevel(bool isFinished);

  LevelPtr _level;
  LevelSessionEvents _events;
  engine::Weak<LevelController> _controller;
  engine::Weak<engine::RectTransform> _ownCoinCounter;
  int _ballDroppedCount = 0;
  bool _loaded = false;
  bool _started = false;
  bool _finished = false;
  bool _failed = false;
  /// Played with no screen: the session starts the level once it is set up, and a level that
  /// cannot load takes the game back to the state it was started from.
  bool _autoStart = false;
  GameState _stateBefore = GameState::MainMenu;
  bool _listening = false;
};

}  // namespace content
