#pragma once
// Base of the layout groups: places the active children (those with a RectTransform) of its
// object inside the object's rect less the padding. Children get point anchors at the
// parent's bottom-left corner and a fixed size; their pivots are kept.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Behaviour, public LayoutController {
 public:
  Padding padding;
  /// Where the block of children sits inside the padded rect.
  TextAnchor childAlignment = TextAnchor::UpperLeft;

 protected:
  /// The children that take part, in sibling order.
  std::vector<RectTransform*> LaidOutChildren() const;
  /// The padded rect inside ownRect.
  Rect Inner(const Rect& ownRect) const;
  /// The child's current size inside the parent rect.
  static Vec2 SizeIn(const RectTransform& child, const Rect& parentRect);
  /// Puts the child exactly over cell (parent's local units).
  static void Place(RectTransform& child, const Rect& parentRect, const Rect& cell);
};

}  // namespace engine
