/*
 * Turns a list of local points into Box2D edge shapes, one for each pair of neighbours, so n
 * points give at most n - 1 shapes. New points go through the base class, which rebuilds a
 * collider already in the world.
 */
#include "engine/physics/edge_collider.h"

#include <box2d/b2_edge_shape.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/shape_checks.h"

namespace engine {

void EdgeCollider::SetPoints(std::vector<Vec2> points) {
  _points = std::move(points);
  ShapeChanged();
}

void EdgeCollider::MakeShapes(const Affine2& toBody,
                              std::vector<std::unique_ptr<b2Shape>>& out) const {
  if (_points.size() < 2) {
    Log::Error("EdgeCollider on \"{}\" needs at least 2 points", object().name());
    return;
  }
  // Box2D's chains collide on one side only; separate two-sided edges collide on both.
  for (size_t i = 0; i + 1 < _points.size(); ++i) {
    Vec2 a = toBody.Apply(offset() + _points[i]);
    Vec2 b = toBody.Apply(offset() + _points[i + 1]);
    // Measured after toBody, so scale counts: a segment 0.04 long at scale 0.1 shrinks to 0.004
    // and is dropped.
    if ((b - a).Length() <= b2_linearSlop) continue;
    auto shape = std::make_unique<b2EdgeShape>();
    shape->SetTwoSided({a.x, a.y}, {b.x, b.y});
    out.push_back(std::move(shape));
  }
  if (out.empty())
    Log::Error("EdgeCollider on \"{}\" has no segment longer than {}", object().name(),
               b2_linearSlop);
}

}  // namespace engine
