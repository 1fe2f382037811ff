/*
 * Turns a game state into the panel registered for it and calls OnEnter or OnExit on that panel's
 * controller. OnCreate fills the dictionary that the lookups use, and a state's controller class
 * must be declared before the first checked Show or Hide of it. The overloads with a time go
 * straight to the controller without that check.
 */
#include "screens/framework/ui_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_scaler.h"
#include "levels/level_session.h"
#include "screens/framework/basic_controller.h"

void UIManager::OnCreate() {
  engine::Time().SetTargetFrameRate(kTargetFrameRate);
  for (const ::UIData& data : UIData) uiDictionary[data.type] = data.panel;
}

void UIManager::OnFirstFrame() {
  // A level played without the screens (the bot, a benchmark) is already under way: no menu
  // comes up over it.
  if (showMainMenuOnFirstFrame && !content::LevelSession::Current()) Show(GameState::MainMenu);
}

// Guards the index into _controllerClasses: a value outside 0 to 8 gives -1, which callers take as
// no slot.
int UIManager::Slot(GameState type) {
  int slot = static_cast<int>(type);
  return slot >= 0 && slot < kStateCount ? slot : -1;
}

// Null both for a state that was not registered and for a panel that no longer exists.
engine::SceneObject* UIManager::Panel(GameState type) const {
  auto entry = uiDictionary.find(type);
  return entry == uiDictionary.end() ? nullptr : entry->second.get();
}

BasicController* UIManager::CheckedController(GameState type) const {
  const int slot = Slot(type);
  if (slot < 0) return nullptr;
  auto* controller = GetContoller<BasicController>(type);
  if (!controller) {
    engine::Log::Error("The screen of {} has no controller", GameStateName(type));
    return nullptr;
  }
  // A state with no declared class fails here too, so a new screen needs SetControllerClass before
  // Show(type) can enter it.
  if (!_controllerClasses[slot] || !_controllerClasses[slot](*controller)) {
    engine::Log::Error("The screen of {} has a controller of the wrong class ({})",
                       GameStateName(type), controller->className());
    return nullptr;
  }
  return controller;
}

void UIManager::Show(GameState type) {
  if (!Panel(type)) return;
  if (BasicController* controller = CheckedController(type)) controller->OnEnter();
}

void UIManager::Hide(GameState type) {
  if (!Panel(type)) {
    engine::Log::Error("Cannot leave the screen of {}: it is not registered", GameStateName(type));
    return;
  }
  if (BasicController* controller = CheckedController(type)) controller->OnExit();
}

void UIManager::Show(GameState type, float /*time*/) {
  if (auto* controller = GetContoller<BasicController>(type)) controller->OnEnter();
}

void UIManager::Hide(GameState type, float /*time*/) {
  if (auto* controller = GetContoller<BasicController>(type)) controller->OnExit();
}

engine::CanvasScaler* UIManager::canvasScaler() const {
  return object().Get<engine::CanvasScaler>();
}
