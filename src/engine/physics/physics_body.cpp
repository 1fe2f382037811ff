#include "engine/physics/physics_body.h"

#include <box2d/b2_body.h>
#include <box2d/b2_common.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

b2BodyType ToB2(BodyType type) {
  switch (type) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

/// Wakes the bodies touching this one, so a body resting on a teleported one does not hang.
void WakeNeighbours(b2Body* body) {
  for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next)
    edge->other->SetAwake(true);
}

}  // namespace

PhysicsBody::~PhysicsBody() = default;

void PhysicsBody::OnAttach() {
  _world = &engine().physics();
  Transform& t = transform();
  _syncedPosition = t.position().xy();
  _syncedRotation = t.rotation();
  b2BodyDef def;
  def.type = ToB2(_type);
  def.position.Set(_syncedPosition.x, _syncedPosition.y);
  def.angle = _syncedRotation * kDegToRad;
  def.enabled = activeInHierarchy();
  _body = _world->b2world().CreateBody(&def);
  _hasStepped = false;
  _world->Register(this);
  // Colliders already on this object or its children move onto the new body.
  std::vector<Collider*> colliders;
  object().GetAllInChildren(colliders);
  for (Collider* c : colliders)
    if (c->_live) c->Rebuild();
}

void PhysicsBody::OnActiveChanged(bool active) {
  if (!_body) return;
  if (active) {
    // Wake at the object's current pose, not where it was switched off.
    Transform& t = transform();
    _syncedPosition = t.position().xy();
    _syncedRotation = t.rotation();
    _body->SetTransform({_syncedPosition.x, _syncedPosition.y}, _syncedRotation * kDegToRad);
    _hasStepped = false;
  }
  _body->SetEnabled(active);
  if (active) _body->SetAwake(true);
}

void PhysicsBody::OnDetach() {
  _detaching = true;
  if (!_world) return;
  // Colliders of children that live on move to another body, those going away just let go.
  for (Collider* c : std::vector<Collider*>(_colliders)) {
    if (c->object().destroyed())
      c->Teardown();
    else
      c->Rebuild();
  }
  _world->Unregister(this);
  if (_body) _world->b2world().DestroyBody(_body);
  _body = nullptr;
}

void PhysicsBody::SetType(BodyType type) {
  _type = type;
  if (!_body) return;
  _body->SetType(ToB2(type));
  ApplyMass();
}

Vec2 PhysicsBody::velocity() const {
  if (!_body) return {};
  b2Vec2 v = _body->GetLinearVelocity();
  return {v.x, v.y};
}
void PhysicsBody::SetVelocity(Vec2 v) {
  if (_body) _body->SetLinearVelocity({v.x, v.y});
}
float PhysicsBody::angularVelocity() const {
  return _body ? _body->GetAngularVelocity() * kRadToDeg : 0;
}
void PhysicsBody::SetAngularVelocity(float degreesPerSecond) {
  if (_body) _body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}
float PhysicsBody::angularDrag() const { return _body ? _body->GetAngularDamping() : 0; }
void PhysicsBody::SetAngularDrag(float drag) {
  if (_body) _body->SetAngularDamping(drag);
}
float PhysicsBody::drag() const { return _body ? _body->GetLinearDamping() : 0; }
void PhysicsBody::SetDrag(float drag) {
  if (_body) _body->SetLinearDamping(drag);
}
float PhysicsBody::gravityScale() const { return _body ? _body->GetGravityScale() : 1; }
void PhysicsBody::SetGravityScale(float scale) {
  if (!_body) return;
  _body->SetGravityScale(scale);
  _body->SetAwake(true);
}

float PhysicsBody::mass() const {
  if (!_body) return _mass.value_or(0);
  return _body->GetMass();
}

void PhysicsBody::SetMass(float kg) {
  if (!std::isfinite(kg) || kg <= 0) {
    Log::Error("PhysicsBody on \"{}\": mass {} refused, it must be a positive number",
               object().name(), kg);
    return;
  }
  _mass = kg;
  ApplyMass();
}

void PhysicsBody::ApplyMass() {
  if (!_body || !_mass || _body->GetType() != b2_dynamicBody) return;
  b2MassData data;
  _body->GetMassData(&data);
  // GetMassData gives the inertia about the body origin; scale only the part about the centre.
  float centreTerm = data.mass * b2Dot(data.center, data.center);
  float ratio = data.mass > 0 ? *_mass / data.mass : 1;
  float inertiaAtCentre = (data.I - centreTerm) * ratio;
  data.mass = *_mass;
  data.I = inertiaAtCentre > 0 ? inertiaAtCentre + data.mass * b2Dot(data.center, data.center) : 0;
  _body->SetMassData(&data);
}

void PhysicsBody::AddForce(Vec2 force) {
  if (_body) _body->ApplyForceToCenter({force.x, force.y}, true);
}

void PhysicsBody::MovePosition(Vec2 position) {
  if (!_body) return;
  if (_type == BodyType::Static) {
    _body->SetTransform({position.x, position.y}, _body->GetAngle());
    WakeNeighbours(_body);
    return;
  }
  _moveTarget = position;
}

