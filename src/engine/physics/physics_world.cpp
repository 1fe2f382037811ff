#include "engine/physics/physics_world.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <chrono>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_body.h"

namespace engine {
namespace {

Collider* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

Vec2 ToVec(const b2Vec2& v) { return {v.x, v.y}; }

template <typename T>
void EraseOne(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

/// Calls `hook` on every live, active and enabled behaviour of the object. The list is taken
/// first and re-checked before each call, since a hook may disable or destroy the others.
template <typename F>
void ForEachBehaviour(SceneObject& object, F&& hook) {
  std::vector<Weak<Behaviour>> targets;
  for (auto& c : object.components())
    if (Behaviour* b = c->asBehaviour()) targets.emplace_back(b);
  for (auto& weak : targets) {
    Behaviour* b = weak.get();
    if (b && b->isActiveAndEnabled()) hook(*b);
  }
}

/// The objects that hear about a collider's contacts: its own, and its body's if that differs.
std::vector<SceneObject*> Listeners(Collider& collider) {
  std::vector<SceneObject*> out{&collider.object()};
  if (PhysicsBody* body = collider.attachedBody())
    if (&body->object() != &collider.object()) out.push_back(&body->object());
  return out;
}

}  // namespace

bool PhysicsWorld::BothInWorld(const PendingEvent& e) {
  // An earlier hook of this dispatch may have destroyed or switched off either side; a touch
  // with something no longer in the world is not reported.
  Collider* a = e.a.get();
  Collider* b = e.b.get();
  return a && b && a->inWorld() && b->inWorld();
}

/// Box2D's filter and contact callbacks. Both only read or record: the world is locked there.
class PhysicsWorld::Listener : public b2ContactFilter, public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld& world) : _world(world) {}

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    Collider* ca = ColliderOf(a);
    Collider* cb = ColliderOf(b);
    if (!ca || !cb) return true;
    return _world._layers.Collides(ca->object().layer(), cb->object().layer());
  }

  void BeginContact(b2Contact* contact) override {
    if (!_world._measuring) {
      Begin(contact);
      return;
    }
    const auto t0 = std::chrono::steady_clock::now();
    Begin(contact);
    _world._listenerTime += std::chrono::steady_clock::now() - t0;
  }

 private:
  void Begin(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* ca = ColliderOf(fa);
    Collider* cb = ColliderOf(fb);
    if (!ca || !cb) return;
    if (_world.IsKeptTouch(ca, cb)) return;
    if (fa->IsSensor() || fb->IsSensor()) {
      if (fa->IsSensor()) _world.Queue({true, ca, cb, {}, {}, {}, {}});
      if (fb->IsSensor()) _world.Queue({true, cb, ca, {}, {}, {}, {}});
      return;
    }
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    int count = contact->GetManifold()->pointCount;
    b2Vec2 point(0, 0);
    for (int i = 0; i < count; ++i) point += manifold.points[i];
    if (count > 0) point *= 1.0f / static_cast<float>(count);
    PendingEvent e;
    e.a = ca;
    e.b = cb;
    e.point = ToVec(point);
    e.normal = ToVec(manifold.normal);
    e.velocityA = ToVec(fa->GetBody()->GetLinearVelocityFromWorldPoint(point));
    e.velocityB = ToVec(fb->GetBody()->GetLinearVelocityFromWorldPoint(point));
    _world.Queue(std::move(e));
  }

  PhysicsWorld& _world;
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : _engine(engine),
      _world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      _listener(std::make_unique<Listener>(*this)) {
  _world->SetContactFilter(_listener.get());
  _world->SetContactListener(_listener.get());
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally go before the systems; any still here must not touch a dead world.
  for (Collider* c : _colliders) {
    c->_fixtures.clear();
    c->_ownBody = nullptr;
    c->_live = false;
    c->_world = nullptr;
  }
  for (PhysicsBody* b : _bodies) {
    b->_body = nullptr;
    b->_world = nullptr;
  }
  for (MeshCollider* m : _meshes) m->_world = nullptr;
}

