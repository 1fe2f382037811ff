#pragma once
// A rectangle collider, sized in the object's local units (the object's scale applies).

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec2 size = {1, 1}) : _size(size) {}

  /// Width and height in local units; may change at run time (the shape is rebuilt).
  Vec2 size() const { return _size; }
  void SetSize(Vec2 size);

 protected:
  void MakeShapes(const Affine2& toBody, std::vector<std::unique_ptr<b2Shape>>& out) const override;

 private:
  Vec2 _size;
};

}  // namespace engine
