#pragma once
// The curved flight of a caught coin to the HUD's coin counter: moves an object along a fresh
// cubic Bezier curve every frame, from where it is now through a fixed random bend point to
// the on-screen place of a UI element, and calls back once when it arrives. Constructing one
// starts the flight; it runs as a timed routine on a host behaviour (stopping with it, without
// the callback) and follows game time, so a paused game holds it.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"

namespace engine {
class Behaviour;
class RectTransform;
class Transform;
}  // namespace engine

class DoMoveTransform {
 public:
  /// Starts the flight of startTransform on mono's object to endTransform's screen position,
  /// taking `time` seconds (> 0) of game time, with a bend of up to `radius` world units. A
  /// null endTransform keeps the goal where the object stands.
  DoMoveTransform(engine::Behaviour& mono, engine::Transform& startTransform,
                  engine::RectTransform* endTransform, float time, float radius,
                  std::function<void()> callback);

  /// (1-t)^3 p0 + 3(1-t)^2 t p1 + 3(1-t) t^2 p2 + t^3 p3 in single precision; t is not clamped.
  static engine::Vec3 ApplyBezierCurve(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                                       engine::Vec3 p3, float t);

 private:
  static engine::Routine DoMoveWorldToPoint(engine::Transform& startTransform,
                                            engine::Weak<engine::RectTransform> endTransform,
                                            float time, float radius,
                                            std::function<void()> callback);
  static engine::Vec3 Goal(engine::Transform& startTransform,
                           const engine::Weak<engine::RectTransform>& endTransform);
};
