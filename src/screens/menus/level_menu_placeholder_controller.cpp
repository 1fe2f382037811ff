/*
 * Lists the current mode's levels on entry and starts the one tapped. Two binding sets are kept:
 * _bindings for the home button, added by AddListener, and _levelBindings for the buttons that the
 * view builds in Initialize. OnExit clears both before hiding the view, and the next menu follows
 * from Hide's callback.
 */
#include "screens/menus/level_menu_placeholder_controller.h"

#include "core/game_manager.h"
#include "data/level_manager.h"
#include "engine/core/log.h"
#include "screens/menus/level_menu_placeholder_view.h"
#include "ui/loading_controller.h"
#include "ui/popup_controller.h"
#include "ui/ui_manager.h"

void LevelMenuPlaceholderController::OnCreate() {
  UIManager.Reset(UIManager::instance());
  levelMenuView.Reset(object().Get<LevelMenuPlaceholderView>());
}

void LevelMenuPlaceholderController::OnEnter() {
  BasicController::OnEnter();
  AddListener();
  Initialize();
}

void LevelMenuPlaceholderController::Initialize() {
  LevelMenuPlaceholderView* view = levelMenuView.get();
  if (!view) return;
  view->Show(nullptr);
  if (gameManager && gameManager->loadingController)
    gameManager->loadingController->HideLoadingSceneTransition(nullptr);
  LevelManager* levels = LevelManager::instance();
  view->SetLevelTitle(levels->currentMode());
  const auto& bands =
      levels->currentMode() == Mode::NORMAL ? levels->normalLevelData : levels->reverseLevelData;
  // RebuildLevels answers an empty list when the view has no container or builder, and then
  // nothing is bound. The init-capture copies the LevelPtr, so the handler does not depend on the
  // returned list, which is gone after the loop.
  for (auto& [button, level] : view->RebuildLevels(bands))
    _levelBindings.Add(button, [this, level = level] { OnClickeLevelSelect(level); });
}

void LevelMenuPlaceholderController::OnExit() {
  RemoveListener();
  if (LevelMenuPlaceholderView* view = levelMenuView.get()) view->Hide([this] { ShowNextMenu(); });
}

void LevelMenuPlaceholderController::AddListener() {
  if (LevelMenuPlaceholderView* view = levelMenuView.get())
    _bindings.Add(view->btnClose, [this] { OnClickHome(); });
}

void LevelMenuPlaceholderController::RemoveListener() {
  _levelBindings.RemoveAll();
  _bindings.RemoveAll();
}

void LevelMenuPlaceholderController::OnClickeLevelSelect(const LevelPtr& level) {
  if (!level) return;
  if (level->levelData.locked) {
    PopupController::ShowPopup("LEVEL LOCKED", "THIS LEVEL IS LOCKED! ", "OK", "", true, false,
                               true, nullptr, nullptr, nullptr);
    return;
  }
  LevelManager* levels = LevelManager::instance();
  // Band and level are set before the overlay starts, because the overlay takes its colour from
  // the current band.
  levels->SetLevelType(level->type);
  levels->SetLevel(level);
  // This menu has no pages that could set the background while browsing, so it is set from the
  // chosen level's band.
  levels->SetCameraBackground(level->type);
  if (gameManager && gameManager->loadingController)
    gameManager->loadingController->ShowLoadingSceneTransition(
        [this] { OnClickDefault(GameState::InGame, 0.2f); });
  engine::Log::Info("index {}", level->id);
}

void LevelMenuPlaceholderController::OnClickHome() { OnClickDefault(GameState::MainMenu, 0.2f); }
