#pragma once
// Mixed into a component that places the children of its object (layout groups, the page
// scroller). The UI calls it with the object's own rectangle before it computes any child, so
// positions are always current, whether the tree is drawn, hit by a touch or asked for a rect.

#include "engine/core/math.h"

namespace engine {

class LayoutController {
 public:
  virtual ~LayoutController() = default;
  /// Sets the anchors, positions and sizes of the children; ownRect is the object's rectangle
  /// in its own local UI units (pivot at the origin). Must not change its own object's rect.
  virtual void LayoutChildren(const Rect& ownRect) = 0;
  /// True when the children are shown and hit only inside the object's rect.
  virtual bool ClipsChildren() const { return false; }
};

}  // namespace engine
