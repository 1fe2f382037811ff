#pragma once
// PLACEHOLDER until the real main menu lands: the screen of MainMenu with only the two mode
// buttons. Entering it removes a transition overlay that still covers the screen (after
// leaving a level) and starts the title music; each mode button sets the mode and goes to the
// level menu through the standard hand-over.

#include <string>

#include "engine/core/component.h"
#include "ui/basic_controller.h"
#include "ui/button_bindings.h"

class MainMenuPlaceholderView;

class MainMenuPlaceholderController : public BasicController {
 public:
  engine::Weak<MainMenuPlaceholderView> mainMenuView;

  void OnCreate() override;
  void OnEnter() override;
  void OnExit() override;
  /// Starts the title music unless it is playing or music is off.
  void Initialize() override;

  void OnClickNormalMode();
  void OnClickHardMode();

  std::string className() const override { return "MainMenuPlaceholderController"; }

 private:
  void AddListener();
  void RemoveListener();

  ButtonBindings _bindings;
};
