/*
 * Builds a rectangle's Box2D polygon from its size and offset, with the corners already mapped
 * into the body's frame. A new size goes through ShapeChanged, which rebuilds a live collider and
 * so calls MakeShapes again.
 */
#include "engine/physics/box_collider.h"

#include <box2d/b2_polygon_shape.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/shape_checks.h"

namespace engine {

void BoxCollider::SetSize(Vec2 size) {
  _size = size;
  ShapeChanged();
}

void BoxCollider::MakeShapes(const Affine2& toBody,
                             std::vector<std::unique_ptr<b2Shape>>& out) const {
  // The corners go through the full map, so rotation, scale and even a parent's shear apply.
  Vec2 h = _size * 0.5f;
  std::vector<Vec2> corners;
  for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
    corners.push_back(toBody.Apply(offset() + c));
  // Returning with nothing added to out makes Build create no fixture, yet the collider stays
  // live, so a later SetSize can still bring it back.
  if (!shape_checks::HasArea(corners)) {
    Log::Warning("BoxCollider on \"{}\" has no area (size {}x{}); it does not collide",
                 object().name(), _size.x, _size.y);
    return;
  }
  b2Vec2 points[4];
  for (int i = 0; i < 4; ++i)
    points[i].Set(corners[static_cast<size_t>(i)].x, corners[static_cast<size_t>(i)].y);
  auto shape = std::make_unique<b2PolygonShape>();
  shape->Set(points, 4);
  out.push_back(std::move(shape));
}

}  // namespace engine
