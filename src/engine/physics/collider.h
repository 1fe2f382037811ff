#pragma once
// Base of the 2D colliders. A collider gives shapes to the body of the nearest PhysicsBody on its
// object or a parent; without one it gets a static body of its own. Shapes are built in the
// object's local space (so they follow its world scale and its pose relative to the body) and
// are rebuilt when that changes. An inactive object's colliders take no part in the world.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class PhysicsBody;
class PhysicsWorld;
class SceneObject;

class Collider : public Component {
 public:
  ~Collider() override;

  /// A trigger (sensor) reports entries instead of colliding.
  bool isTrigger() const { return _trigger; }
  void SetTrigger(bool trigger);
  /// Restitution: 0 no bounce, 1 a perfect bounce.
  float bounciness() const { return _bounciness; }
  void SetBounciness(float bounciness);
  float friction() const { return _friction; }
  void SetFriction(float friction);
  /// Density in kg per square unit; sets the body's mass unless the body fixes it.
  float density() const { return _density; }
  void SetDensity(float density);
  /// Offset of the shape's centre in the object's local space.
  Vec2 offset() const { return _offset; }
  void SetOffset(Vec2 offset);

  /// The body this collider's shapes belong to, or nullptr for its own static body.
  PhysicsBody* attachedBody() const { return _body; }
  /// True while the collider takes part in the world with at least one shape.
  bool inWorld() const { return !_fixtures.empty(); }
  /// Whether a world point lies inside one of this collider's shapes.
  bool OverlapPoint(Vec2 worldPoint) const;

 protected:
  Collider() = default;
  /// Appends this collider's shapes. `toBody` maps the object's local space (where offset and
  /// sizes live) into the body's space. Invalid shapes are logged and left out.
  virtual void MakeShapes(const Affine2& toBody,
                          std::vector<std::unique_ptr<b2Shape>>& out) const = 0;
  /// Shape parameters changed: rebuild now if the collider is in the world.
  void ShapeChanged();

  void OnAttach() override;
  void OnActiveChanged(bool active) override;
  void OnDetach() override;

 private:
  friend class PhysicsBody;
  friend class PhysicsWorld;

  void Build();
  void Teardown();
  /// Remakes the shapes. Colliders touching the old shapes are not reported again when the
  /// new ones meet them in the next step; only a newcomer is.
  void Rebuild();
  /// The colliders whose shapes touch this one's now; wakes their bodies so the next step
  /// looks at the touch again.
  std::vector<Collider*> TouchingColliders() const;
  /// Wakes the bodies whose shapes' bounds overlap this collider's (new) static shapes.
  void WakeOverlapping() const;
  /// Before a step: follow a moved object, rebuild on a new scale or relative pose, refilter on
  /// a new layer.
  void PreStep();
  /// The object's pose may have changed: move the own body, rebuild on a new relative pose or
  /// scale. True when it rebuilt.
  bool FollowMovedObject();
  Affine2 ToBody() const;
  static PhysicsBody* FindBody(SceneObject& object);
  b2Body* targetBody() const;
  void Refilter();
  void ResetTouchingContacts();

  PhysicsWorld* _world = nullptr;
  PhysicsBody* _body = nullptr;
  b2Body* _ownBody = nullptr;
  std::vector<b2Fixture*> _fixtures;
  bool _live = false;  // built (possibly with no valid shape) and waiting for changes
  bool _detached = false;
  Affine2 _builtToBody;
  uint64_t _poseCheckedAt = 0;  // the transform clock when the pose was last compared
  int _builtLayer = 0;
  Vec2 _ownPosition;
  float _ownRotation = 0;
  bool _trigger = false;
  float _bounciness = 0, _friction = 0.4f, _density = 1;
  Vec2 _offset;
};

}  // namespace engine
