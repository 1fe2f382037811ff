/*
 * Answers ray and point queries for the whole scene, filtered by a mask of layer bits. Rays walk
 * the world's list of mesh colliders, while points go through Box2D's tree of bounds and a
 * callback that tests the exact shape.
 */
#include "engine/physics/physics.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// Layer 3 passes mask 8, since 8 >> 3 is 1. The range test must come first: shifting by a negative
// count or by 32 and more is undefined.
bool InMask(int layer, uint32_t mask) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u); }

class PointQuery : public b2QueryCallback {
 public:
  PointQuery(Vec2 point, uint32_t mask) : _point(point.x, point.y), _mask(mask) {}
  bool ReportFixture(b2Fixture* fixture) override {
    auto* collider = reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
    if (!collider || !InMask(collider->object().layer(), _mask)) return true;
    if (!fixture->TestPoint(_point)) return true;
    found = collider;
    // False ends the query, so among overlapping shapes the first one reported wins; the true
    // returns above keep it searching.
    return false;
  }
  Collider* found = nullptr;

 private:
  b2Vec2 _point;
  uint32_t _mask;
};

}  // namespace

PhysicsWorld& Physics::World() {
  return Engine::Get().EnsureSystem<PhysicsWorld>(SystemPriority::kPhysics);
}

PhysicsLayers& Physics::Layers() { return World().layers(); }

std::optional<MeshRaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                               uint32_t layerMask) {
  std::optional<MeshRaycastHit> best;
  for (MeshCollider* mesh : World().meshColliders()) {
    if (!mesh->activeInHierarchy() || !InMask(mesh->object().layer(), layerMask)) continue;
    auto hit = mesh->Raycast(origin, direction, maxDistance);
    if (hit && (!best || hit->distance < best->distance)) best = hit;
  }
  return best;
}

Collider* Physics::OverlapPoint(Vec2 point, uint32_t layerMask) {
  PhysicsWorld& world = World();
  PointQuery query(point, layerMask);
  b2AABB box;
  // Box2D queries a box, not a point, so a tiny one gathers candidates and TestPoint decides.
  box.lowerBound.Set(point.x - 1e-4f, point.y - 1e-4f);
  box.upperBound.Set(point.x + 1e-4f, point.y + 1e-4f);
  world.b2world().QueryAABB(&query, box);
  return query.found;
}

}  // namespace engine
