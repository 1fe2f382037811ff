/*
 * Builds each transform animation around a starter that runs when the animation begins to play, so
 * the start value is the one the transform has then, not at the call. Vectors and single axes go
 * through Tweens::To, while angles and punches need their own writer and use Tweens::Start. The
 * lambdas hold a raw Transform pointer; passing the transform as the target ties the animation to
 * the life token of its scene object.
 */
#include "engine/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

Tween& TweenVec3(Transform& t, Vec3 (Transform::*get)() const, void (Transform::*set)(Vec3),
                 Vec3 to, float duration) {
  Transform* tr = &t;  // safe to hold: the animation drops when the object is destroyed
  return t.object().engine().tweens().To<Vec3>(
      &t, [tr, get] { return (tr->*get)(); }, [tr, set](Vec3 v) { (tr->*set)(v); }, to, duration);
}

Tween& TweenAngle(Transform& t, float (Transform::*get)() const, void (Transform::*set)(float),
                  float to, float duration, RotateMode mode) {
  Transform* tr = &t;
  Tween::Starter starter = [tr, get, set, to, mode]() -> Tween::Apply {
    const float from = (tr->*get)();
    // From 350 to 10 the short way ends at 370, so p = 0.5 writes 360; Literal would write 180
    // there.
    const float end = mode == RotateMode::Shortest ? from + ShortestTurn(from, to) : to;
    return [tr, set, from, end, to](float p) {
      // The short way may end at an equal angle a turn away; land on the one asked for.
      (tr->*set)(p == 1 ? to : TweenLerp(from, end, p));
    };
  };
  return t.object().engine().tweens().Start(&t, std::move(starter), duration);
}

}  // namespace

Tween& MoveTo(Transform& transform, Vec3 position, float duration) {
  return TweenVec3(transform, &Transform::position, &Transform::SetPosition, position, duration);
}

Tween& MoveLocalTo(Transform& transform, Vec3 localPosition, float duration) {
  return TweenVec3(transform, &Transform::localPosition, &Transform::SetLocalPosition,
                   localPosition, duration);
}

Tween& MoveLocalX(Transform& transform, float x, float duration) {
  Transform* tr = &transform;
  return tr->object().engine().tweens().To<float>(
      tr, [tr] { return tr->localPosition().x; },
      [tr](float v) {
        // The position is read afresh at each step so that only x changes, which lets a MoveLocalY
        // on the same transform run alongside.
        Vec3 p = tr->localPosition();
        p.x = v;
        tr->SetLocalPosition(p);
      },
      x, duration);
}

Tween& MoveLocalY(Transform& transform, float y, float duration) {
  Transform* tr = &transform;
  return tr->object().engine().tweens().To<float>(
      tr, [tr] { return tr->localPosition().y; },
      [tr](float v) {
        Vec3 p = tr->localPosition();
        p.y = v;
        tr->SetLocalPosition(p);
      },
      y, duration);
}

Tween& ScaleTo(Transform& transform, float scale, float duration) {
  return ScaleTo(transform, Vec3(scale, scale, scale), duration);
}

Tween& ScaleTo(Transform& transform, Vec3 scale, float duration) {
  return TweenVec3(transform, &Transform::localScale, &Transform::SetLocalScale, scale, duration);
}

Tween& RotateTo(Transform& transform, float degrees, float duration, RotateMode mode) {
  return TweenAngle(transform, &Transform::rotation, &Transform::SetRotation, degrees, duration,
                    mode);
}

Tween& RotateLocalTo(Transform& transform, float degrees, float duration, RotateMode mode) {
  return TweenAngle(transform, &Transform::localRotation, &Transform::SetLocalRotation, degrees,
                    duration, mode);
}

Tween& PunchScale(Transform& transform, Vec3 strength, float duration, int vibrato,
                  float elasticity) {
  Transform* tr = &transform;
  Tween::Starter starter = [tr, strength, vibrato, elasticity]() -> Tween::Apply {
    // Read once: every step adds its offset to this fixed scale, so offsets do not pile up and the
    // zero offset at p = 1 restores it.
    const Vec3 start = tr->localScale();
    return [tr, start, strength, vibrato, elasticity](float p) {
      tr->SetLocalScale(start + PunchOffset(strength, p, vibrato, elasticity));
    };
  };
  return tr->object().engine().tweens().Start(tr, std::move(starter), duration);
}

float ShortestTurn(float from, float to) {
  // fmod keeps the sign and stays within (-360, 360), so one correction is enough: 350 to 10 gives
  // -340, then 20. A turn of exactly 180 becomes -180.
  float turn = std::fmod(to - from, 360.0f);
  if (turn < -180) turn += 360;
  if (turn >= 180) turn -= 360;
  return turn;
}

Vec3 PunchOffset(Vec3 strength, float p, int vibrato, float elasticity) {
  // Also covers NaN and eases that carry p below 0 or above 1.
  if (!(p > 0) || p >= 1) return {};
  const float swings = static_cast<float>(std::max(vibrato, 1));
  float wave = std::sin(2 * std::numbers::pi_v<float> * swings * p);
  if (wave < 0) wave *= std::clamp(elasticity, 0.0f, 1.0f);
  // With one swing and elasticity 0.5, p = 0.25 gives 0.75 of strength and p = 0.75 gives -0.125
  // of it.
  return strength * (wave * (1 - p));
}

}  // namespace engine
