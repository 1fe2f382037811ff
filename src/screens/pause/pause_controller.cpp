/*
 * Runs the pause screen, binding its buttons on entry and unbinding them on exit. Its buttons
 * follow two paths: resume and close switch straight to the in-game state, while the two menu
 * buttons go through Abandon, which waits for the loading overlay before it changes state.
 */
#include "screens/pause/pause_controller.h"

#include "core/game_manager.h"
#include "gameplay/level_controller.h"
#include "levels/loaded_scene_manager.h"
#include "screens/framework/ui_manager.h"
#include "screens/loading/loading_controller.h"
#include "screens/pause/pause_view.h"

void PauseController::OnCreate() {
  UIManager.Reset(UIManager::instance());
  pauseView.Reset(object().Get<PauseView>());
}

void PauseController::OnEnter() {
  BasicController::OnEnter();
  AddListener();
  Initialize();
}

void PauseController::Initialize() {
  if (PauseView* view = pauseView.get()) view->Show(nullptr);
}

void PauseController::OnExit() {
  RemoveListener();
  if (PauseView* view = pauseView.get()) view->Hide([this] { ShowNextMenu(); });
  // UIType holds the state being left for. Resuming must keep the balls where they are, so the
  // reset below is for the other destinations only.
  if (UIType == GameState::InGame) return;
  if (GameManager* manager = gameManager.get(); manager && manager->levelController)
    manager->levelController->ResetLevel();
}

void PauseController::AddListener() {
  PauseView* view = pauseView.get();
  if (!view) return;
  _bindings.Add(view->btnMainMenu, [this] { OnClickHome(); });
  _bindings.Add(view->btnResume, [this] { OnClickResume(); });
  _bindings.Add(view->btnLevel, [this] { OnClickLevel(); });
  _bindings.Add(view->btnClose, [this] { OnClickResume(); });
}

void PauseController::RemoveListener() { _bindings.RemoveAll(); }

void PauseController::OnClickHome() { Abandon(GameState::MainMenu); }

void PauseController::OnClickResume() { OnClickDefault(GameState::InGame, 0.2f); }

void PauseController::OnClickLevel() { Abandon(GameState::LevelMenu); }

void PauseController::Abandon(GameState next) {
  GameManager* manager = gameManager.get();
  // Checked before the buttons are unbound: with no overlay to show, the click has no effect and
  // the screen stays usable.
  if (!manager || !manager->loadingController) return;
  // The overlay takes every touch while it grows; unbinding now as well means a click that
  // reaches a button anyway (a second one queued in the same frame) cannot leave twice.
  RemoveListener();
  engine::Weak<PauseController> self(this);
  manager->loadingController->ShowLoadingSceneTransition([self, next] {
    PauseController* pause = self.get();
    if (!pause) return;
    // Leaving comes before the unloading below, so that the reset in OnExit still finds the
    // level's controller in place.
    pause->OnClickDefault(next, 0.2f);
    LoadedSceneManager* scenes = LoadedSceneManager::instance();
    // Level 0 with no callback asks for no new level, which leaves the current level scene to be
    // unloaded.
    scenes->StartRoutine(scenes->LoadLevel(0, nullptr));
  });
}
