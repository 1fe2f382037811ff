/*
 * Takes the options panel from creation to exit: creation resolves the view and lets it find its
 * controls, entering binds the buttons and fades the view in, and leaving unbinds them and fades
 * it out. Only once that fade has ended does the next menu get its turn.
 */
#include "screens/options/options_controller.h"

#include "screens/framework/ui_manager.h"
#include "screens/options/options_view.h"

void OptionsController::OnCreate() {
  UIManager.Reset(UIManager::instance());
  optionView.Reset(object().Get<OptionsView>());
  if (OptionsView* view = optionView.get()) view->Init();
}

void OptionsController::OnEnter() {
  BasicController::OnEnter();
  AddListener();
  Initialize();
}

void OptionsController::Initialize() {
  if (OptionsView* view = optionView.get()) view->Show(nullptr);
}

void OptionsController::OnExit() {
  RemoveListener();
  // The fade ends after this method has returned, so its callback holds a weak reference and
  // checks it instead of relying on the controller still being there.
  engine::Weak<OptionsController> self(this);
  if (OptionsView* view = optionView.get())
    view->Hide([self] {
      if (OptionsController* options = self.get()) options->ShowNextMenu();
    });
}

void OptionsController::AddListener() {
  OptionsView* view = optionView.get();
  if (!view) return;
  _bindings.Add(view->btnBGM, [this] { OnClickBGM(); });
  _bindings.Add(view->btnSFX, [this] { OnClickSFX(); });
  _bindings.Add(view->btnBack, [this] { OnClickBack(); });
  _bindings.Add(view->btnRate, [this] { OnClickRate(); });
  _bindings.Add(view->btnWatch, [this] { OnClickWatch(); });
  _bindings.Add(view->btnCredits, [this] { OnClickCredits(); });
  _bindings.Add(view->btnTwitter, [this] { OnClickTwitter(); });
  _bindings.Add(view->btnFacebook, [this] { OnClickFacebook(); });
}

void OptionsController::RemoveListener() { _bindings.RemoveAll(); }

void OptionsController::OnClickBack() { OnClickDefault(GameState::MainMenu, 0.2f); }
