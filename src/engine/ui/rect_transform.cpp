/*
 * Computes an element's rect from its placement fields and answers questions about where it is.
 * LocalToParent does the arithmetic for one level; the size and screen queries ask UiTree for the
 * element's node, which holds its local rect and its map to the screen. No computed rect is stored
 * in this class, so callers change the fields directly and need no update call.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

void RectTransform::Set(Vec2 anchorMinValue, Vec2 anchorMaxValue, Vec2 pivotValue, Vec2 position,
                        Vec2 size) {
  anchorMin = anchorMinValue;
  anchorMax = anchorMaxValue;
  pivot = pivotValue;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // With pivot p the pivot point sits at A0 + span*p + pos; insets move both edges.
  sizeDelta = {-(left + right), -(bottom + top)};
  anchoredPosition = {left * (1 - pivot.x) - right * pivot.x,
                      bottom * (1 - pivot.y) - top * pivot.y};
}

Affine2 RectTransform::LocalToParent(const Rect& parentRect, Rect& ownRect) const {
  Vec2 pmin{parentRect.x, parentRect.y}, psize{parentRect.width, parentRect.height};
  Vec2 a0 = pmin + Mul(psize, anchorMin);
  Vec2 a1 = pmin + Mul(psize, anchorMax);
  Vec2 size = (a1 - a0) + sizeDelta;
  Vec2 pivotPoint = a0 + Mul(a1 - a0, pivot) + anchoredPosition;
  // The pivot is the origin of the local space, so a width of 100 with pivot 0.5 starts at -50.
  // Scale and rotation go only into the returned map, never into this rect.
  ownRect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  const Transform& t = object().transform();
  return Affine2::Trs(pivotPoint, t.localRotation(), t.localScale().xy());
}

UiNode RectTransform::Node() const { return UiTree::NodeOf(object()); }

Rect RectTransform::rect() const { return Node().local; }

Vec2 RectTransform::size() const {
  Rect r = rect();
  return {r.width, r.height};
}

void RectTransform::SetSize(Vec2 size) {
  Vec2 parentSize{0, 0};
  if (SceneObject* parent = object().parent()) {
    Rect pr = UiTree::NodeOf(*parent).local;
    parentSize = {pr.width, pr.height};
  }
  // The size formula solved for sizeDelta: for a width of 150 in a parent 200 wide with anchors 0
  // and 1 it is -50. Without a parent the span counts as zero and sizeDelta is the size itself. A
  // later change of the parent's size changes a stretched element again.
  sizeDelta = size - Mul(anchorMax - anchorMin, parentSize);
}

void RectTransform::GetScreenCorners(Vec2 corners[4]) const {
  UiTree::ScreenCorners(Node(), corners);
}

Rect RectTransform::GetScreenRect() const { return UiTree::ScreenBounds(Node()); }

Vec2 RectTransform::GetScreenPosition() const { return Node().toScreen.Apply({0, 0}); }

Vec2 RectTransform::GetScreenCenter() const {
  UiNode node = Node();
  return node.toScreen.Apply(node.local.center());
}

Vec2 RectTransform::ScreenToLocal(Vec2 screenPoint) const {
  return Node().toScreen.Inverse().Apply(screenPoint);
}

float RectTransform::canvasScale() const {
  Canvas* c = canvas();
  return c ? c->scaleFactor() : 1.0f;
}

Canvas* RectTransform::canvas() const {
  for (SceneObject* o = &object(); o; o = o->parent())
    if (Canvas* c = o->Get<Canvas>()) return c;
  return nullptr;
}

}  // namespace engine
