#pragma once
// Finds the UI elements under a screen point (pixels, origin bottom-left): graphics that are
// raycast targets, shown, enabled, inside their clip, and below panel groups that all block
// touches.

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;

struct UiRaycastResult {
  Graphic* graphic = nullptr;
  SceneObject* object = nullptr;
  Canvas* canvas = nullptr;
};

class UiRaycaster {
 public:
  /// Appends the elements of one canvas under the point (pixels, origin bottom-left), front
  /// to back (children before parents, later siblings before earlier ones).
  static void Raycast(Canvas& canvas, Vec2 screenPoint, std::vector<UiRaycastResult>& hits);
};

}  // namespace engine
