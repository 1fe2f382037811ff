#pragma once
// What a behaviour learns when one of its object's colliders begins touching a solid collider.

#include "engine/core/math.h"

namespace engine {

class Collider;
class SceneObject;

/// One side's view of a contact that began during the last physics step. Delivered after the
/// step, so the world may be changed freely from OnContact.
struct Contact {
  /// The object of the other collider (it may have been made inactive by an earlier hook).
  SceneObject* other = nullptr;
  /// The other object's physics layer, read when the contact is delivered.
  int otherLayer = 0;
  Collider* otherCollider = nullptr;
  /// The collider of the receiving object that was touched.
  Collider* ownCollider = nullptr;
  /// World point of first touch (the middle of the touching points), in world units.
  Vec2 point;
  /// Unit normal in the world, pointing from the other collider towards the own one: the
  /// direction in which the other collider pushes this one.
  Vec2 normal;
  /// Own velocity minus the other's at the contact point when the touch began, in units/s.
  Vec2 relativeVelocity;
};

}  // namespace engine
