#pragma once
// An options panel that no game state stands for, so the screen registry never enters it: the
// game manager only keeps its controller. Of its buttons only back acts (to the main menu);
// the others are bound to handlers that do nothing. Main thread only.

#include <string>

#include "engine/core/component.h"
#include "screens/framework/basic_controller.h"
#include "screens/framework/button_bindings.h"

class OptionsView;

class OptionsController : public BasicController {
 public:
  engine::Weak<OptionsView> optionView;

  /// Takes the registry and the view, and lets the view find its controls at once.
  void OnCreate() override;
  /// Fades the view in.
  void Initialize() override;
  void OnEnter() override;
  void OnExit() override;

  void AddListener();
  void RemoveListener();

  /// To the main menu.
  void OnClickBack();
  void OnClickBGM() {}
  void OnClickSFX() {}
  void OnClickRate() {}
  void OnClickWatch() {}
  void OnClickCredits() {}
  void OnClickTwitter() {}
  void OnClickFacebook() {}

  std::string className() const override { return "OptionsController"; }

 private:
  ButtonBindings _bindings;
};
