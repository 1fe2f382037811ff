#pragma once
// A plain screen of a test's own in place of a real one: it only fades in and out through the
// standard hand-over, and leaves for whichever screen the test names.

#include <string>

#include "engine/core/scene_object.h"
#include "screens/framework/basic_controller.h"
#include "screens/framework/basic_view.h"
#include "screens/framework/ui_manager.h"

class PlainScreen : public BasicController {
 public:
  void OnCreate() override { UIManager.Reset(::UIManager::instance()); }
  void OnEnter() override {
    BasicController::OnEnter();
    if (auto* view = object().Get<BasicView>()) view->Show(nullptr);
  }
  void OnExit() override {
    if (auto* view = object().Get<BasicView>()) view->Hide([this] { ShowNextMenu(); });
  }
  void Leave(GameState next) { OnClickDefault(next, 0.2f); }
  std::string className() const override { return "PlainScreen"; }
};
