#pragma once
// The 2D physics state of a scene object: a Box2D body that the object's colliders (and those of
// children without a body of their own) are shaped from. Units: world units (metres), seconds,
// degrees for angles. The body follows the object's active flag. Code that moves the object's
// transform moves the body at the next step: a kinematic body sweeps there through velocity
// within that step (pushing what it meets, as MovePosition does), other bodies jump there. A
// moving body writes its pose back to the transform after each step.

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace engine {

class Collider;
class PhysicsWorld;

enum class BodyType {
  Dynamic,    ///< moved by forces, gravity and contacts
  Kinematic,  ///< moved only by its velocity (MovePosition); pushes dynamic bodies
  Static,     ///< never moves by itself
};

class PhysicsBody : public Component {
 public:
  explicit PhysicsBody(BodyType type = BodyType::Dynamic) : _type(type) {}
  ~PhysicsBody() override;

  BodyType type() const { return _type; }
  void SetType(BodyType type);

  /// Linear velocity in units per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  /// Angular velocity in degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  /// Angular damping (1/s): how fast spinning dies down; 0 keeps it.
  float angularDrag() const;
  void SetAngularDrag(float drag);
  /// Linear damping (1/s).
  float drag() const;
  void SetDrag(float drag);
  /// Multiplies the world's gravity for this body; 0 makes it float.
  float gravityScale() const;
  void SetGravityScale(float scale);

  /// Mass in kg (computed from the colliders' density until SetMass is called).
  float mass() const;
  /// Fixes the mass (kg, finite and > 0; other values are refused with an error), keeping the
  /// centre of mass and scaling the rotational inertia with it. It stays fixed when colliders
  /// change. Only dynamic bodies have a mass; others keep the value for when they become dynamic.
  void SetMass(float kg);

  /// Adds a continuous force (newtons) for the next physics step only: over that step the speed
  /// changes by force × step / mass. Forces added before one step add up. Dynamic bodies only.
  void AddForce(Vec2 force);
  /// Moves the body to a world position through the simulation in the next step (its velocity
  /// is set to cover the distance in that step and zeroed after), so it pushes what it meets.
  /// Meant for kinematic bodies; a static body is simply placed there.
  void MovePosition(Vec2 position);
  /// Turns the body to a world rotation (degrees) through the next step, like MovePosition.
  void MoveRotation(float degrees);

  /// The body's pose in the simulation (world units, degrees).
  Vec2 position() const;
  float rotation() const;
  /// Whether any collider of this body touches a solid or trigger collider on that layer.
  bool IsTouching(int layer) const;
  bool awake() const;

 protected:
  void OnAttach() override;
  void OnActiveChanged(bool active) override;
  void OnDetach() override;

 private:
  friend class Collider;
  friend class PhysicsWorld;

  void PreStep(float dt);
  /// Takes up a transform that code changed since the last step (see the file comment).
  void FollowTransform(float dt);
  void PostStep();
  void ApplyMass();
  void AddCollider(Collider* collider);
  void RemoveCollider(Collider* collider);

  BodyType _type;
  b2Body* _body = nullptr;
  PhysicsWorld* _world = nullptr;
  std::vector<Collider*> _colliders;
  bool _detaching = false;
  Vec2 _syncedPosition;
  float _syncedRotation = 0;
  uint64_t _poseCheckedAt = 0;  // the transform clock when the pose was last compared
  std::optional<float> _mass;
  std::optional<Vec2> _moveTarget;
  std::optional<float> _rotationTarget;
  // Velocities (units/s, radians/s) the body gets back after a step that moved it to a target.
  std::optional<Vec2> _velocityAfterStep;
  std::optional<float> _angularVelocityAfterStep;
  // False until the body's first step since it was made or switched on: until then a moved
  // transform places it rather than sweeping it there.
  bool _hasStepped = false;
};

}  // namespace engine
