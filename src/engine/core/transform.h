#pragma once
// Position, rotation about z (degrees) and scale of a scene object, local to its parent or in
// the world.

#include <cstdint>
#include <memory>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

/// A 2D affine map: world = m * local (column-major 2x2 plus translation).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const;
  Affine2 Inverse() const;
  static Affine2 Trs(Vec2 t, float degrees, Vec2 s);
};

class Transform {
 public:
  explicit Transform(SceneObject& owner) : _owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 localPosition() const { return _localPosition; }
  void SetLocalPosition(Vec3 p);
  /// Rotation about z in degrees, relative to the parent.
  float localRotation() const { return _localRotation; }
  void SetLocalRotation(float degrees);
  Vec3 localScale() const { return _localScale; }
  void SetLocalScale(Vec3 s);

  /// Position in world units (z adds up through the parents).
  Vec3 position() const;
  void SetPosition(Vec3 p);
  /// Rotation about z in degrees in the world (the sum through the parents).
  float rotation() const;
  void SetRotation(float degrees);
  /// Scale in the world, as the product of the scales through the parents.
  Vec3 lossyScale() const;

  /// The map from this object's local space to the world.
  Affine2 LocalToWorld() const;
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }

  /// When this transform last changed (its own values or its parent), on a clock shared by
  /// every transform that ticks at each change: a later change reads later.
  uint64_t version() const { return _version; }
  /// The latest version of this transform and its parents: what its world pose depends on.
  /// Systems that mirror the pose (physics) compare it with the clock's reading when they last
  /// looked, instead of working the pose out again.
  uint64_t chainVersion() const;
  /// The clock's reading now: every change from here on has a later version.
  static uint64_t clockNow();
  SceneObject& object() const { return _owner; }
  /// Its object's token (see Weak<T>): a transform lives and dies with its object.
  std::weak_ptr<void> lifeToken() const;

 private:
  friend class SceneObject;
  void Changed();
  SceneObject& _owner;
  Vec3 _localPosition;
  float _localRotation = 0;
  Vec3 _localScale = Vec3::One();
  uint64_t _version = 0;
  // LocalToWorld as worked out at clock reading _worldAt (0: not yet): still right while
  // nothing on the way to the root has changed since.
  mutable Affine2 _world;
  mutable uint64_t _worldAt = 0;
};

}  // namespace engine
