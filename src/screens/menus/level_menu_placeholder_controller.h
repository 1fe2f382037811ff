#pragma once
// PLACEHOLDER until the real level menu lands: the screen of LevelMenu. Entering it removes a
// transition overlay that still covers the screen and lists the current mode's levels. An
// unlocked level becomes the current one (with its band) and is entered under the transition
// overlay; a locked one shows the "LEVEL LOCKED" popup; home goes back to the main menu.

#include <string>

#include "data/level.h"
#include "engine/core/component.h"
#include "ui/basic_controller.h"
#include "ui/button_bindings.h"

class LevelMenuPlaceholderView;

class LevelMenuPlaceholderController : public BasicController {
 public:
  engine::Weak<LevelMenuPlaceholderView> levelMenuView;

  void OnCreate() override;
  void OnEnter() override;
  void OnExit() override;
  /// Fades in, removes the overlay, rebuilds the level buttons and the title.
  void Initialize() override;

  void OnClickeLevelSelect(const LevelPtr& level);
  void OnClickHome();

  std::string className() const override { return "LevelMenuPlaceholderController"; }

 private:
  void AddListener();
  void RemoveListener();

  ButtonBindings _bindings;
  ButtonBindings _levelBindings;
};
