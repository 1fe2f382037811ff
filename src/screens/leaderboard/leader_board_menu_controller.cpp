/*
 * Runs the leaderboard panel from fade-in to fade-out. OnEnter binds the back button and shows the
 * view; OnClickBack asks for the main menu, and OnExit unbinds the button, hides the view and
 * moves on to the next menu once the fade has ended.
 */
#include "screens/leaderboard/leader_board_menu_controller.h"

#include "screens/framework/ui_manager.h"
#include "screens/leaderboard/leader_board_menu_view.h"

void LeaderBoardMenuController::OnCreate() {
  UIManager.Reset(UIManager::instance());
  leaderBoardView.Reset(object().Get<LeaderBoardMenuView>());
}

void LeaderBoardMenuController::OnEnter() {
  BasicController::OnEnter();
  AddListener();
  Initialize();
}

void LeaderBoardMenuController::Initialize() {
  if (LeaderBoardMenuView* view = leaderBoardView.get()) view->Show(nullptr);
}

void LeaderBoardMenuController::OnExit() {
  RemoveListener();
  // The callback runs later, so it holds a weak handle and does nothing if this controller is gone
  // by then.
  engine::Weak<LeaderBoardMenuController> self(this);
  if (LeaderBoardMenuView* view = leaderBoardView.get())
    view->Hide([self] {
      if (LeaderBoardMenuController* board = self.get()) board->ShowNextMenu();
    });
}

void LeaderBoardMenuController::AddListener() {
  if (LeaderBoardMenuView* view = leaderBoardView.get())
    _bindings.Add(view->btnBack, [this] { OnClickBack(); });
}

void LeaderBoardMenuController::RemoveListener() { _bindings.RemoveAll(); }

void LeaderBoardMenuController::OnClickBack() { OnClickDefault(GameState::MainMenu, 0.2f); }
