#include "engine/physics/shape_checks.h"

#include <cmath>

namespace engine::shape_checks {

bool HasArea(const std::vector<Vec2>& points) {
  // Twice the area of the largest triangle; a few point sets of at most 8 points, so cubic is
  // cheap, and it mirrors the hull check Box2D asserts on.
  constexpr float kMinDoubleArea = 4 * kWeldDistance * kWeldDistance;
  size_t n = points.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      for (size_t k = j + 1; k < n; ++k) {
        Vec2 u = points[j] - points[i], v = points[k] - points[i];
        if (std::fabs(u.x * v.y - u.y * v.x) > kMinDoubleArea) return true;
      }
  return false;
}

}  // namespace engine::shape_checks
