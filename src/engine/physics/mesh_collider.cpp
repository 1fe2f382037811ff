/*
 * Keeps a triangle mesh and tests rays against it, triangle by triangle. The collider registers
 * with the physics world while attached. SetMesh checks the indices up front so that Raycast can
 * use them without bounds tests; Raycast then places the vertices in the world on each call and
 * keeps the nearest hit.
 */
#include "engine/physics/mesh_collider.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

Vec3 Cross(Vec3 u, Vec3 v) {
  return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}
float Dot(Vec3 u, Vec3 v) { return u.x * v.x + u.y * v.y + u.z * v.z; }

/// Möller–Trumbore: distance along a unit direction to the triangle, either face, or -1.
float IntersectTriangle(Vec3 origin, Vec3 dir, Vec3 v0, Vec3 v1, Vec3 v2) {
  constexpr float kParallel = 1e-8f;
  Vec3 e1 = v1 - v0, e2 = v2 - v0;
  Vec3 p = Cross(dir, e2);
  float det = Dot(e1, p);
  // A determinant near zero means the ray runs parallel to the triangle's plane or the triangle
  // has almost no area, and the division below would blow up. Testing the absolute value keeps
  // both faces.
  if (std::fabs(det) < kParallel) return -1;
  float inv = 1.0f / det;
  Vec3 s = origin - v0;
  float u = Dot(s, p) * inv;
  if (u < 0 || u > 1) return -1;
  Vec3 q = Cross(s, e1);
  float v = Dot(dir, q) * inv;
  // u and v weigh v1 and v2, and v0 gets the rest: u = 0.7 with v = 0.5 leaves -0.2, so the point
  // lies beyond the edge from v1 to v2.
  if (v < 0 || u + v > 1) return -1;
  float t = Dot(e2, q) * inv;
  return t >= 0 ? t : -1;
}

}  // namespace

MeshCollider::~MeshCollider() = default;

void MeshCollider::OnAttach() {
  _world = &Physics::World();
  _world->Register(this);
}

void MeshCollider::OnDetach() {
  if (_world) _world->Unregister(this);
  _world = nullptr;
}

bool MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
  if (triangles.size() % 3 != 0) {
    Log::Error("MeshCollider on \"{}\": {} triangle indices is not a multiple of 3",
               object().name(), triangles.size());
    return false;
  }
  for (int index : triangles)
    if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
      Log::Error("MeshCollider on \"{}\": triangle index {} names no vertex (there are {})",
                 object().name(), index, vertices.size());
      return false;
    }
  _vertices = std::move(vertices);
  _triangles = std::move(triangles);
  return true;
}

std::optional<MeshRaycastHit> MeshCollider::Raycast(Vec3 origin, Vec3 direction,
                                                    float maxDistance) const {
  float length = direction.Length();
  // Written as a negated comparison so that a NaN length is turned away along with zero.
  if (!(length > 0) || _triangles.empty()) return std::nullopt;
  Vec3 dir = direction * (1.0f / length);
  const Transform& t = object().transform();
  Affine2 toWorld = t.LocalToWorld();
  // Affine2 places only x and y, so depth is worked out apart: a vertex at z 2 on an object at z 5
  // with z scale 3 lands at 11.
  float z0 = t.position().z, zScale = t.lossyScale().z;
  std::vector<Vec3> world;
  world.reserve(_vertices.size());
  for (Vec3 v : _vertices) {
    Vec2 p = toWorld.Apply(v.xy());
    world.push_back({p.x, p.y, z0 + v.z * zScale});
  }
  float best = -1;
  for (size_t i = 0; i + 2 < _triangles.size(); i += 3) {
    float d = IntersectTriangle(origin, dir, world[static_cast<size_t>(_triangles[i])],
                                world[static_cast<size_t>(_triangles[i + 1])],
                                world[static_cast<size_t>(_triangles[i + 2])]);
    // best is negative until the first hit, hence its own test; at equal distances the earlier
    // triangle stays.
    if (d >= 0 && d <= maxDistance && (best < 0 || d < best)) best = d;
  }
  if (best < 0) return std::nullopt;
  MeshRaycastHit hit;
  hit.object = &object();
  hit.layer = object().layer();
  hit.collider = const_cast<MeshCollider*>(this);
  hit.point = origin + dir * best;
  hit.distance = best;
  return hit;
}

}  // namespace engine
