/*
 * Runs the tutorial screen: entering binds the main-menu button and then shows the view, while
 * leaving unbinds it and hands ShowNextMenu to the view's Hide as a callback.
 */
#include "screens/tutorial/tutorial_controller.h"

#include "screens/framework/ui_manager.h"
#include "screens/tutorial/tutorial_view.h"

void TutorialController::OnCreate() {
  UIManager.Reset(UIManager::instance());
  // The view must sit on the controller's own object; without one, the null checks turn showing
  // and hiding into no-ops.
  tutorialView.Reset(object().Get<TutorialView>());
  if (TutorialView* view = tutorialView.get()) view->Init();
}

void TutorialController::OnEnter() {
  BasicController::OnEnter();
  AddListener();
  Initialize();
}

void TutorialController::Initialize() {
  if (TutorialView* view = tutorialView.get()) view->Show(nullptr);
}

void TutorialController::OnExit() {
  // Unbound before the hide starts, so a second press during it cannot reach OnClickMainMenu.
  RemoveListener();
  if (TutorialView* view = tutorialView.get()) view->Hide([this] { ShowNextMenu(); });
}

void TutorialController::AddListener() {
  if (TutorialView* view = tutorialView.get())
    _bindings.Add(view->btnMainMenu, [this] { OnClickMainMenu(); });
}

void TutorialController::RemoveListener() { _bindings.RemoveAll(); }

void TutorialController::OnClickMainMenu() { OnClickDefault(GameState::MainMenu, 0.2f); }
