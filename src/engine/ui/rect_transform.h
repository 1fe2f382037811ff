#pragma once
// The rectangle of a UI element, placed inside its parent's rectangle by anchors, a pivot, an
// anchored position and a size delta (UI units, y up). Scale and rotation come from the
// object's own Transform (localScale x/y and localRotation, about the pivot), so the engine's
// scale and rotation animations work on UI elements too; the Transform's position is not used.
//
// Placement in the parent rect P (all per axis):
//   anchor corners  A0 = P.min + P.size * anchorMin,  A1 = P.min + P.size * anchorMax
//   size            = (A1 - A0) + sizeDelta
//   pivot point     = A0 + (A1 - A0) * pivot + anchoredPosition
// The root of the tree is the Canvas, whose rect is the whole screen in UI units.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

class Canvas;
struct UiNode;

class RectTransform : public Component {
 public:
  /// Anchors as fractions (0..1) of the parent rect; equal anchors make a fixed-size element.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  /// The point of this rect (fractions of its size) that anchoredPosition places; also the
  /// centre of its scale and rotation.
  Vec2 pivot{0.5f, 0.5f};
  /// Offset of the pivot from its anchor reference point, UI units.
  Vec2 anchoredPosition;
  /// Size beyond the anchors' span, UI units (the size itself when the anchors are equal).
  Vec2 sizeDelta{100, 100};

  /// Sets all four placement values at once (a common shorthand in screen builders).
  void Set(Vec2 anchorMinValue, Vec2 anchorMaxValue, Vec2 pivotValue, Vec2 position, Vec2 size);
  /// Stretches over the whole parent with the given insets (UI units) on each side.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  /// The rect in this element's own space (pivot at the origin), UI units.
  Rect rect() const;
  Vec2 size() const;
  /// Sets sizeDelta so that the rect has this size in the current parent.
  void SetSize(Vec2 size);

  /// The rect's corners on screen in pixels, origin bottom-left: bottom-left, top-left,
  /// top-right, bottom-right.
  void GetScreenCorners(Vec2 corners[4]) const;
  /// The axis-aligned bounds of the rect on screen, pixels, origin bottom-left.
  Rect GetScreenRect() const;
  /// The pivot point on screen, pixels, origin bottom-left (where a flying coin aims).
  Vec2 GetScreenPosition() const;
  /// The centre of the rect on screen, pixels, origin bottom-left.
  Vec2 GetScreenCenter() const;
  /// Maps a screen point (pixels, origin bottom-left) into this element's local UI units.
  Vec2 ScreenToLocal(Vec2 screenPoint) const;
  /// Pixels per UI unit on screen for this element's canvas (1 without a canvas).
  float canvasScale() const;

  /// The canvas this element belongs to (the nearest Canvas at or above it), or nullptr.
  Canvas* canvas() const;

  /// This element placed inside a parent rect (parent's local units, pivot at origin): the map
  /// from this element's local space to the parent's, and its own local rect.
  Affine2 LocalToParent(const Rect& parentRect, Rect& ownRect) const;

 private:
  UiNode Node() const;
};

}  // namespace engine
