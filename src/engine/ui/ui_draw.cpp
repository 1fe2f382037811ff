/*
 * Turns shapes in an element's local units into surface pixels: ToSurface applies the node's
 * transform and flips y, and both Quad and Mesh send their points through it before handing them
 * to Graphics.
 */
#include "engine/ui/ui_draw.h"

#include "engine/core/pixel_origin.h"
#include "engine/render/graphics.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_tree.h"

namespace engine {

Vec2 UiDraw::ToSurface(const UiNode& node, Vec2 local) {
  return FlipPixelOrigin(node.toScreen.Apply(local), UiTree::ScreenHeight());
}

void UiDraw::Quad(Graphics& graphics, const Texture* texture, const UiNode& node, Rect local,
                  Color color, Vec2 uvTopLeft, Vec2 uvBottomRight) {
  if (local.width <= 0 || local.height <= 0 || color.a <= 0) return;
  // Local y grows upwards, so yMax is the upper edge. The order is top left, top right, bottom
  // right, bottom left, starting at the corner that uvTopLeft belongs to.
  Vec2 corners[4] = {
      ToSurface(node, {local.xMin(), local.yMax()}), ToSurface(node, {local.xMax(), local.yMax()}),
      ToSurface(node, {local.xMax(), local.yMin()}), ToSurface(node, {local.xMin(), local.yMin()})};
  graphics.DrawQuad(texture, corners, color, uvTopLeft, uvBottomRight);
}

void UiDraw::Mesh(Graphics& graphics, const Texture* texture, const UiNode& node,
                  const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, Color color,
                  const std::vector<int>& indices) {
  if (points.empty() || color.a <= 0) return;
  std::vector<Vertex> vertices(points.size());
  // Points beyond the end of uvs get the coordinate (0, 0).
  for (size_t i = 0; i < points.size(); ++i)
    vertices[i] = {ToSurface(node, points[i]), color, i < uvs.size() ? uvs[i] : Vec2{0, 0}};
  graphics.DrawTriangles(texture, vertices, indices);
}

}  // namespace engine
