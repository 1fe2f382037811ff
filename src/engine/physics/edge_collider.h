#pragma once
// A chain of line segments through points in local units (the offset moves them). Both sides
// of every segment collide.

#include "engine/physics/collider.h"

namespace engine {

class EdgeCollider : public Collider {
 public:
  explicit EdgeCollider(std::vector<Vec2> points = {}) : _points(std::move(points)) {}

  const std::vector<Vec2>& points() const { return _points; }
  /// Needs at least 2 points; segments shorter than Box2D's slop (0.005) are skipped.
  void SetPoints(std::vector<Vec2> points);

 protected:
  void MakeShapes(const Affine2& toBody, std::vector<std::unique_ptr<b2Shape>>& out) const override;

 private:
  std::vector<Vec2> _points;
};

}  // namespace engine
