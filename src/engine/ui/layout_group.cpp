/*
 * The shared steps of a layout group: pick the children that take part, take the padding off the
 * object's rect, measure a child and put it over a cell by rewriting its placement values.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
  std::vector<RectTransform*> out;
  for (SceneObject* child : object().children())
    if (child->activeSelf() && !child->destroyed())
      if (RectTransform* rt = child->Get<RectTransform>()) out.push_back(rt);
  return out;
}

Rect LayoutGroup::Inner(const Rect& r) const {
  return {r.x + padding.left, r.y + padding.bottom, r.width - padding.left - padding.right,
          r.height - padding.bottom - padding.top};
}

Vec2 LayoutGroup::SizeIn(const RectTransform& child, const Rect& parentRect) {
  Rect own;
  child.LocalToParent(parentRect, own);
  return {own.width, own.height};
}

void LayoutGroup::Place(RectTransform& child, const Rect& parentRect, const Rect& cell) {
  child.anchorMin = {0, 0};
  child.anchorMax = {0, 0};
  // The anchors sit at the parent's bottom-left corner, so the offset counts from there to the
  // pivot: parentRect.x -50, cell.x -40, cell.width 20 and pivot.x 0.5 give 10 + 10 = 20.
  child.anchoredPosition = {cell.x - parentRect.x + child.pivot.x * cell.width,
                            cell.y - parentRect.y + child.pivot.y * cell.height};
  child.sizeDelta = {cell.width, cell.height};
}

}  // namespace engine
