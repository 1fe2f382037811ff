#pragma once
// A triangle mesh for ray tests (it takes no part in the 2D simulation). Vertices are in the
// object's local space, in world units; the object's transform places them in the world.

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class MeshCollider;
class PhysicsWorld;
class SceneObject;

struct MeshRaycastHit {
  SceneObject* object = nullptr;
  int layer = 0;
  MeshCollider* collider = nullptr;
  /// World point where the ray meets the mesh.
  Vec3 point;
  /// Distance from the ray's origin along its (normalised) direction, in world units.
  float distance = 0;
};

class MeshCollider : public Component {
 public:
  MeshCollider() = default;
  ~MeshCollider() override;

  /// Replaces the mesh: `triangles` holds three vertex indices per triangle. A list whose length
  /// is not a multiple of 3 or that names a missing vertex is refused with an error (the old
  /// mesh stays) and false is returned.
  bool SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
  const std::vector<Vec3>& vertices() const { return _vertices; }
  const std::vector<int>& triangles() const { return _triangles; }

  /// The nearest hit of a ray on this mesh within maxDistance (both faces of each triangle
  /// count). direction need not be unit length but must not be zero.
  std::optional<MeshRaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance) const;

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* _world = nullptr;
  std::vector<Vec3> _vertices;
  std::vector<int> _triangles;
};

}  // namespace engine
