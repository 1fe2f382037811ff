/*
 * Fills, lays out, binds and animates the one message box. The static calls find the popup through
 * the game manager, start its opening, then set its texts and buttons and attach the callbacks. A
 * press runs its callback and then starts the closing, which drops the bindings. Both animations
 * are chains in which the second step starts from the completion of the first, and touches are
 * switched on or off at that point.
 */
#include "screens/popup/popup_controller.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace {

void SetText(const engine::Weak<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->text = value;
}

void SetShown(const engine::Weak<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.get()) b->object().SetActive(shown);
}

void PlaceAtY(const engine::Weak<engine::Button>& button, float y) {
  if (engine::Button* b = button.get())
    if (auto* rect = b->object().Get<engine::RectTransform>()) rect->anchoredPosition = {0, y};
}

// Reads the button's own active flag, not whether the popup around it is visible; a missing button
// counts as not shown.
bool IsShown(const engine::Weak<engine::Button>& button) {
  engine::Button* b = button.get();
  return b && b->object().activeSelf();
}

}  // namespace

void PopupController::ShowPopup(const std::string& title, const std::string& description,
                                const std::string& ok, const std::string& cancel, bool showOk,
                                bool showCancel, bool showClose, Callback OnClickOk,
                                Callback OnClickCancel, Callback OnClickClose) {
  GameManager* manager = GameManager::instance();
  PopupController* popup = manager ? manager->popupController.get() : nullptr;
  // With no game manager or no registered popup the request is logged and dropped, and none of the
  // callbacks will run.
  if (!popup) {
    engine::Log::Error("No popup to show \"{}\"", title);
    return;
  }
  popup->ShowPopup();
  popup->Fill(title, description, ok, cancel, showOk, showCancel, showClose);
  popup->LayOutButtons(showOk, showCancel);
  popup->Bind(popup->closeButton, std::move(OnClickClose));
  popup->Bind(popup->okButton, std::move(OnClickOk));
  popup->Bind(popup->cancelButton, std::move(OnClickCancel));
}

void PopupController::ShowCommonPopup(const std::string& title, const std::string& description,
                                      Callback OnClickOk, Callback OnClickCancel) {
  // The close button gets no callback of its own, so pressing it just closes the popup; a caller
  // cannot tell that from no answer yet.
  ShowPopup(title, description, "OK", "CANCEL", true, true, true, std::move(OnClickOk),
            std::move(OnClickCancel), nullptr);
}

void PopupController::ShowOkPopup(const std::string& title, const std::string& description,
                                  Callback OnClickOk) {
  ShowPopup(title, description, "OK", "CANCEL", true, false, false, std::move(OnClickOk), nullptr,
            nullptr);
}

void PopupController::Fill(const std::string& title, const std::string& description,
                           const std::string& ok, const std::string& cancel, bool showOk,
                           bool showCancel, bool showClose) {
  SetText(txtTitle, title);
  SetText(txtDescription, description);
  SetText(txtOk, ok);
  SetText(txtCancel, cancel);
  SetShown(closeButton, showClose);
  SetShown(okButton, showOk);
  SetShown(cancelButton, showCancel);
}

// Set again for each popup, since the one before may have left OK in the upper slot. With the
// slots at -120 and -344, OK and cancel together take -120 and -344, while either one alone takes
// -344. With neither shown, nothing is moved.
void PopupController::LayOutButtons(bool showOk, bool showCancel) {
  if (showOk && showCancel) {
    PlaceAtY(okButton, upperButtonYPosition);
    PlaceAtY(cancelButton, lowerButtonYPosition);
  } else if (showOk) {
    PlaceAtY(okButton, lowerButtonYPosition);
  } else if (showCancel) {
    PlaceAtY(cancelButton, lowerButtonYPosition);
  }
}

// Gives the button a handler that closes the popup even when the callback is empty, so a caller
// may pass nullptr for a button that only dismisses.
void PopupController::Bind(engine::Weak<engine::Button>& button, Callback callback) {
  engine::Weak<PopupController> self(this);
  _bound.Add(button, [self, callback = std::move(callback)] {
    if (callback) callback();
    // The weak reference is read after the callback because the callback may have destroyed the
    // popup.
    if (PopupController* popup = self.get()) popup->HidePopup();
  });
}

// The fades run on the panel group and the scaling on the card's object, so both targets have to
// be cleared to stop a whole opening or closing.
void PopupController::StopAnimations() {
  auto& tweens = engine().tweens();
  if (engine::PanelGroup* group = canvasGroup.get()) tweens.KillAll(group);
  if (engine::RectTransform* rect = rectPopupPanel.get()) tweens.KillAll(&rect->object());
}

void PopupController::ShowPopup() {
  engine::PanelGroup* group = canvasGroup.get();
  engine::RectTransform* panel = rectPopupPanel.get();
  // Both are needed for the animation. Without either, no sound plays and the popup is not marked
  // open.
  if (!group || !panel) return;
  // A popup opened while the last one is still closing must not be closed by that closing's
  // pending steps.
  StopAnimations();
  _open = true;
  AudioManager::Instance().play_sfx("Audio/SFX/Popup", {0, 0, 0}, 0);
  engine::Weak<engine::PanelGroup> weakGroup(group);
  engine::Weak<engine::RectTransform> weakPanel(panel);
  // The fade runs in real time, so it also finishes while game time stands still. The callback
  // takes weak references because the panel may be gone by then, and it allows touches only once
  // the popup is fully faded in.
  engine::FadeTo(*group, 1, kStepSeconds).SetRealTime().OnComplete([weakGroup, weakPanel] {
    engine::PanelGroup* g = weakGroup.get();
    engine::RectTransform* p = weakPanel.get();
    if (!g || !p) return;
    g->blocksRaycasts = true;
    g->interactable = true;
    engine::ScaleTo(p->object().transform(), 1.0f, kStepSeconds);
  });
}

void PopupController::HidePopup() {
  engine::PanelGroup* group = canvasGroup.get();
  engine::RectTransform* panel = rectPopupPanel.get();
  if (group && panel) {
    // Cleared when the closing starts, not when it ends, so isOpen() is already false while the
    // card is still shrinking.
    _open = false;
    engine::Weak<engine::PanelGroup> weakGroup(group);
    engine::ScaleTo(panel->object().transform(), 0.0f, kStepSeconds)
        .SetRealTime()
        .OnComplete([weakGroup] {
          engine::PanelGroup* g = weakGroup.get();
          if (!g) return;
          // Touches are released before the last fade, so the screen behind can be used while the
          // backdrop disappears.
          g->blocksRaycasts = false;
          g->interactable = false;
          engine::FadeTo(*g, 0, kStepSeconds);
        });
  }
  // Outside the condition, so the handlers go even when there is no group or card to animate.
  _bound.RemoveAll();
}

std::vector<std::string> PopupController::shownButtons() const {
  std::vector<std::string> shown;
  for (const engine::Weak<engine::Button>* button : {&okButton, &cancelButton, &closeButton})
    if (IsShown(*button)) shown.push_back((*button)->object().name());
  return shown;
}
