#pragma once
// The screen of Pause, opened from the in-game screen. Entering it is the state switch to
// Pause, so the game stands still (game-time scale 0: no ball moves, no release timer runs)
// while this screen's own fades run in real time. Resume goes back to the in-game screen with
// everything as it was; abandoning for the main menu or the level menu covers the screen with
// the transition overlay, resets the level (balls and drop markers back to their pools) and
// unloads the level scene, so neither a level scene nor a ball is left. The game stays frozen
// until the next screen sets its own speed. Main thread only.

#include <string>

#include "engine/core/component.h"
#include "screens/framework/basic_controller.h"
#include "screens/framework/button_bindings.h"

class PauseView;

class PauseController : public BasicController {
 public:
  engine::Weak<PauseView> pauseView;

  void OnCreate() override;
  /// Fades the view in (0.2 s of real time).
  void Initialize() override;
  /// The state switch to Pause, then the buttons bound, then Initialize().
  void OnEnter() override;
  /// Unbinds the buttons and fades out towards UIType; when that is not InGame the level is
  /// abandoned and reset at once.
  void OnExit() override;

  void AddListener();
  void RemoveListener();

  /// Covers the screen, then leaves for the main menu and unloads the level scene.
  void OnClickHome();
  /// Back to the level where it stopped (the resume and the close buttons).
  void OnClickResume();
  /// Covers the screen, then leaves for the level menu and unloads the level scene.
  void OnClickLevel();

  std::string className() const override { return "PauseController"; }

 private:
  /// The overlay grows; once it covers the screen this screen leaves for `next` and the
  /// level scene is unloaded (the reset of OnExit comes first).
  void Abandon(GameState next);

  ButtonBindings _bindings;
};
