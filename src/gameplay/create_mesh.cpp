/*
 * Turns the object's child markers into three meshes. Each build reads the markers into points,
 * fills mesh from them, then derives the shown copy from mesh and the dashed strip from points, so
 * the steps must keep that order. The collider gets the full triangle list, while the renderer
 * gets only the clockwise triangles. The strips under the edge come out clockwise when the markers
 * run left to right above -height.
 */
#include "gameplay/create_mesh.h"

#include "engine/core/scene_object.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace {

using engine::Vec2;
using engine::Vec3;

/// Twice the signed area: negative for a clockwise triangle (y up).
float SignedArea(Vec3 a, Vec3 b, Vec3 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

}  // namespace

void CreateMesh::OnFirstFrame() {
  if (test) GenerateMesh();
}

void CreateMesh::ReadMarkers() {
  points.clear();
  for (engine::SceneObject* child : object().children()) {
    points.push_back(child->transform().position());
    child->SetActive(false);
  }
}

void CreateMesh::FillMesh(engine::Mesh& target) const {
  const int n = static_cast<int>(points.size());
  std::vector<Vec3> vertices, normals;
  std::vector<Vec2> uv;
  std::vector<int> triangles;
  for (int i = 0; i < n; ++i) {
    const Vec3 p = points[static_cast<size_t>(i)];
    vertices.push_back(p);
    vertices.push_back({p.x, -height, 0});
    normals.push_back({0, 0, 1});
    normals.push_back({0, 0, 1});
    uv.push_back({static_cast<float>(i), 1});
    uv.push_back({static_cast<float>(i), 0});
  }
  const int m = 2 * n;
  for (int i = 0; i < n; ++i) {
    // Marker i owns vertex 2i, and the point below it is 2i + 1. With three markers m is 6 and the
    // last pass has b = 7, giving triangles 4, 1, 5 and 4, 0, 1, so the modulo leads back to the
    // first marker. With no markers the loop is skipped and m = 0 is not used as a divisor.
    const int b = 2 * i + 3;
    triangles.insert(triangles.end(), {b - 3, b % m, b - 2, b - 3, (b - 1) % m, b % m});
  }
  target.SetVertices(std::move(vertices));
  target.SetTriangles(std::move(triangles));
  target.SetNormals(std::move(normals));
  target.SetUVs(std::move(uv));
}

void CreateMesh::GenerateMesh() {
  meshCollider = object().Get<engine::MeshCollider>();
  mesh = std::make_shared<engine::Mesh>("RestrictedArea");
  mesh->Clear();
  ReadMarkers();
  FillMesh(*mesh);
  if (filter) filter->SetMesh(FacingMesh());
  if (edgeFilter) edgeFilter->SetMesh(EdgeMesh());
  if (meshCollider) meshCollider->SetMesh(mesh->vertices(), mesh->triangles());
}

std::shared_ptr<engine::Mesh> CreateMesh::FacingMesh() const {
  auto shown = std::make_shared<engine::Mesh>("RestrictedAreaShown");
  shown->SetVertices(mesh->vertices());
  shown->SetNormals(mesh->normals());
  shown->SetUVs(mesh->uv());
  const std::vector<Vec3>& v = mesh->vertices();
  const std::vector<int>& t = mesh->triangles();
  std::vector<int> facing;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const auto at = [&](size_t k) { return v[static_cast<size_t>(t[k])]; };
    if (SignedArea(at(i), at(i + 1), at(i + 2)) < 0)
      facing.insert(facing.end(), {t[i], t[i + 1], t[i + 2]});
  }
  shown->SetTriangles(std::move(facing));
  return shown;
}

std::shared_ptr<engine::Mesh> CreateMesh::EdgeMesh() const {
  auto edge = std::make_shared<engine::Mesh>("RestrictedAreaEdge");
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv;
  std::vector<int> triangles;
  float along = 0;
  const float half = kEdgeWidth / 2;
  // Stops before the last marker, so the closing side gets no dashes; comparing i + 1 also keeps
  // an empty list from wrapping the unsigned size.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec3 a = points[i], b = points[i + 1];
    const float length = (b - a).Length();
    // Coinciding markers would divide by zero in the normal below.
    if (length <= 0) continue;
    const Vec3 n{-(b.y - a.y) / length * half, (b.x - a.x) / length * half, 0};
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a + n, a - n, b + n, b - n});
    // The running length carries the dash pattern across corners: a first segment of 1.5 units
    // spans u from 0 to 5, and a 0.6 unit one after it from 5 to 7.
    const float u0 = along / kDashLength, u1 = (along + length) / kDashLength;
    uv.insert(uv.end(), {{u0, 1}, {u0, 0}, {u1, 1}, {u1, 0}});
    triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    along += length;
  }
  edge->SetVertices(std::move(vertices));
  edge->SetUVs(std::move(uv));
  edge->SetTriangles(std::move(triangles));
  return edge;
}
