#pragma once
// A circle collider; the larger of the object's x and y scale sizes it.

#include "engine/physics/collider.h"

namespace engine {

class CircleCollider : public Collider {
 public:
  explicit CircleCollider(float radius = 0.5f) : _radius(radius) {}

  /// Radius in local units.
  float radius() const { return _radius; }
  void SetRadius(float radius);

 protected:
  void MakeShapes(const Affine2& toBody, std::vector<std::unique_ptr<b2Shape>>& out) const override;

 private:
  float _radius;
};

}  // namespace engine
