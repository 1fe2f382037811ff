#pragma once
// Where screen pixels count from. Everything the engine takes or gives as a screen point counts
// from the bottom-left corner with y up: touches and pointer events, the camera's screen points,
// the UI's rects, hit tests and control locator. The drawing surface counts from the top-left
// corner with y down, as SDL's renderer does: Graphics, the UI's and the world's drawing, and
// so screenshots; so do the host's edges, SDL's window coordinates and the automation driver's
// script points. Texture and sprite regions are texture pixels, top-left, a space of their own.
//
// A point or rect crosses between the two only through FlipPixelOrigin.

#include "engine/core/math.h"

namespace engine {

/// The same screen point counted from the other corner: bottom-left <-> top-left of a screen
/// `screenHeight` pixels high (x stays; its own inverse).
constexpr Vec2 FlipPixelOrigin(Vec2 point, float screenHeight) {
  return {point.x, screenHeight - point.y};
}

/// The same screen rect counted from the other corner: its bottom edge becomes its top.
constexpr Rect FlipPixelOrigin(const Rect& rect, float screenHeight) {
  return {rect.x, screenHeight - rect.yMax(), rect.width, rect.height};
}

}  // namespace engine
