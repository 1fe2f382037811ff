/*
 * Keeps Box2D fixtures in step with a scene object. Build hangs them on the nearest usable body up
 * the parent chain, or on a static body of the collider's own, and Teardown undoes that; _live
 * marks the span between the two. Setters either patch the existing fixtures or go through
 * Rebuild, which carries current touches over. Moves and layer changes are not acted on when they
 * happen but when PreStep next compares the stored pose and layer with the present ones.
 */
#include "engine/physics/collider.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

bool NearlyEqual(const Affine2& x, const Affine2& y) {
  // Round trips through parents' transforms jitter in the last bits; real changes are larger.
  constexpr float kTolerance = 1e-4f;
  return std::fabs(x.a - y.a) < kTolerance && std::fabs(x.b - y.b) < kTolerance &&
         std::fabs(x.c - y.c) < kTolerance && std::fabs(x.d - y.d) < kTolerance &&
         std::fabs(x.tx - y.tx) < kTolerance && std::fabs(x.ty - y.ty) < kTolerance;
}

}  // namespace

Collider::~Collider() = default;

// The search starts at the object itself, so its own body wins over a parent's. A body that is
// detaching or has no b2Body is passed over and the search goes on upwards.
PhysicsBody* Collider::FindBody(SceneObject& object) {
  for (SceneObject* o = &object; o; o = o->parent())
    if (PhysicsBody* body = o->Get<PhysicsBody>())
      if (!body->_detaching && body->_body) return body;
  return nullptr;
}

void Collider::OnAttach() {
  _world = &engine().physics();
  _world->Register(this);
  Build();
}

void Collider::OnActiveChanged(bool active) {
  if (active)
    Build();
  else
    Teardown();
}

void Collider::OnDetach() {
  Teardown();
  // From here on Build returns at once, so a late activation cannot create fixtures for a collider
  // that the world no longer has registered.
  _detached = true;
  if (_world) _world->Unregister(this);
}

b2Body* Collider::targetBody() const { return _body ? _body->_body : _ownBody; }

// Maps the object's local space to the body's frame. A Box2D body has a position and an angle but
// no scale, so its pose is taken with scale 1 and the scale stays in the result: on an object
// scaled by 2 that carries the body itself, local (1, 0) becomes (2, 0).
Affine2 Collider::ToBody() const {
  const SceneObject& anchor = _body ? _body->object() : object();
  const Transform& t = anchor.transform();
  Affine2 bodyPose = Affine2::Trs(t.position().xy(), t.rotation(), {1, 1});
  return bodyPose.Inverse() * transform().LocalToWorld();
}

void Collider::Build() {
  if (_live || _detached || !_world || !activeInHierarchy()) return;
  if (_world->locked()) {
    Log::Error("Collider on \"{}\" changed inside the physics step; ignored", object().name());
    return;
  }
  _live = true;
  _body = FindBody(object());
  if (!_body) {
    Transform& t = transform();
    _ownPosition = t.position().xy();
    _ownRotation = t.rotation();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(_ownPosition.x, _ownPosition.y);
    def.angle = _ownRotation * kDegToRad;
    _ownBody = _world->b2world().CreateBody(&def);
  }
  // The pose stored next covers transform changes up to this moment, so PreStep reacts only to
  // later ones.
  _poseCheckedAt = Transform::clockNow();
  _builtToBody = ToBody();
  _builtLayer = object().layer();
  std::vector<std::unique_ptr<b2Shape>> shapes;
  MakeShapes(_builtToBody, shapes);
  b2Body* body = targetBody();
  for (auto& shape : shapes) {
    b2FixtureDef def;
    // CreateFixture clones the shape, so the originals may be freed when shapes goes out of scope.
    def.shape = shape.get();
    def.density = _density;
    def.friction = _friction;
    def.restitution = _bounciness;
    def.isSensor = _trigger;
    // TouchingColliders reads this pointer back to get from a fixture to its collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _fixtures.push_back(body->CreateFixture(&def));
  }
  if (_body) _body->AddCollider(this);
  body->SetAwake(true);
  if (body->GetType() == b2_staticBody) WakeOverlapping();
}

void Collider::WakeOverlapping() const {
  // Box2D looks only at touches where one side is awake, and a static shape never is: a
  // shape that grows over a sleeping ball would not meet it until something woke the ball.
  struct Waker : b2QueryCallback {
    const b2Body* own;
    bool ReportFixture(b2Fixture* f) override {
      if (f->GetBody() != own) f->GetBody()->SetAwake(true);
      // True keeps the query going; false would end it at the first fixture found.
      return true;
    }
  } waker;
  waker.own = targetBody();
  if (!waker.own || !waker.own->IsEnabled()) return;  // no proxies, so no bounds
  for (b2Fixture* f : _fixtures)
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
      _world->b2world().QueryAABB(&waker, f->GetAABB(i));
}

void Collider::Teardown() {
  if (!_live) return;
  _live = false;
  if (!_world) return;
  b2Body* body = targetBody();
  if (body) {
    body->SetAwake(true);
    // Fixtures are destroyed one by one because a shared body lives on and may carry other
    // colliders' fixtures. This has to come before DestroyBody, which frees whatever is still
    // attached and would leave these pointers dangling.
    for (b2Fixture* f : _fixtures) body->DestroyFixture(f);
  }
  _fixtures.clear();
  if (_body) _body->RemoveCollider(this);
  _body = nullptr;
  if (_ownBody) _world->b2world().DestroyBody(_ownBody);
  _ownBody = nullptr;
}

