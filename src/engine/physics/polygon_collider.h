#pragma once
// A convex polygon collider of 3 to 8 points in local units (the offset moves them). Points
// that are not convex are wrapped in their convex hull.

#include "engine/physics/collider.h"

namespace engine {

class PolygonCollider : public Collider {
 public:
  static constexpr int kMaxPoints = 8;

  explicit PolygonCollider(std::vector<Vec2> points = {}) : _points(std::move(points)) {}

  const std::vector<Vec2>& points() const { return _points; }
  /// A polygon with fewer than 3 distinct points, more than kMaxPoints, or no area is logged as
  /// an error and takes no part in the world until corrected.
  void SetPoints(std::vector<Vec2> points);

 protected:
  void MakeShapes(const Affine2& toBody, std::vector<std::unique_ptr<b2Shape>>& out) const override;

 private:
  std::vector<Vec2> _points;
};

}  // namespace engine
