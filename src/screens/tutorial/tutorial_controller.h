#pragma once
// The screen of Tutorial: a page about how to play with a single button back to the main
// menu. Entering it keeps the game-time scale it finds. No other screen leads here today; it
// is registered so the state has a screen that works. Main thread only.

#include <string>

#include "engine/core/component.h"
#include "screens/framework/basic_controller.h"
#include "screens/framework/button_bindings.h"

class TutorialView;

class TutorialController : public BasicController {
 public:
  engine::Weak<TutorialView> tutorialView;

  /// Takes the registry and the view, and lets the view find its button.
  void OnCreate() override;
  /// Fades the view in (0.2 s of real time).
  void Initialize() override;
  /// The state switch to Tutorial, the button bound, then Initialize().
  void OnEnter() override;
  /// Unbinds the button and fades out towards UIType.
  void OnExit() override;

  void AddListener();
  void RemoveListener();
  void OnClickMainMenu();

  std::string className() const override { return "TutorialController"; }

 private:
  ButtonBindings _bindings;
};
