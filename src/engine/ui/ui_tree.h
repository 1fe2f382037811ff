#pragma once
// Walks a UI tree from its canvas down, in hierarchy order (parents before children, siblings
// in order), through active objects only. Layout controllers place their children just before
// the walk reaches them, so every visitor sees current positions.

#include <functional>

#include "engine/core/math.h"
#include "engine/ui/ui_node.h"

namespace engine {

class Canvas;
class SceneObject;

class UiTree {
 public:
  /// Visits the canvas and every active element below it; a visitor answering false skips
  /// that element's children. Nothing is visited when the canvas object is inactive.
  static void Walk(Canvas& canvas, const std::function<bool(const UiNode&)>& visit);

  /// The node of a canvas: the whole screen in UI units.
  static UiNode Root(Canvas& canvas);
  /// The node of a child object placed inside its parent's node.
  static UiNode Child(const UiNode& parent, SceneObject& child);
  /// Runs the layout controllers of the node's object over its children.
  static void Layout(const UiNode& node);
  /// The node of any object, found by walking down from its canvas (or, without a canvas,
  /// from the screen at one pixel per unit).
  static UiNode NodeOf(SceneObject& object);

  /// Corners of the node's rect on screen, pixels, origin bottom-left: bottom-left, top-left,
  /// top-right, bottom-right.
  static void ScreenCorners(const UiNode& node, Vec2 corners[4]);
  /// Axis-aligned bounds of the node's rect on screen (pixels, origin bottom-left).
  static Rect ScreenBounds(const UiNode& node);
  /// Height of the screen in pixels (the engine's screen size).
  static float ScreenHeight();
  /// Intersection of two rects (empty when they do not overlap).
  static Rect Intersect(const Rect& a, const Rect& b);
};

}  // namespace engine
