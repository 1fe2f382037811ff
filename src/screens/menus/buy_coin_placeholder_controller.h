#pragma once
// PLACEHOLDER until the real coin menu lands: the screen of BuyCoin with only its back
// button, which leads to the main menu through the standard hand-over (whichever screen
// opened it), so the store's way to more coins ends on a screen that works.

#include <string>

#include "engine/core/component.h"
#include "ui/basic_controller.h"
#include "ui/button_bindings.h"

class BasicView;
namespace engine {
class Button;
}

class BuyCoinPlaceholderController : public BasicController {
 public:
  engine::Weak<BasicView> view;
  engine::Weak<engine::Button> btnBack;

  void OnCreate() override;
  void OnEnter() override;
  void OnExit() override;
  void Initialize() override;
  void OnClickClose();

  std::string className() const override { return "BuyCoinPlaceholderController"; }

 private:
  ButtonBindings _bindings;
};
