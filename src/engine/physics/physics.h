#pragma once
// Scene-wide physics queries and the shared tables, for the current engine's physics world.

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/math.h"
#include "engine/physics/mesh_collider.h"

namespace engine {

class Collider;
class PhysicsLayers;
class PhysicsWorld;

class Physics {
 public:
  /// The engine's physics world, installed if it does not exist yet. Precondition: an engine.
  static PhysicsWorld& World();
  /// The layer table of the world.
  static PhysicsLayers& Layers();

  /// The first mesh collider of an active object hit by the ray within maxDistance, on a layer
  /// whose bit is set in layerMask. No hit for a zero direction.
  static std::optional<MeshRaycastHit> Raycast(
      Vec3 origin, Vec3 direction, float maxDistance = std::numeric_limits<float>::max(),
      uint32_t layerMask = ~0u);
  /// A collider (solid or trigger) whose shape holds the world point, on a layer in layerMask,
  /// or nullptr.
  static Collider* OverlapPoint(Vec2 point, uint32_t layerMask = ~0u);
};

}  // namespace engine
