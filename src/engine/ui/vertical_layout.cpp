/*
 * Measures the children first, then places them downwards from a top edge chosen by the alignment.
 */
#include "engine/ui/vertical_layout.h"

#include <vector>

#include "engine/ui/rect_transform.h"

namespace engine {

void VerticalLayout::LayoutChildren(const Rect& ownRect) {
  auto children = LaidOutChildren();
  if (children.empty()) return;
  Rect inner = Inner(ownRect);
  std::vector<Vec2> sizes;
  float total = spacing * static_cast<float>(children.size() - 1);
  for (RectTransform* c : children) {
    Vec2 s = SizeIn(*c, ownRect);
    if (expandWidth) s.x = inner.width;
    sizes.push_back(s);
    total += s.y;
  }
  // The alignment shares out the free height: with 100 inside, 60 used and a share of 0.5, the
  // column starts 20 below the top.
  float top = inner.yMax() - (inner.height - total) * VerticalShareFromTop(childAlignment);
  float across = HorizontalShare(childAlignment);
  for (size_t i = 0; i < children.size(); ++i) {
    float x = inner.x + (inner.width - sizes[i].x) * across;
    Place(*children[i], ownRect, {x, top - sizes[i].y, sizes[i].x, sizes[i].y});
    top -= sizes[i].y + spacing;
  }
}

}  // namespace engine
