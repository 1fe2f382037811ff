#pragma once
// One element of a UI tree as the tree walk sees it: where it is on screen and what the panel
// groups above it (and its own) say about opacity, interaction and touches.

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

class Canvas;
class SceneObject;

struct UiNode {
  SceneObject* object = nullptr;
  Canvas* canvas = nullptr;
  /// Maps the element's local UI units to screen pixels (origin bottom-left).
  Affine2 toScreen;
  /// The element's rect in its own local UI units (pivot at the origin).
  Rect local;
  /// Product of the opacities of every panel group from the canvas down to this element.
  float alpha = 1;
  /// False when a panel group at or above this element is not interactable.
  bool interactable = true;
  /// False when a panel group at or above this element lets touches through.
  bool blocksRaycasts = true;
  /// When set, only the part inside clip (screen pixels, origin bottom-left) is shown and hit.
  bool clipped = false;
  Rect clip;
  /// Pixels per UI unit of the canvas (text is rasterised at this scale).
  float canvasScale = 1;

  /// The screen point (pixels, origin bottom-left) lies inside the rect and the clip.
  bool Contains(Vec2 screenPoint) const;
};

}  // namespace engine
