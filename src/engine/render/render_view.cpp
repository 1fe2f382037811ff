/*
 * Fixes the world-to-pixel scales at construction and tests rectangles against the shown area.
 */
#include "engine/render/render_view.h"

namespace engine {

// An empty side gets scale 0 instead of a division by zero; 800 pixels over 16 units give 50.
RenderView::RenderView(Rect worldRect, int pixelWidth, int pixelHeight)
    : _world(worldRect),
      _pixelWidth(pixelWidth),
      _pixelHeight(pixelHeight),
      _scaleX(worldRect.width > 0 ? static_cast<float>(pixelWidth) / worldRect.width : 0),
      _scaleY(worldRect.height > 0 ? static_cast<float>(pixelHeight) / worldRect.height : 0) {}

bool RenderView::Overlaps(Rect world) const {
  // Inclusive comparisons: rectangles that only touch an edge count as overlapping.
  return world.xMax() >= _world.xMin() && world.xMin() <= _world.xMax() &&
         world.yMax() >= _world.yMin() && world.yMin() <= _world.yMax();
}

}  // namespace engine
