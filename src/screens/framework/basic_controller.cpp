/*
 * Carries a screen from one state to the next: entering passes its own state to the game manager,
 * and leaving records the target state and hides the screen through the registry.
 */
#include "screens/framework/basic_controller.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "screens/framework/ui_manager.h"

void BasicController::Initialize() { UIManager.Reset(UIManager::instance()); }

void BasicController::OnFirstFrame() {
  if (!gameManager) gameManager.Reset(GameManager::instance());
}

void BasicController::OnEnter() {
  if (!gameManager) gameManager.Reset(GameManager::instance());
  // The same three steps as GameManager::SetGameState, with this screen's own state.
  if (gameManager) gameManager->SetGameState(controllerType);
}

void BasicController::OnClickDefault(GameState type, float /*time*/) {
  // Stored before Hide(), because the fade-out it leads to ends in ShowNextMenu(), which reads
  // UIType.
  UIType = type;
  // The :: is needed because the member UIManager hides the class name here.
  if (::UIManager* registry = UIManager.get()) registry->Hide(controllerType);
  AudioManager::Instance().play_sfx("Audio/SFX/Click", {0, 0, 0}, 1, true, 1, 0);
}

void BasicController::ShowNextState(GameState type) {
  UIType = type;
  if (::UIManager* registry = UIManager.get()) {
    registry->Hide(controllerType);
    registry->Show(type);
  }
}

void BasicController::ShowNextMenu() {
  if (::UIManager* registry = UIManager.get()) registry->Show(UIType);
}
