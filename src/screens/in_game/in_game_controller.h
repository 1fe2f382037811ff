#pragma once
// The screen of InGame: shows a level from its start to its end. A fresh entry (not back from
// the pause screen) shrinks the transition overlay and opens the level's session
// (levels/level_session.h), which resets the player's per-level counters, loads the level's
// scene, sets it up for its mode and places the bucket and walls of the store's looks; then the
// goal popup opens, and its OK (or the first-play help after it) starts the level. The
// session's counters are shown on the HUD, and caught coins fly to its coin icon. When the level is
// over the screen goes to the game-over screen after 3 s of game time, or (for half of the lost
// levels) first offers extra balls for a rewarded ad. A level whose scene cannot be built
// (a refused level file) shows why in an OK popup and goes back to the level menu.
//
// The session goes on while the level is only paused, so balls that land during the HUD's
// fade-out to the pause screen are still counted; it is left when the level is left (for the
// game-over screen, or abandoned from the pause screen).
//
// The level's end steps (the continue offer, the game-over overlay and the hand-over to the
// game-over screen) run only while this screen is current and not leaving; one that falls due
// otherwise waits and runs when the level is resumed. Once the finish is announced the pause
// button is refused (and takes no touch) until a continue is granted, so no pause screen comes
// between the end of a level and what follows it.
// Main thread only.

#include <functional>
#include <string>

#include "core/game_types.h"
#include "data/level.h"
#include "engine/core/component.h"
#include "screens/framework/basic_controller.h"
#include "screens/framework/button_bindings.h"

class InGameView;
class LevelManager;
class PlayerController;
namespace content {
class LevelSession;
}

class InGameController : public BasicController {
 public:
  /// Game-time seconds from the finish to the game-over screen, and to the continue offer.
  static constexpr float kGameOverDelay = 3.0f;
  static constexpr float kContinueOfferDelay = 1.5f;
  /// The ad purpose of the continue offer (extra balls).
  static constexpr int kExtraBallsAd = 0;
  /// The title of the message shown when the level's scene cannot be built.
  static constexpr const char* LEVEL_NOT_LOADED = "LEVEL NOT LOADED";

  engine::Weak<InGameView> inGameView;
  engine::Weak<LevelManager> levelManager;
  /// The level being played, taken at entry.
  LevelPtr currentLevel;

  InGameView* view() const { return inGameView.get(); }
  /// Balls still to be released, as the HUD shows them.
  int remainingBalls() const;
  /// The level's scene has loaded and the level is set up (until the level is left).
  bool levelLoaded() const;
  /// The session of the level shown (until the level is left), or nullptr.
  content::LevelSession* session() const;
  /// The level's end has been announced and no continue granted since: pause is refused
  /// (anything else that would pause the game, such as the page losing focus, should not).
  bool finishAnnounced() const { return _finishAnnounced; }

  /// The next entry is a fresh one (the level's scene loaded again, the counters reset) even
  /// when it comes from the pause screen: the level is played again from its file.
  void ReloadOnNextEntry() { _reloadOnNextEntry = true; }

  /// The goal text of a level: "{0}" the pass mark in percent, "{1}" one ball more than the
  /// pass mark's share of totalBalls (single precision, halves to even).
  static std::string GoalDescription(float percentage, int totalBalls);

  void OnCreate() override;
  void OnFirstFrame() override;
  /// Leaves the session once the level has been left from the pause screen.
  void OnFrame() override;
  void OnDestroy() override;

  void Initialize() override;
  void OnEnter() override;
  void OnExit() override;

  void AddListener();
  void RemoveListener();
  void PlayBGM();
  void StartLevel();
  void OnClickPause();
  /// The player turned away (the window or the page lost the focus, or was hidden): a level
  /// in play goes to the pause screen as its pause button would take it. Not before the level
  /// has started (its goal popup, a first-play help), and not once its finish is announced.
  void OnFocusLost();
  void ShowGameOverScreen();

  std::string className() const override { return "InGameController"; }

 private:
  void OpenSession(const LevelPtr& level);
  void LeaveSession();
  // What the session tells, shown on the HUD.
  void OnLevelLoaded();
  /// The level's scene could not be built: its reason in an OK popup, and back to the level
  /// menu.
  void OnLevelRefused(const std::string& why);
  void OnBallCounted(bool caught);
  void OnBallDropped();
  void OnCoinCounted();
  void OnFinishedLevel();
  void OnGoalConfirmed();
  /// The first-play help of the mode, when the game has one to show; false otherwise.
  bool ShowModeHelp(Mode mode, std::function<void()> onClosed);
  void OnHelpClosed(Mode mode);
  void ShowContinueOffer();
  void OnContinueRewarded(int addBall);
  /// The caught count, remaining balls and fill bar from the player's counters.
  void ShowCounters();
  /// Runs the end step `call` after `delay` s of game time if the same run of the level is
  /// still played.
  void AfterDelay(float delay, void (InGameController::*call)());
  /// Runs an end step now if this screen is current and not leaving; else keeps it for the
  /// next entry back from the pause screen.
  void RunEndStep(void (InGameController::*step)());
  /// The last end step: over to the game-over screen, under the overlay.
  void HandOverToGameOver();
  /// The HUD's pause button takes touches or not.
  void EnablePause(bool enabled);
  PlayerController* player() const;

  ButtonBindings _bindings;
  engine::Weak<content::LevelSession> _session;
  /// Counts the fresh entries, so a delayed step of an earlier run does nothing.
  int _run = 0;
  /// An end step that fell due while this screen was not current, or was leaving.
  void (InGameController::*_pendingStep)() = nullptr;
  bool _finishAnnounced = false;
  /// Left (OnExit) and not entered again yet: the HUD is fading out.
  bool _leaving = false;
  bool _reloadOnNextEntry = false;
};
