#pragma once
// A triangle mesh built at run time (the restricted area, arrow strips): vertices in the
// object's local units, texture coordinates with v = 0 at the bottom of the picture, normals
// kept for colliders and tools, and triangles as index triples.

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Mesh {
 public:
  explicit Mesh(std::string name = {}) : name(std::move(name)) {}

  /// Removes every vertex, coordinate, normal and triangle.
  void Clear();

  const std::vector<Vec3>& vertices() const { return _vertices; }
  /// Replaces the vertices. Triangles that point past the new count are dropped (logged).
  void SetVertices(std::vector<Vec3> vertices);
  const std::vector<int>& triangles() const { return _triangles; }
  /// Replaces the triangles (three indices each). A list whose length is not a multiple of
  /// three, or with an index outside the vertices, is refused: logged, false, nothing changed.
  bool SetTriangles(std::vector<int> triangles);
  const std::vector<Vec3>& normals() const { return _normals; }
  void SetNormals(std::vector<Vec3> normals) { _normals = std::move(normals); }
  /// One texture coordinate per vertex; a mesh with fewer draws the missing ones at (0, 0).
  const std::vector<Vec2>& uv() const { return _uv; }
  void SetUVs(std::vector<Vec2> uv) { _uv = std::move(uv); }

  /// The box of the vertices in local units (empty at the origin for no vertices).
  Rect localBounds() const;

  std::string name;

 private:
  std::vector<Vec3> _vertices;
  std::vector<Vec3> _normals;
  std::vector<Vec2> _uv;
  std::vector<int> _triangles;
};

}  // namespace engine
