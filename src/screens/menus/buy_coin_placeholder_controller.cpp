/*
 * Entering binds the back button and shows the view. Leaving unbinds first, so a tap during the
 * fade does nothing, and the next menu is shown from the callback handed to Hide.
 */
#include "screens/menus/buy_coin_placeholder_controller.h"

#include "engine/core/scene_object.h"
#include "ui/basic_view.h"
#include "ui/ui_manager.h"

void BuyCoinPlaceholderController::OnCreate() {
  UIManager.Reset(UIManager::instance());
  view.Reset(object().Get<BasicView>());
}

void BuyCoinPlaceholderController::OnEnter() {
  BasicController::OnEnter();
  _bindings.Add(btnBack, [this] { OnClickClose(); });
  Initialize();
}

void BuyCoinPlaceholderController::Initialize() {
  if (BasicView* v = view.get()) v->Show(nullptr);
}

void BuyCoinPlaceholderController::OnExit() {
  _bindings.RemoveAll();
  if (BasicView* v = view.get()) v->Hide([this] { ShowNextMenu(); });
}

void BuyCoinPlaceholderController::OnClickClose() { OnClickDefault(GameState::MainMenu, 0.2f); }