Vec2 PhysicsWorld::gravity() const { return ToVec(_world->GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 gravity) { _world->SetGravity({gravity.x, gravity.y}); }
bool PhysicsWorld::locked() const { return _world->IsLocked(); }
int PhysicsWorld::bodyCount() const { return _world->GetBodyCount(); }

void PhysicsWorld::Unregister(PhysicsBody* body) { EraseOne(_bodies, body); }
void PhysicsWorld::Unregister(Collider* collider) { EraseOne(_colliders, collider); }
void PhysicsWorld::Unregister(MeshCollider* mesh) { EraseOne(_meshes, mesh); }

void PhysicsWorld::KeepTouch(Collider* rebuilt, Collider* other) {
  _keptTouches.push_back({rebuilt, other});
}

bool PhysicsWorld::IsKeptTouch(const Collider* a, const Collider* b) const {
  for (const KeptTouch& t : _keptTouches) {
    const Collider* r = t.rebuilt.get();
    const Collider* o = t.other.get();
    if ((r == a && o == b) || (r == b && o == a)) return true;
  }
  return false;
}

void PhysicsWorld::RefilterAll() {
  for (Collider* c : _colliders) c->Refilter();
}

void PhysicsWorld::FixedStep(float dt) {
  // The clock owes no steps while the game stands still; this guards any other caller too.
  if (_engine.clock().timeScale() <= 0) return;
  if (dt <= 0) return;
  if (_layers.version() != _layersVersion) {
    _layersVersion = _layers.version();
    RefilterAll();
  }
  // Indexed loops: a rebuild may not add or remove entries, but stay safe if one does.
  for (size_t i = 0; i < _bodies.size(); ++i) _bodies[i]->PreStep(dt);
  for (size_t i = 0; i < _colliders.size(); ++i) _colliders[i]->PreStep();
  if (_measuring) {
    _listenerTime = {};
    const auto t0 = std::chrono::steady_clock::now();
    _world->Step(dt, kVelocityIterations, kPositionIterations);
    _box2dTime += std::chrono::steady_clock::now() - t0 - _listenerTime;
  } else {
    _world->Step(dt, kVelocityIterations, kPositionIterations);
  }
  ++_stepCount;
  // Box2D met every rebuilt shape's neighbours again in that step (they were woken for it).
  _keptTouches.clear();
  for (size_t i = 0; i < _bodies.size(); ++i) _bodies[i]->PostStep();
  Dispatch();
}

void PhysicsWorld::MeasureBox2DTime(bool on) {
  _measuring = on;
  _box2dTime = {};
}

void PhysicsWorld::Dispatch() {
  auto events = std::move(_pending);
  _pending.clear();
  for (const PendingEvent& e : events) {
    if (e.trigger) {
      DeliverTrigger(e);
    } else {
      DeliverContact(e, true);
      DeliverContact(e, false);
    }
  }
}

void PhysicsWorld::DeliverContact(const PendingEvent& e, bool toA) {
  if (!BothInWorld(e)) return;
  Collider* own = toA ? e.a.get() : e.b.get();
  Collider* other = toA ? e.b.get() : e.a.get();
  Contact contact;
  contact.other = &other->object();
  contact.otherLayer = other->object().layer();
  contact.otherCollider = other;
  contact.ownCollider = own;
  contact.point = e.point;
  // Box2D's normal points from A to B; each side gets the one pointing at itself.
  contact.normal = toA ? e.normal * -1.0f : e.normal;
  contact.relativeVelocity = toA ? e.velocityA - e.velocityB : e.velocityB - e.velocityA;
  for (SceneObject* listener : Listeners(*own))
    ForEachBehaviour(*listener, [&](Behaviour& b) {
      if (BothInWorld(e)) b.OnContact(contact);
    });
}

void PhysicsWorld::DeliverTrigger(const PendingEvent& e) {
  if (!BothInWorld(e)) return;
  for (SceneObject* listener : Listeners(*e.a.get()))
    ForEachBehaviour(*listener, [&](Behaviour& b) {
      if (BothInWorld(e)) b.OnTriggerEntry(*e.b.get());
    });
}

}  // namespace engine
