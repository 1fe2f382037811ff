#pragma once
// A half-line in world space, as cameras cast them through screen points.

#include "engine/core/math.h"

namespace engine {

struct Ray {
  /// Start of the ray in world units.
  Vec3 origin;
  /// Unit direction of travel.
  Vec3 direction{0, 0, 1};
  /// The point at that distance along the ray (world units).
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