void PhysicsBody::MoveRotation(float degrees) {
  if (!_body) return;
  if (_type == BodyType::Static) {
    _body->SetTransform(_body->GetPosition(), degrees * kDegToRad);
    WakeNeighbours(_body);
    return;
  }
  _rotationTarget = degrees;
}

Vec2 PhysicsBody::position() const {
  if (!_body) return {};
  b2Vec2 p = _body->GetPosition();
  return {p.x, p.y};
}
float PhysicsBody::rotation() const { return _body ? _body->GetAngle() * kRadToDeg : 0; }
bool PhysicsBody::awake() const { return _body && _body->IsAwake(); }

bool PhysicsBody::IsTouching(int layer) const {
  if (!_body || !_body->IsEnabled()) return false;
  for (b2ContactEdge* edge = _body->GetContactList(); edge; edge = edge->next) {
    b2Contact* c = edge->contact;
    if (!c->IsTouching()) continue;
    b2Fixture* other = c->GetFixtureA()->GetBody() == _body ? c->GetFixtureB() : c->GetFixtureA();
    auto* collider = reinterpret_cast<Collider*>(other->GetUserData().pointer);
    if (collider && collider->object().layer() == layer) return true;
  }
  return false;
}

void PhysicsBody::PreStep(float dt) {
  _velocityAfterStep.reset();
  _angularVelocityAfterStep.reset();
  if (!_body || !_body->IsEnabled()) {
    _moveTarget.reset();
    _rotationTarget.reset();
    return;
  }
  FollowTransform(dt);
  _hasStepped = true;
  if (_moveTarget) {
    // An absolute target: it overrides a transform moved in the same step.
    Vec2 delta = *_moveTarget - position();
    _body->SetLinearVelocity({delta.x / dt, delta.y / dt});
    _body->SetAwake(true);
    _velocityAfterStep = Vec2{0, 0};
    _moveTarget.reset();
  }
  if (_rotationTarget) {
    float delta = (*_rotationTarget - rotation()) * kDegToRad;
    _body->SetAngularVelocity(delta / dt);
    _body->SetAwake(true);
    _angularVelocityAfterStep = 0.0f;
    _rotationTarget.reset();
  }
}

void PhysicsBody::FollowTransform(float dt) {
  Transform& t = transform();
  // Unchanged since the last look (on the way to the root too): it still reads as synced.
  if (t.chainVersion() <= _poseCheckedAt) return;
  _poseCheckedAt = Transform::clockNow();
  Vec2 p = t.position().xy();
  float r = t.rotation();
  if (p == _syncedPosition && r == _syncedRotation) return;
  _syncedPosition = p;
  _syncedRotation = r;
  WakeNeighbours(_body);
  _body->SetAwake(true);
  // A kinematic body sweeps to where code put it, so it pushes what lies in the way instead of
  // jumping over or into it; its own velocity is added for the step and given back after.
  // Other kinds jump and keep their velocity, and so does a kinematic body on its first
  // placement (a template positioned after adding the body) or sent farther than Box2D moves
  // a body in one step (it would fall behind the transform).
  Vec2 own = velocity();
  float ownSpin = _body->GetAngularVelocity();
  Vec2 move = p - position() + own * dt;
  // Code that keeps its angles in one turn (350 then 10) means the short way round.
  float turn = std::remainder(r - rotation(), 360.0f) * kDegToRad + ownSpin * dt;
  bool sweep = _type == BodyType::Kinematic && _hasStepped &&
               move.x * move.x + move.y * move.y < b2_maxTranslationSquared &&
               std::fabs(turn) < b2_maxRotation;
  if (!sweep) {
    _body->SetTransform({p.x, p.y}, r * kDegToRad);
    return;
  }
  _body->SetLinearVelocity({move.x / dt, move.y / dt});
  _body->SetAngularVelocity(turn / dt);
  _velocityAfterStep = own;
  _angularVelocityAfterStep = ownSpin;
}

void PhysicsBody::PostStep() {
  if (!_body || !_body->IsEnabled()) return;
  if (_velocityAfterStep) _body->SetLinearVelocity({_velocityAfterStep->x, _velocityAfterStep->y});
  if (_angularVelocityAfterStep) _body->SetAngularVelocity(*_angularVelocityAfterStep);
  if (_body->GetType() == b2_staticBody || !_body->IsAwake()) return;
  Transform& t = transform();
  b2Vec2 p = _body->GetPosition();
  t.SetPosition({p.x, p.y, t.position().z});
  t.SetRotation(_body->GetAngle() * kRadToDeg);
  // Keep what the transform reads back, so rounding through parents is not taken for a move.
  _syncedPosition = t.position().xy();
  _syncedRotation = t.rotation();
}

void PhysicsBody::AddCollider(Collider* collider) {
  _colliders.push_back(collider);
  ApplyMass();
}

void PhysicsBody::RemoveCollider(Collider* collider) {
  auto it = std::find(_colliders.begin(), _colliders.end(), collider);
  if (it != _colliders.end()) _colliders.erase(it);
  ApplyMass();
}

}  // namespace engine
