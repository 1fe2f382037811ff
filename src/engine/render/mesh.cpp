/*
 * Keeps the index list of a mesh valid: both setters test every triangle index against the vertex
 * count, and the renderer later indexes its corners without a check. Vertices therefore have to be
 * set before the triangles that use them. Normals and texture coordinates are not held to that
 * count.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

void Mesh::Clear() {
  _vertices.clear();
  _normals.clear();
  _uv.clear();
  _triangles.clear();
}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
  _vertices = std::move(vertices);
  int count = static_cast<int>(_vertices.size());
  bool fits = std::all_of(_triangles.begin(), _triangles.end(),
                          [count](int i) { return i >= 0 && i < count; });
  if (!fits) {
    Log::Warning("Mesh '{}': triangles dropped, they point past the {} new vertices", name, count);
    _triangles.clear();
  }
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
  if (triangles.size() % 3 != 0) {
    Log::Error("Mesh '{}': {} triangle indices is not a multiple of three", name, triangles.size());
    return false;
  }
  int count = static_cast<int>(_vertices.size());
  for (int i : triangles)
    if (i < 0 || i >= count) {
      Log::Error("Mesh '{}': triangle index {} is outside the {} vertices", name, i, count);
      return false;
    }
  _triangles = std::move(triangles);
  return true;
}

Rect Mesh::localBounds() const {
  if (_vertices.empty()) return {};
  // Starts from a real vertex, not from zero: vertices spanning (5, 5) to (7, 6) give {5, 5, 2,
  // 1}, while a zero start would stretch the box to the origin.
  Vec2 lo = _vertices[0].xy(), hi = lo;
  for (const Vec3& v : _vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
