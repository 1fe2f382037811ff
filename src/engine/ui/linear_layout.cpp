/*
 * Works in two passes: the first measures the children and adds up the block's length, the second
 * places them one after another from the edge which that length decides.
 */
#include "engine/ui/linear_layout.h"

#include <vector>

#include "engine/ui/rect_transform.h"

namespace engine {

void LinearLayout::LayoutChildren(const Rect& ownRect) {
  auto children = LaidOutChildren();
  // Also keeps the unsigned size() - 1 below from wrapping around.
  if (children.empty()) return;
  const bool row = axis == Axis::Horizontal;
  Rect inner = Inner(ownRect);
  std::vector<Vec2> sizes;
  // With gaps of 20 and two children 100 wide, total is 220; in an inner width of 300 a share of
  // 0.5 starts the row 40 in.
  float total = spacing * static_cast<float>(children.size() - 1);
  for (RectTransform* c : children) {
    Vec2 s = SizeIn(*c, ownRect);
    if (expandAcross) (row ? s.y : s.x) = row ? inner.height : inner.width;
    sizes.push_back(s);
    total += row ? s.x : s.y;
  }
  // The leading edge of the block: its left end in a row, its top in a column.
  float along = row ? inner.x + (inner.width - total) * HorizontalShare(childAlignment)
                    : inner.yMax() - (inner.height - total) * VerticalShareFromTop(childAlignment);
  for (size_t i = 0; i < children.size(); ++i) {
    Vec2 s = sizes[i];
    float across = AcrossStart(inner, s);
    if (row) {
      Place(*children[i], ownRect, {along, across, s.x, s.y});
      along += s.x + spacing;
    } else {
      // y points up, so along is the child's top and its cell starts s.y lower.
      Place(*children[i], ownRect, {across, along - s.y, s.x, s.y});
      along -= s.y + spacing;
    }
  }
}

float LinearLayout::AcrossStart(const Rect& inner, Vec2 size) const {
  if (axis == Axis::Horizontal)
    return inner.yMax() - size.y - (inner.height - size.y) * VerticalShareFromTop(childAlignment);
  return inner.x + (inner.width - size.x) * HorizontalShare(childAlignment);
}

}  // namespace engine
