#pragma once
// Tilts its object to one side and the other every `delay` seconds of game time: it starts
// at +flipAngle, flips to -flipAngle, back to +flipAngle, and so on. An animated flip takes the
// whole period, so the object is always turning. A paused game (scale 0) never flips.

#include "engine/core/behaviour.h"
#include "engine/tween/tween.h"

namespace engine {
class Transform;
}

class Flip : public engine::Behaviour {
 public:
  /// Seconds of game time between flips, and the length of an animated flip.
  float delay = 0;
  /// Which side the next flip goes to: true +flipAngle, false -flipAngle.
  bool isFlipRight = false;
  /// Tilt in degrees.
  float flipAngle = 45;
  /// true: jump to the new angle; false: turn to it over `delay` seconds.
  bool instant = false;

  /// Own transform, taken on creation.
  engine::Transform* mTrans = nullptr;
  /// Game time of the last flip (or of the first frame), in seconds.
  double timer = 0;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  /// Starts the next flip now and turns isFlipRight over. A flip still turning (it ends a
  /// frame or so after the next one is due) is first finished, so every flip starts from the
  /// exact tilt of the last and two turns never pull at the object at once.
  void FlipObject();

 private:
  engine::TweenHandle _turn;
};
