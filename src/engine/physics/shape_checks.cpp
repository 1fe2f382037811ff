#include "engine/physics/shape_checks.h"

#include <cmath>

namespace engine::shape_checks {

bool HasArea(const std::vector<Vec2>& points) {
  // Box2D first welds every point closer than kWeldDistance to one kept before it (in order),
  // then asserts that at least three points are left and that their hull has an area. A box
  // 1.6 x 0.002 has a large triangle among its corners, but its corners weld in pairs: two
  // points stay, and Box2D would abort. So the check welds the same way first.
  std::vector<Vec2> kept;
  for (Vec2 p : points) {
    bool unique = true;
    for (Vec2 q : kept) {
      Vec2 d = p - q;
      if (d.x * d.x + d.y * d.y < kWeldDistance * kWeldDistance) unique = false;
    }
    // NaN and infinite corners fail every comparison: such a shape has no area either.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    if (unique) kept.push_back(p);
  }
  // Twice the area of the largest triangle; a few point sets of at most 8 points, so cubic is
  // cheap, and it mirrors the hull check Box2D asserts on.
  constexpr float kMinDoubleArea = 4 * kWeldDistance * kWeldDistance;
  const size_t n = kept.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      for (size_t k = j + 1; k < n; ++k) {
        Vec2 u = kept[j] - kept[i], v = kept[k] - kept[i];
        if (std::fabs(u.x * v.y - u.y * v.x) > kMinDoubleArea) return true;
      }
  return false;
}

}  // namespace engine::shape_checks
