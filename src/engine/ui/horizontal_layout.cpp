/*
 * Sums the children's widths and gaps, aligns that total in the padded rect, then places the
 * children from left to right.
 */
#include "engine/ui/horizontal_layout.h"

#include <vector>

#include "engine/ui/rect_transform.h"

namespace engine {

void HorizontalLayout::LayoutChildren(const Rect& ownRect) {
  auto children = LaidOutChildren();
  if (children.empty()) return;
  Rect inner = Inner(ownRect);
  std::vector<Vec2> sizes;
  // Relies on the empty check above: size() is unsigned, so 0 - 1 would wrap to a huge count.
  float total = spacing * static_cast<float>(children.size() - 1);
  for (RectTransform* c : children) {
    Vec2 s = SizeIn(*c, ownRect);
    if (expandHeight) s.y = inner.height;
    sizes.push_back(s);
    total += s.x;
  }
  float x = inner.x + (inner.width - total) * HorizontalShare(childAlignment);
  float down = VerticalShareFromTop(childAlignment);
  for (size_t i = 0; i < children.size(); ++i) {
    // A share of 0 puts the child at the top, 1 at the bottom.
    float y = inner.yMax() - sizes[i].y - (inner.height - sizes[i].y) * down;
    Place(*children[i], ownRect, {x, y, sizes[i].x, sizes[i].y});
    x += sizes[i].x + spacing;
  }
}

}  // namespace engine
