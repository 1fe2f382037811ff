/*
 * Fades a panel in and out in real time through one shared helper, which tweens the group's
 * opacity, then sets its input flags and runs the caller's callback. Show() and Hide() first stop
 * running fades and switch interactable at once; ShowMenu() and HideMenu() stop nothing and change
 * both flags at the end.
 */
#include "screens/framework/basic_view.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

void BasicView::OnCreate() {
  canvasGroup.Reset(object().Get<engine::PanelGroup>());
  panelRect.Reset(object().Get<engine::RectTransform>());
}

void BasicView::StopFades() {
  auto& tweens = engine().tweens();
  if (engine::PanelGroup* group = canvasGroup.get()) tweens.KillAll(group);
  if (engine::RectTransform* rect = panelRect.get()) tweens.KillAll(&rect->object());
}

void BasicView::Fade(float alpha, float time, std::function<void(engine::PanelGroup&)> atEnd,
                     Callback callback) {
  engine::PanelGroup* group = canvasGroup.get();
  // The callback is not called in this case, so whatever waits for the fade needs a PanelGroup on
  // the object.
  if (!group) return;
  engine::Weak<engine::PanelGroup> weakGroup(group);
  engine::FadeTo(*group, alpha, time)
      .SetRealTime()
      .OnComplete([weakGroup, atEnd = std::move(atEnd), callback = std::move(callback)] {
        // Runs before the callback, which therefore finds the flags already final; the callback
        // runs even if the group has gone.
        if (engine::PanelGroup* g = weakGroup.get()) atEnd(*g);
        if (callback) callback();
      });
}

void BasicView::Show(Callback callback) {
  StopFades();
  if (engine::PanelGroup* group = canvasGroup.get()) group->interactable = true;
  Fade(
      1, kFadeSeconds, [](engine::PanelGroup& g) { g.blocksRaycasts = true; }, std::move(callback));
}

void BasicView::Hide(Callback callback) {
  StopFades();
  // Switched off before the fade, while blocksRaycasts is cleared only once the panel is fully
  // transparent.
  if (engine::PanelGroup* group = canvasGroup.get()) group->interactable = false;
  Fade(
      0, kFadeSeconds, [](engine::PanelGroup& g) { g.blocksRaycasts = false; },
      std::move(callback));
}

void BasicView::ShowMenu(float time, Callback callback) {
  Fade(
      1, time,
      [](engine::PanelGroup& g) {
        g.blocksRaycasts = true;
        g.interactable = true;
      },
      std::move(callback));
}

void BasicView::HideMenu(float time, Callback callback) {
  Fade(
      0, time,
      [](engine::PanelGroup& g) {
        g.blocksRaycasts = false;
        g.interactable = false;
      },
      std::move(callback));
}
