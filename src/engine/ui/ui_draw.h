#pragma once
// Draws shapes given in an element's local UI units onto the surface: maps them through the
// element's node to screen pixels and flips to the surface's top-left origin.

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Graphics;
class Texture;
struct UiNode;

class UiDraw {
 public:
  /// A local rect with the texture region uvTopLeft..uvBottomRight (0..1, texture origin
  /// top-left); texture may be null for plain colour.
  static void Quad(Graphics& graphics, const Texture* texture, const UiNode& node, Rect local,
                   Color color, Vec2 uvTopLeft = {0, 0}, Vec2 uvBottomRight = {1, 1});
  /// Triangles over local points with their texture coordinates.
  static void Mesh(Graphics& graphics, const Texture* texture, const UiNode& node,
                   const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, Color color,
                   const std::vector<int>& indices);
  /// A local point on the surface (pixels, origin top-left).
  static Vec2 ToSurface(const UiNode& node, Vec2 local);
};

}  // namespace engine