void Collider::Rebuild() {
  // Gathered first, because destroying the fixtures in Teardown also destroys their contacts, and
  // the list could not be read afterwards.
  std::vector<Collider*> touching = TouchingColliders();
  Teardown();
  Build();
  if (_world)
    for (Collider* other : touching) _world->KeepTouch(this, other);
}

std::vector<Collider*> Collider::TouchingColliders() const {
  std::vector<Collider*> out;
  b2Body* body = targetBody();
  if (!body) return out;
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    if (!c->IsTouching()) continue;
    bool mineA = std::find(_fixtures.begin(), _fixtures.end(), c->GetFixtureA()) != _fixtures.end();
    bool mineB = std::find(_fixtures.begin(), _fixtures.end(), c->GetFixtureB()) != _fixtures.end();
    // Neither side being ours means the contact belongs to another collider on the same body; both
    // being ours means there is no other collider to report.
    if (mineA == mineB) continue;
    b2Fixture* other = mineA ? c->GetFixtureB() : c->GetFixtureA();
    auto* collider = reinterpret_cast<Collider*>(other->GetUserData().pointer);
    if (!collider) continue;
    // A sleeping neighbour would not be looked at in the next step, and the kept touch with it
    // would lapse before Box2D finds it again.
    other->GetBody()->SetAwake(true);
    // Two colliders can share several contacts, one for each pair of fixtures, but the neighbour
    // is listed once.
    if (std::find(out.begin(), out.end(), collider) == out.end()) out.push_back(collider);
  }
  return out;
}

void Collider::PreStep() {
  if (!_live) return;
  if (transform().chainVersion() > _poseCheckedAt) {
    // Something on the way to the root changed since the last look: compare the poses.
    _poseCheckedAt = Transform::clockNow();
    // Build has already stored the current layer, so no refiltering is needed after a rebuild.
    if (FollowMovedObject()) return;  // rebuilt
  }
  if (object().layer() != _builtLayer) Refilter();
}

// Returns true only if the fixtures were rebuilt. A collider with its own static body just shifts
// that body when the object moves or turns, since ToBody then stays the same; a new scale changes
// ToBody and forces a rebuild. On a PhysicsBody, moving the body's object leaves ToBody alone,
// while moving a child collider relative to it rebuilds.
bool Collider::FollowMovedObject() {
  if (_ownBody) {
    Transform& t = transform();
    Vec2 p = t.position().xy();
    float r = t.rotation();
    if (p != _ownPosition || r != _ownRotation) {
      _ownPosition = p;
      _ownRotation = r;
      _ownBody->SetTransform({p.x, p.y}, r * kDegToRad);
      // Bodies resting on a moved static shape must notice it is gone.
      for (b2ContactEdge* e = _ownBody->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    }
  }
  if (!NearlyEqual(ToBody(), _builtToBody)) {
    Rebuild();
    return true;
  }
  return false;
}

void Collider::Refilter() {
  _builtLayer = object().layer();
  // Box2D then filters the existing contacts anew and looks for new pairs, so the layer change
  // needs no new fixtures.
  for (b2Fixture* f : _fixtures) f->Refilter();
}

void Collider::ShapeChanged() {
  if (!_live) return;
  Rebuild();
}

// Without fixtures the value is only stored, and the next Build applies it; bounciness and
// friction work the same way.
void Collider::SetTrigger(bool trigger) {
  _trigger = trigger;
  for (b2Fixture* f : _fixtures) f->SetSensor(trigger);
}

void Collider::SetBounciness(float bounciness) {
  _bounciness = bounciness;
  for (b2Fixture* f : _fixtures) f->SetRestitution(bounciness);
  ResetTouchingContacts();
}

void Collider::SetFriction(float friction) {
  _friction = friction;
  for (b2Fixture* f : _fixtures) f->SetFriction(friction);
  ResetTouchingContacts();
}

void Collider::ResetTouchingContacts() {
  // Box2D mixes friction and restitution into a contact when it starts; redo that for the
  // contacts this collider already has, so a new value acts at once.
  b2Body* body = targetBody();
  if (!body) return;
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    for (b2Fixture* f : _fixtures)
      if (c->GetFixtureA() == f || c->GetFixtureB() == f) {
        c->ResetFriction();
        c->ResetRestitution();
      }
  }
}

void Collider::SetDensity(float density) {
  // A negative density becomes 0. The rebuild matters because b2Fixture::SetDensity alone leaves
  // the body's mass as it was, while destroying and creating fixtures makes Box2D work it out
  // again.
  _density = density < 0 ? 0 : density;
  ShapeChanged();
}

void Collider::SetOffset(Vec2 offset) {
  _offset = offset;
  ShapeChanged();
}

// TestPoint takes world coordinates, so no mapping through ToBody is needed. A collider without
// fixtures, such as an inactive one, contains no point.
bool Collider::OverlapPoint(Vec2 worldPoint) const {
  for (b2Fixture* f : _fixtures)
    if (f->TestPoint({worldPoint.x, worldPoint.y})) return true;
  return false;
}

}  // namespace engine
