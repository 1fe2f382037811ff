#pragma once
// Animations of a scene object's transform, built on Tweens. They are keyed by the scene
// object, so Tweens::KillAll(&object) or KillAll(&object.transform()) stops them, and they
// drop quietly once the object is destroyed. Durations are in seconds; each returns the new
// animation for further settings (easing, loops, time base, completion).

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

enum class RotateMode {
  /// Turns by at most half a turn, whichever way is shorter (350 to 10 degrees: +20).
  Shortest,
  /// Turns through the literal difference of the angles (350 to 10 degrees: -340).
  Literal,
};

/// Moves the world position.
Tween& MoveTo(Transform& transform, Vec3 position, float duration);
/// Moves the position local to the parent, all axes or one.
Tween& MoveLocalTo(Transform& transform, Vec3 localPosition, float duration);
Tween& MoveLocalX(Transform& transform, float x, float duration);
Tween& MoveLocalY(Transform& transform, float y, float duration);
/// Scales the local scale uniformly, or axis by axis.
Tween& ScaleTo(Transform& transform, float scale, float duration);
Tween& ScaleTo(Transform& transform, Vec3 scale, float duration);
/// Turns the world (or local) rotation about z to `degrees`; it ends at exactly `degrees`.
Tween& RotateTo(Transform& transform, float degrees, float duration,
                RotateMode mode = RotateMode::Shortest);
Tween& RotateLocalTo(Transform& transform, float degrees, float duration,
                     RotateMode mode = RotateMode::Shortest);
/// Punches the local scale: it swings out by up to `strength` from the scale it starts at and
/// back, `vibrato` times (at least 1), dying away linearly, and ends exactly at that scale.
/// `elasticity` (0 to 1) is how far each swing goes past the start scale the other way: 1 as
/// far as the punch, 0 not at all.
Tween& PunchScale(Transform& transform, Vec3 strength, float duration, int vibrato = 10,
                  float elasticity = 1);

/// The signed turn from `from` to `to` degrees the short way round, in [-180, 180).
float ShortestTurn(float from, float to);
/// The punch's offset from the start at progress p in [0, 1] (0 at both ends).
Vec3 PunchOffset(Vec3 strength, float p, int vibrato, float elasticity);

}  // namespace engine
