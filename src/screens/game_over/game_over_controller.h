#pragma once
// The screen of GameOver, entered from the in-game screen under the transition overlay when a
// level is over. It clears the play field, unloads the level scene (then shrinks the overlay),
// computes the run's stars, keeps the level's best stars and, on a win, unlocks the next level
// and saves both; it shows the result and reveals the stars. A won level with coins caught
// while online offers, 2 s later, to double those coins for a rewarded ad. Its buttons retry
// the level, go on to the next one, to the level menu or to the main menu.
//
// After the last level of a mode there is no next level: only the level played is saved and
// the next-level button is hidden. Going on to the next level also makes its band current, so
// music, pass mark, stars and overlay colour follow it. Main thread only.

#include <string>

#include "data/level.h"
#include "engine/core/component.h"
#include "screens/framework/basic_controller.h"
#include "screens/framework/button_bindings.h"

class GameOverView;
class LevelManager;
class PlayerController;

class GameOverController : public BasicController {
 public:
  /// Game-time seconds from the entry of a won level to the double-coins offer.
  static constexpr float kDoubleCoinsDelay = 2.0f;
  /// The ad purpose of the double-coins offer.
  static constexpr int kDoubleCoinsAd = 1;

  engine::Weak<GameOverView> gameOverView;
  LevelPtr currentLevel;
  /// The level after the one played in its mode; null after the mode's last level.
  LevelPtr nextLevel;
  engine::Weak<LevelManager> levelManager;
  engine::Weak<PlayerController> player;

  void OnCreate() override;
  void OnFirstFrame() override;

  void Initialize() override;
  void OnEnter() override;
  void OnExit() override;

  void AddListener();
  void RemoveListener();
  void OnClickRestart();
  void OnClickMain();
  void OnClickClose();
  void OnClickNextLevel();

  std::string className() const override { return "GameOverController"; }

 private:
  /// Keeps the best stars and, on a win, unlocks the next level and saves both.
  void KeepProgress(int stars);
  /// Opens the card and starts its star reveal (once the transition has gone).
  void OpenCard();
  void ShowDoubleCoinsOffer();
  void OnDoubleCoinsRewarded();
  /// Grows the overlay; once it covers the screen, leaves for `next`.
  void LeaveUnderOverlay(GameState next);

  ButtonBindings _bindings;
  /// Counts the entries, so a delayed offer of an earlier entry does nothing.
  int _entry = 0;
  /// The stars of the entry, revealed when the card opens.
  int _stars = 0;
};
