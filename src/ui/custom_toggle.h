#pragma once
// An animated on/off switch: a rounded track whose colour tells the state and a knob that
// slides to the track's right end (on) or left end (off), with an icon for each state. The
// switch keeps no state of its own: its owner says which state to show. Until the owner does,
// it shows on (from its first frame). Main thread only.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
}  // namespace engine

class CustomToggle : public engine::Behaviour {
 public:
  /// Track colour in the on and the off state.
  engine::Color onColorBg;
  engine::Color offColorBg;
  /// The track's image.
  engine::Weak<engine::Image> toggleBgImage;
  /// The whole switch; its width bounds the knob's travel. The track is centred on it.
  engine::Weak<engine::RectTransform> toggle;
  /// The knob.
  engine::Weak<engine::SceneObject> handle;
  /// Gap between the knob and the end of the track, UI units.
  float handleOffset = 0;
  /// Shown in the on and in the off state.
  engine::Weak<engine::SceneObject> onIcon;
  engine::Weak<engine::SceneObject> offIcon;
  /// Length of the switch animation, seconds of game time.
  float speed = 0;

  /// Shows the on state (`toggleStatus`) or the off state: at once with `init`, otherwise the
  /// icons switch at once and the track colour and the knob move there over `speed` seconds.
  /// A call stops the animation of an earlier one, so the last call always wins.
  void Toggle(bool toggleStatus, bool init);

  /// The knob's x when it rests in the on or the off state, UI units from the track's centre.
  float restingX(bool on) const { return on ? onPosX : offPosX; }
  /// The knob's width, as measured on creation.
  float handleWidth() const { return handleSize; }

  /// Measures the knob and its two resting places.
  void OnCreate() override;
  /// Shows on at once, unless the owner has already set a state.
  void OnFirstFrame() override;

  std::string className() const override { return "CustomToggle"; }

 private:
  void ShowIcons(bool on);
  void StopAnimations();

  engine::Weak<engine::RectTransform> handleTransform;
  float handleSize = 0;
  float onPosX = 0;
  float offPosX = 0;
  bool _stateSet = false;
};
