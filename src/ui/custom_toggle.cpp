/*
 * Shows an on or off state by switching icons, colouring the track and placing the knob. OnCreate
 * must run before Toggle, since it computes the two resting places, which are 0 until then.
 * OnFirstFrame supplies the on state if Toggle has not been called.
 */
#include "ui/custom_toggle.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

void CustomToggle::OnCreate() {
  engine::SceneObject* knob = handle.get();
  handleTransform.Reset(knob ? knob->Get<engine::RectTransform>() : nullptr);
  handleSize = handleTransform ? handleTransform->size().x : 0;
  const float width = toggle ? toggle->size().x : 0;
  // Positions are measured from the centre: a width of 100, a knob of 40 and an offset of 5 give
  // 50 - 20 - 5 = 25 for on and -25 for off.
  onPosX = width * 0.5f - handleSize * 0.5f - handleOffset;
  offPosX = -onPosX;
}

void CustomToggle::OnFirstFrame() {
  // An owner that set the state before this first frame keeps it.
  if (!_stateSet) Toggle(true, true);
}

void CustomToggle::Toggle(bool toggleStatus, bool init) {
  _stateSet = true;
  StopAnimations();
  ShowIcons(toggleStatus);
  const engine::Color color = toggleStatus ? onColorBg : offColorBg;
  const float x = toggleStatus ? onPosX : offPosX;
  engine::Image* track = toggleBgImage.get();
  engine::RectTransform* knob = handleTransform.get();
  if (init) {
    if (track) track->color = color;
    // The immediate form also resets y to 0, while the animated one keeps the knob's current y.
    if (knob) knob->anchoredPosition = {x, 0};
    return;
  }
  if (track) engine::ColorTo(*track, color, speed);
  if (knob) engine::MoveAnchoredTo(*knob, {x, knob->anchoredPosition.y}, speed);
}

void CustomToggle::ShowIcons(bool on) {
  if (engine::SceneObject* icon = onIcon.get()) icon->SetActive(on);
  if (engine::SceneObject* icon = offIcon.get()) icon->SetActive(!on);
}

void CustomToggle::StopAnimations() {
  auto& tweens = engine().tweens();
  if (engine::Image* track = toggleBgImage.get()) tweens.KillAll(track);
  if (engine::RectTransform* knob = handleTransform.get()) tweens.KillAll(&knob->object());
}
