/*
 * Opens and closes the help overlay and reports the close through a remembered callback. A Show
 * call picks the card, starts its hand, stores the callback and then fades the overlay in or out.
 * Either card's button leads to HidePopup, whose finished fade-out runs the callback. Fades and
 * hand sweeps are separate tweens under separate targets, so stopping one kind leaves the other
 * running.
 */
#include "screens/tutorial/tutorial_ui_controller.h"

#include <fmt/format.h>

#include <utility>

#include "audio/audio_manager.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

void TutorialUIController::OnFirstFrame() {
  _bindings.Add(btnNormalTutorial, [this] { HidePopup(); });
  _bindings.Add(btnReverseTutorial, [this] { HidePopup(); });
  SetTextNormalTutorial();
  SetTextReverseTutorial();
}

void TutorialUIController::SetTextNormalTutorial() {
  if (engine::Text* text = txtNormalTutorial.get())
    text->text = fmt::format("{0} to left or\n{1} to right\nto move bucket.", "swipe", "swipe");
}

void TutorialUIController::SetTextReverseTutorial() {
  if (engine::Text* text = txtReverseTutorial.get())
    text->text = fmt::format("{0} above the white line to spawn ball.", "tap");
}

void TutorialUIController::ShowNormalTutorial(bool show, Callback callback) {
  SetTextNormalTutorial();
  ShowPanel(true);
  SweepHand(swipeTransform.get(), true, kSwipeToX);
  // Stored before the popup opens or closes: with `show` false, HidePopup's fade-out runs this
  // very callback at its end.
  Remember(std::move(callback));
  show ? ShowPopup() : HidePopup();
}

void TutorialUIController::ShowReverseTutorial(bool show, Callback callback) {
  ShowPanel(false);
  SweepHand(tapTransform.get(), false, kTapToY);
  Remember(std::move(callback));
  show ? ShowPopup() : HidePopup();
}

void TutorialUIController::ShowPanel(bool normal) {
  if (engine::RectTransform* panel = rectNormal.get()) panel->object().SetActive(normal);
  if (engine::RectTransform* panel = rectReverse.get()) panel->object().SetActive(!normal);
}

void TutorialUIController::SweepHand(engine::RectTransform* hand, bool alongX, float to) {
  if (!hand) return;
  engine::Tweens& tweens = engine().tweens();
  tweens.KillAll(&hand->object());
  // The sweep loops without end, so its lambdas hold the hand weakly and do nothing once it is
  // gone.
  engine::Weak<engine::RectTransform> weak(hand);
  tweens
      .To<float>(
          &hand->object(),
          [weak, alongX] {
            engine::RectTransform* h = weak.get();
            return h ? (alongX ? h->anchoredPosition.x : h->anchoredPosition.y) : 0.0f;
          },
          [weak, alongX](float v) {
            if (engine::RectTransform* h = weak.get())
              (alongX ? h->anchoredPosition.x : h->anchoredPosition.y) = v;
          },
          to, kHandSeconds)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void TutorialUIController::Remember(Callback callback) {
  // An absent callback keeps the one already remembered.
  if (callback) onCloseTutorial = std::move(callback);
}

void TutorialUIController::StopFades() {
  if (engine::PanelGroup* group = canvasGroup.get()) engine().tweens().KillAll(group);
}

void TutorialUIController::ShowPopup() {
  engine::PanelGroup* group = canvasGroup.get();
  if (!group) return;
  // Stops a fade-out still in progress, so that it does not pull the opacity back to 0 against the
  // fade-in.
  StopFades();
  engine::Weak<engine::PanelGroup> weak(group);
  engine::FadeTo(*group, 1, kFadeSeconds).SetRealTime().OnComplete([weak] {
    if (engine::PanelGroup* g = weak.get()) {
      g->blocksRaycasts = true;
      g->interactable = true;
    }
  });
}

void TutorialUIController::HidePopup() {
  AudioManager::Instance().play_sfx("Audio/SFX/Close", {0, 0, 0}, 0);
  engine::PanelGroup* group = canvasGroup.get();
  // Without a group there is no fade and so no completion: the sound has played, but the callback
  // stays remembered and does not run.
  if (!group) return;
  group->blocksRaycasts = false;
  group->interactable = false;
  // A fade-in cut short here must not complete, since its completion would turn touches back on
  // after the two lines above turned them off.
  StopFades();
  engine::Weak<TutorialUIController> self(this);
  engine::FadeTo(*group, 0, kFadeSeconds).SetRealTime().OnComplete([self] {
    TutorialUIController* tutorial = self.get();
    if (!tutorial || !tutorial->onCloseTutorial) return;
    // Moved out and cleared before the call, because the callback may itself show another help and
    // remember a new callback; clearing afterwards would wipe that one. The explicit nullptr is
    // needed as a moved-from std::function is not guaranteed to be empty.
    Callback callback = std::move(tutorial->onCloseTutorial);
    tutorial->onCloseTutorial = nullptr;
    callback();
  });
}
