/*
 * Flies an object to a UI element by having the host run DoMoveWorldToPoint, which takes one step
 * per frame along a curve from ApplyBezierCurve towards the point Goal returns. The goal is looked
 * up again at each step, so a moving element or camera is followed. startTransform is held by
 * plain reference and must outlive the flight.
 */
#include "obstacles/do_move_transform.h"

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/routine/routine_handle.h"
#include "engine/routine/routine_wait.h"
#include "engine/ui/rect_transform.h"

DoMoveTransform::DoMoveTransform(engine::Behaviour& mono, engine::Transform& startTransform,
                                 engine::RectTransform* endTransform, float time, float radius,
                                 std::function<void()> callback) {
  mono.StartRoutine(
      DoMoveWorldToPoint(startTransform, endTransform, time, radius, std::move(callback)));
}

engine::Vec3 DoMoveTransform::ApplyBezierCurve(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                                               engine::Vec3 p3, float t) {
  // The weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
  const float u = 1 - t;
  const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return p0 * a + p1 * b + p2 * c + p3 * d;
}

engine::Vec3 DoMoveTransform::Goal(engine::Transform& startTransform,
                                   const engine::Weak<engine::RectTransform>& endTransform) {
  engine::RectTransform* goal = endTransform.get();
  engine::Camera* camera = engine::Camera::main();
  if (!goal || !camera) return startTransform.position();
  engine::Vec2 screen = goal->GetScreenPosition();
  return camera->ScreenToWorldPoint({screen.x, screen.y, goal->transform().position().z});
}

engine::Routine DoMoveTransform::DoMoveWorldToPoint(
    engine::Transform& startTransform, engine::Weak<engine::RectTransform> endTransform, float time,
    float radius, std::function<void()> callback) {
  float timer = 0;
  engine::Vec3 randomPos = startTransform.position() + engine::Random::InsideUnitSphere() * radius;
  while (true) {
    // Tested before the step, so the callback comes one frame after the last move.
    if (timer >= 1) {
      if (callback) {
        auto call = std::move(callback);
        callback = nullptr;
        call();
      }
      co_return;
    }
    // Progress is a fraction: with time 0.5, a frame of 0.02 s adds 0.04. The last step can be
    // evaluated a little past 1.
    timer += engine::Time().deltaTime() / time;
    engine::Vec3 g = Goal(startTransform, endTransform);
    engine::Vec3 p0 = startTransform.position();
    startTransform.SetPosition(ApplyBezierCurve(p0, randomPos, randomPos, g, timer));
    co_await engine::NextFrame();
  }
}
