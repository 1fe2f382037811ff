/*
 * Builds a Box2D circle, which cannot be stretched, so an uneven scale is reduced to a single
 * radius. A new radius takes effect through a rebuild when the collider is live.
 */
#include "engine/physics/circle_collider.h"

#include <box2d/b2_circle_shape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/shape_checks.h"

namespace engine {

void CircleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CircleCollider::MakeShapes(const Affine2& toBody,
                                std::vector<std::unique_ptr<b2Shape>>& out) const {
  // Lengths of the mapped axes, so rotation drops out: scale 2 by 3 with radius 0.5 gives 0.5 * 3
  // = 1.5.
  float sx = std::hypot(toBody.a, toBody.b), sy = std::hypot(toBody.c, toBody.d);
  float radius = _radius * std::max(sx, sy);
  // Written as a negation so that a NaN radius is refused too.
  if (!(radius > shape_checks::kWeldDistance)) {
    Log::Warning("CircleCollider on \"{}\" has radius {}; it does not collide", object().name(),
                 radius);
    return;
  }
  Vec2 centre = toBody.Apply(offset());
  auto shape = std::make_unique<b2CircleShape>();
  shape->m_p.Set(centre.x, centre.y);
  shape->m_radius = radius;
  out.push_back(std::move(shape));
}

}  // namespace engine
