/*
 * Builds a node for each UI element by carrying the transform, rect, clip and group state down
 * from the canvas. A walk visits a node, lets its layout controllers place the children, then
 * derives each child's node from the finished parent node. Finding the node of one object repeats
 * these steps along its chain of parents only, so both routes agree on positions.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// A component that is not a Behaviour has no enabled switch, so it counts as live.
bool IsLive(const Component& c) {
  const Behaviour* b = c.asBehaviour();
  return !b || b->enabled();
}

void ApplyGroup(UiNode& node) {
  PanelGroup* group = node.object->Get<PanelGroup>();
  if (!group || !group->enabled()) return;
  node.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
  node.interactable = node.interactable && group->interactable;
  node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
}

/// Copies of the children lists that walks go through (one per depth, kept for their memory;
/// a walk started inside a visit goes on at the next depth).
struct ChildLists {
  std::vector<std::vector<SceneObject*>> byDepth;
  size_t depth = 0;
};

void WalkFrom(const UiNode& node, const std::function<bool(const UiNode&)>& visit) {
  // Refusing a node also skips its layout, so the children keep their old placement.
  if (!visit(node)) return;
  UiTree::Layout(node);
  // A visit may change the children; the walk goes over them as they were.
  thread_local ChildLists lists;
  // The slot is claimed before any recursion, so a nested walk takes the next one and leaves this
  // list alone.
  const size_t depth = lists.depth++;
  if (lists.byDepth.size() <= depth) lists.byDepth.resize(depth + 1);
  lists.byDepth[depth] = node.object->children();
  // The list is indexed afresh each time, because a deeper walk may grow byDepth and move its
  // elements; a reference held across the call would dangle.
  for (size_t i = 0; i < lists.byDepth[depth].size(); ++i) {
    SceneObject* child = lists.byDepth[depth][i];
    if (child->activeSelf() && !child->destroyed()) WalkFrom(UiTree::Child(node, *child), visit);
  }
  --lists.depth;
}

}  // namespace

// Maps the point back into the element's own units, so a rotated or scaled rect is tested exactly
// and not by its bounds.
bool UiNode::Contains(Vec2 screenPoint) const {
  if (clipped && !clip.Contains(screenPoint)) return false;
  Affine2 inverse = toScreen.Inverse();
  if (toScreen.a * toScreen.d - toScreen.b * toScreen.c == 0) return false;  // scaled to nothing
  return local.Contains(inverse.Apply(screenPoint));
}

void UiTree::Walk(Canvas& canvas, const std::function<bool(const UiNode&)>& visit) {
  if (!canvas.object().activeInHierarchy() || !canvas.enabled()) return;
  WalkFrom(Root(canvas), visit);
}

UiNode UiTree::Root(Canvas& canvas) {
  UiNode node;
  node.object = &canvas.object();
  node.canvas = &canvas;
  float s = canvas.scaleFactor();
  Vec2 size = canvas.size();
  node.toScreen = Affine2::Trs({0, 0}, 0, {s, s});
  node.local = {0, 0, size.x, size.y};
  node.canvasScale = s;
  ApplyGroup(node);
  return node;
}

// Starts as a copy of the parent, so canvas, clip and group state are inherited. A child without a
// RectTransform also keeps the parent's rect and transform.
UiNode UiTree::Child(const UiNode& parent, SceneObject& child) {
  UiNode node = parent;
  node.object = &child;
  if (RectTransform* rt = child.Get<RectTransform>()) {
    Rect own;
    Affine2 toParent = rt->LocalToParent(parent.local, own);
    node.toScreen = parent.toScreen * toParent;
    node.local = own;
  }
  // The clip comes from the parent's controllers, so an element is not cut by its own clipping.
  // The parent has no object when NodeOf starts from the bare screen.
  if (parent.object)
    for (auto& c : parent.object->components()) {
      auto* controller = ComponentCast<LayoutController>(c.get());
      if (controller && IsLive(*c) && controller->ClipsChildren()) {
        // These are axis-aligned bounds, so a rotated parent clips to the box around it.
        Rect bounds = ScreenBounds(parent);
        node.clip = parent.clipped ? Intersect(parent.clip, bounds) : bounds;
        node.clipped = true;
      }
    }
  ApplyGroup(node);
  return node;
}

void UiTree::Layout(const UiNode& node) {
  // The count is taken first, so components added during layout are not run in this pass.
  auto count = node.object->components().size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = node.object->components()[i].get();
    auto* controller = ComponentCast<LayoutController>(c);
    if (controller && IsLive(*c)) controller->LayoutChildren(node.local);
  }
}

UiNode UiTree::NodeOf(SceneObject& object) {
  std::vector<SceneObject*> chain;
  Canvas* canvas = nullptr;
  for (SceneObject* o = &object; o; o = o->parent()) {
    // The canvas itself stays out of the chain, since Root already makes its node.
    if (Canvas* c = o->Get<Canvas>()) {
      canvas = c;
      break;
    }
    chain.push_back(o);
  }
  UiNode node;
  if (canvas) {
    node = Root(*canvas);
  } else {
    // No canvas above: place the topmost object on the bare screen, one pixel per unit.
    const ScreenInfo& s = object.engine().screen();
    node.object = nullptr;
    node.local = {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    // Layout must come before Child, which reads the position that the controllers set.
    if (node.object) Layout(node);
    node = Child(node, **it);
  }
  return node;
}

void UiTree::ScreenCorners(const UiNode& node, Vec2 corners[4]) {
  const Rect& r = node.local;
  corners[0] = node.toScreen.Apply({r.xMin(), r.yMin()});
  corners[1] = node.toScreen.Apply({r.xMin(), r.yMax()});
  corners[2] = node.toScreen.Apply({r.xMax(), r.yMax()});
  corners[3] = node.toScreen.Apply({r.xMax(), r.yMin()});
}

Rect UiTree::ScreenBounds(const UiNode& node) {
  Vec2 c[4];
  ScreenCorners(node, c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // With rotation any corner can be the outermost, so all four are compared.
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect UiTree::Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), x1 = std::min(a.xMax(), b.xMax());
  float y0 = std::max(a.yMin(), b.yMin()), y1 = std::min(a.yMax(), b.yMax());
  // Rects that merely touch count as apart. Spans 0..10 and 20..30 give x0 = 20 and x1 = 10,
  // returned as size zero instead of a negative width.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
