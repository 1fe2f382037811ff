#pragma once
// The mapping of one frame from world units to the pixels of the drawing surface.

#include "engine/core/math.h"

namespace engine {

class RenderView {
 public:
  /// Maps worldRect (xMin, yMin, width, height; y up) onto a surface of that many pixels
  /// (top-left origin, y down). Precondition: worldRect has a positive width and height.
  RenderView(Rect worldRect, int pixelWidth, int pixelHeight);

  /// A world point in surface pixels (top-left origin).
  Vec2 ToPixels(Vec2 world) const {
    return {(world.x - _world.x) * _scaleX, (_world.yMax() - world.y) * _scaleY};
  }
  /// The world area that the surface shows.
  Rect worldRect() const { return _world; }
  /// Surface pixels per world unit, across and down.
  float pixelsPerUnitX() const { return _scaleX; }
  float pixelsPerUnitY() const { return _scaleY; }
  int pixelWidth() const { return _pixelWidth; }
  int pixelHeight() const { return _pixelHeight; }
  /// True when a world rectangle overlaps the shown area.
  bool Overlaps(Rect world) const;

 private:
  Rect _world;
  int _pixelWidth, _pixelHeight;
  float _scaleX, _scaleY;
};

}  // namespace engine
