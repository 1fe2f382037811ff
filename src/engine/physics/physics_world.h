#pragma once
// The engine's 2D physics: one Box2D world, stepped at the clock's fixed step. Before each step
// bodies follow transforms that code moved; after it moving bodies write their pose back, and
// the contacts and trigger entries that began during the step are handed to the behaviours.
// The engine makes it (Engine::physics()); bodies and colliders join the world of their engine.

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_layers.h"

class b2World;

namespace engine {

class Collider;
class Engine;
class MeshCollider;
class PhysicsBody;

class PhysicsWorld : public EngineSystem {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// One step of dt game seconds; does nothing while the game-time scale is 0.
  void FixedStep(float dt) override;

  /// Gravity in world units per second squared; (0, -9.81) by default.
  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);

  PhysicsLayers& layers() { return _layers; }
  /// True while Box2D is inside its step (nothing may change the world then).
  bool locked() const;
  /// Bodies in the simulation: one per PhysicsBody and one per collider without a body.
  int bodyCount() const;
  /// Steps taken since the world was made.
  long stepCount() const { return _stepCount; }

  /// While on, the time spent inside Box2D's own step is summed: the step with its contact
  /// filter, less the engine's contact listener inside it. For benchmarks that set a frame of
  /// play against the simulation inside that very frame; off by default (it reads the clock
  /// around each step and each new contact). Turning it on starts the sum from zero.
  void MeasureBox2DTime(bool on);
  std::chrono::nanoseconds box2dTime() const { return _box2dTime; }

  const std::vector<MeshCollider*>& meshColliders() const { return _meshes; }

  /// The first mesh collider of an active object hit by the ray within maxDistance, on a layer
  /// whose bit is set in layerMask. No hit for a zero direction.
  std::optional<MeshRaycastHit> Raycast(Vec3 origin, Vec3 direction,
                                        float maxDistance = std::numeric_limits<float>::max(),
                                        uint32_t layerMask = ~0u) const;
  /// A collider (solid or trigger) whose shape holds the world point, on a layer in layerMask,
  /// or nullptr.
  Collider* OverlapPoint(Vec2 point, uint32_t layerMask = ~0u) const;

  /// The simulation itself: for the engine's bodies, colliders and queries, and for benchmarks
  /// that step the very same world bare. Game code goes through the engine's components.
  b2World& b2world() { return *_world; }

 private:
  friend class Collider;
  friend class MeshCollider;
  friend class Physics;
  friend class PhysicsBody;
  class Listener;

  struct PendingEvent {
    bool trigger = false;
    // For a trigger entry: a is the trigger, b the collider that entered it.
    Weak<Collider> a, b;
    Vec2 point, normal;  // normal from a towards b
    Vec2 velocityA, velocityB;
  };

  void Register(PhysicsBody* body) { _bodies.push_back(body); }
  void Unregister(PhysicsBody* body);
  void Register(Collider* collider) { _colliders.push_back(collider); }
  void Unregister(Collider* collider);
  void Register(MeshCollider* mesh) { _meshes.push_back(mesh); }
  void Unregister(MeshCollider* mesh);
  void Queue(PendingEvent event) { _pending.push_back(std::move(event)); }
  /// Remembers that `rebuilt` touched `other` before its shapes were remade, until the end of
  /// the next step: a contact or trigger entry of the pair beginning in it is old news.
  void KeepTouch(Collider* rebuilt, Collider* other);
  bool IsKeptTouch(const Collider* a, const Collider* b) const;
  void RefilterAll();
  void Dispatch();
  void DeliverContact(const PendingEvent& e, bool toA);
  void DeliverTrigger(const PendingEvent& e);
  static bool BothInWorld(const PendingEvent& e);

  Engine& _engine;
  std::unique_ptr<b2World> _world;
  std::unique_ptr<Listener> _listener;
  PhysicsLayers _layers;
  unsigned _layersVersion = 0;
  std::vector<PhysicsBody*> _bodies;
  std::vector<Collider*> _colliders;
  std::vector<MeshCollider*> _meshes;
  std::vector<PendingEvent> _pending;
  struct KeptTouch {
    Weak<Collider> rebuilt, other;
  };
  std::vector<KeptTouch> _keptTouches;
  long _stepCount = 0;
  bool _measuring = false;
  std::chrono::nanoseconds _box2dTime{0}, _listenerTime{0};
};

}  // namespace engine
