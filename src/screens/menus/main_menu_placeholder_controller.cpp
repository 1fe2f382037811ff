/*
 * Links the two mode buttons to the level menu. Entry shows the view, binds the buttons and sees
 * to the music; exit unbinds them first, so a click cannot start a second hand-over while the view
 * is hiding. The next screen is brought up from the callback given to Hide, not from OnExit
 * itself.
 */
#include "screens/menus/main_menu_placeholder_controller.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "data/level_manager.h"
#include "screens/menus/main_menu_placeholder_view.h"
#include "ui/loading_controller.h"
#include "ui/ui_manager.h"

void MainMenuPlaceholderController::OnCreate() {
  UIManager.Reset(UIManager::instance());
  mainMenuView.Reset(object().Get<MainMenuPlaceholderView>());
}

void MainMenuPlaceholderController::OnEnter() {
  BasicController::OnEnter();
  if (MainMenuPlaceholderView* view = mainMenuView.get()) view->Show(nullptr);
  if (gameManager && gameManager->loadingController)
    gameManager->loadingController->HideLoadingSceneTransition(nullptr);
  AddListener();
  Initialize();
}

void MainMenuPlaceholderController::Initialize() {
  GameManager* manager = gameManager.get();
  // The flag lives in the game manager and the settings screen sets it too, so whichever screen
  // starts the track first keeps the other from starting it again.
  if (!manager || manager->isMainBGMPlaying || !manager->gameSettingsData.isBGMOn) return;
  AudioManager::Instance().play_bgm("Audio/BGM/BGM", true);
  manager->isMainBGMPlaying = true;
}

void MainMenuPlaceholderController::OnExit() {
  RemoveListener();
  if (MainMenuPlaceholderView* view = mainMenuView.get()) view->Hide([this] { ShowNextMenu(); });
}

void MainMenuPlaceholderController::AddListener() {
  MainMenuPlaceholderView* view = mainMenuView.get();
  if (!view) return;
  _bindings.Add(view->btnNormalMode, [this] { OnClickNormalMode(); });
  _bindings.Add(view->btnHardMode, [this] { OnClickHardMode(); });
}

void MainMenuPlaceholderController::RemoveListener() { _bindings.RemoveAll(); }

void MainMenuPlaceholderController::OnClickNormalMode() {
  // The mode is stored before the hand-over begins, so the level menu is entered with it already
  // set.
  LevelManager::instance()->SetMode(Mode::NORMAL);
  OnClickDefault(GameState::LevelMenu, 0.2f);
}

void MainMenuPlaceholderController::OnClickHardMode() {
  LevelManager::instance()->SetMode(Mode::REVERSE);
  OnClickDefault(GameState::LevelMenu, 0.2f);
}
