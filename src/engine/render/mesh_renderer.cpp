/*
 * Turns a shared mesh into coloured, textured triangles in surface pixels. Draw moves each vertex
 * once into world space and then into pixels, works out its texture repeats, and lets the
 * triangles pick these corners by index. It relies on Mesh having kept the indices inside the
 * vertices.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/graphics.h"
#include "engine/render/texture_repeat.h"

namespace engine {

Rect MeshRenderer::bounds() const {
  Affine2 m = transform().LocalToWorld();
  if (!_mesh || _mesh->vertices().empty()) {
    Vec2 p = m.Apply({0, 0});
    return {p.x, p.y, 0, 0};
  }
  // Each vertex is transformed before the minimum and maximum are taken; transforming the corners
  // of the local box instead would give too large a box for a turned object.
  Vec2 lo = m.Apply(_mesh->vertices()[0].xy()), hi = lo;
  for (const Vec3& v : _mesh->vertices()) {
    Vec2 p = m.Apply(v.xy());
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void MeshRenderer::Draw(RenderContext& context) const {
  if (!_mesh || _mesh->triangles().empty() || _material.color.a <= 0) return;
  const auto& positions = _mesh->vertices();
  const auto& uv = _mesh->uv();
  const auto& triangles = _mesh->triangles();
  Affine2 m = transform().LocalToWorld();

  // Corners in surface pixels, with texture coordinates in repeats (tiling and offset applied).
  std::vector<Vertex> corners(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    Vec2 world = m.Apply(positions[i].xy());
    Vec2 t = i < uv.size() ? uv[i] : Vec2{};
    // With worldRepeat set, the pattern is fixed to the world, and the mesh coordinates, tiling
    // and offset play no part: at worldRepeat 2, world x 5 lies at 2.5 repeats.
    Vec2 repeats = _material.worldRepeat > 0 ? world * (1 / _material.worldRepeat)
                                             : Vec2{t.x * _material.tiling.x + _material.offset.x,
                                                    t.y * _material.tiling.y + _material.offset.y};
    corners[i] = {context.view.ToPixels(world), _material.color, repeats};
  }
  const Texture* texture = _material.mainTexture.get();
  if (!texture) {
    std::vector<int> indices(triangles.begin(), triangles.end());
    context.graphics.DrawTriangles(nullptr, corners, indices);
    return;
  }
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  for (size_t t = 0; t + 2 < triangles.size(); t += 3)
    AppendRepeatedTriangle(corners[triangles[t]], corners[triangles[t + 1]],
                           corners[triangles[t + 2]], vertices, indices);
  // Mesh coordinates run up the picture, the surface's run down it.
  for (Vertex& v : vertices) v.uv.y = 1 - v.uv.y;
  context.graphics.DrawTriangles(texture, vertices, indices);
}

}  // namespace engine
