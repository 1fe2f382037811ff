/*
 * Stores a list of local points and, when shapes are asked for, maps them into body space and
 * emits one Box2D polygon, or logs an error and emits nothing.
 */
#include "engine/physics/polygon_collider.h"

#include <box2d/b2_polygon_shape.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/shape_checks.h"

namespace engine {

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
  _points = std::move(points);
  ShapeChanged();
}

void PolygonCollider::MakeShapes(const Affine2& toBody,
                                 std::vector<std::unique_ptr<b2Shape>>& out) const {
  // Must come first: the fixed array below holds only kMaxPoints entries.
  if (_points.size() > static_cast<size_t>(kMaxPoints)) {
    Log::Error("PolygonCollider on \"{}\" has {} points; at most {} are allowed", object().name(),
               _points.size(), kMaxPoints);
    return;
  }
  std::vector<Vec2> mapped;
  // The offset is added before toBody, so it is transformed along with the point.
  for (Vec2 p : _points) mapped.push_back(toBody.Apply(offset() + p));
  // Tested after mapping, since a transform can flatten a good polygon.
  if (!shape_checks::HasArea(mapped)) {
    Log::Error("PolygonCollider on \"{}\" needs 3 points that enclose an area", object().name());
    return;
  }
  b2Vec2 points[kMaxPoints];
  for (size_t i = 0; i < mapped.size(); ++i) points[i].Set(mapped[i].x, mapped[i].y);
  auto shape = std::make_unique<b2PolygonShape>();
  shape->Set(points, static_cast<int32>(mapped.size()));
  out.push_back(std::move(shape));
}

}  // namespace engine
