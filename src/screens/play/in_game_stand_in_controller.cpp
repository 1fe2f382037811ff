/*
 * Entering shows the view with the current level's number and, on a fresh entry, asks for the
 * level's scene; the button later leaves through the transition overlay. The _loading flag links
 * the steps: it is set just before the request and cleared by the loaded callback or by OnFrame
 * when it sees the load has failed. The button is bound on each entry and unbound on exit.
 */
#include "screens/play/in_game_stand_in_controller.h"

#include "core/game_manager.h"
#include "data/level_manager.h"
#include "engine/routine/routine_handle.h"
#include "screens/play/in_game_stand_in_view.h"
#include "ui/loaded_scene_manager.h"
#include "ui/loading_controller.h"
#include "ui/ui_manager.h"

void InGameStandInController::OnCreate() {
  UIManager.Reset(UIManager::instance());
  inGameView.Reset(object().Get<InGameStandInView>());
}

void InGameStandInController::OnEnter() {
  BasicController::OnEnter();
  if (InGameStandInView* view = inGameView.get())
    _bindings.Add(view->btnLevelMenu, [this] { OnClickLevelMenu(); });
  Initialize();
}

void InGameStandInController::Initialize() {
  InGameStandInView* view = inGameView.get();
  if (!view) return;
  view->Show(nullptr);
  const LevelPtr& level = LevelManager::instance()->currentLevel();
  if (level) view->SetLevel(level->level);
  if (!gameManager || gameManager->previousState() == GameState::Pause) return;
  if (gameManager->loadingController)
    gameManager->loadingController->HideLoadingSceneTransition(nullptr);
  view->SetStatus("");
  if (!level) return;
  // Set before the request, so a callback that ran inside the call would still leave it false.
  _loading = true;
  LoadedSceneManager::instance()->LoadSceneLevel(level->sceneIndex, [this] { _loading = false; });
}

void InGameStandInController::OnFrame() {
  // The failure is looked at only while this screen's own load is pending, and clearing the flag
  // writes the message once per load.
  if (!_loading || !LoadedSceneManager::instance()->lastLoadFailed()) return;
  _loading = false;
  if (InGameStandInView* view = inGameView.get()) view->SetStatus(kCannotLoad);
}

void InGameStandInController::OnExit() {
  _bindings.RemoveAll();
  if (InGameStandInView* view = inGameView.get()) view->Hide([this] { ShowNextMenu(); });
}

void InGameStandInController::OnClickLevelMenu() {
  if (!gameManager || !gameManager->loadingController) return;
  // Taps are taken by the overlay from here on; the screen leaves once it covers everything.
  _bindings.RemoveAll();
  gameManager->loadingController->ShowLoadingSceneTransition([this] {
    LoadedSceneManager* scenes = LoadedSceneManager::instance();
    scenes->StartRoutine(scenes->LoadLevel(0, nullptr));
    OnClickDefault(GameState::LevelMenu, 0.2f);
  });
}
