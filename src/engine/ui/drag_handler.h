#pragma once
// Mixed into a component that follows a finger once it has moved past the drag threshold
// (the page scroller). Starting a drag cancels the press of any button under the finger, so a
// swipe across a grid of buttons clicks none of them.

#include "engine/ui/pointer_event.h"

namespace engine {

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& event) = 0;
  /// Every frame while the finger is down after the drag began (also when it holds still).
  virtual void OnDrag(const PointerEvent& event) = 0;
  /// The finger came up or the touch was cancelled.
  virtual void OnEndDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
