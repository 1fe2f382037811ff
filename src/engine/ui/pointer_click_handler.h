#pragma once
// Mixed into a component that wants to hear a click: the finger went down on it and came up
// over it again. The UI sends a press to the nearest object, from the element hit upwards, that
// has such a component; every such component on that object hears the click.

#include "engine/ui/pointer_event.h"

namespace engine {

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  /// A finger was released over the object that received its press.
  virtual void OnPointerClick(const PointerEvent& event) = 0;
  /// The press began (down) or ended (up, click or not); for pressed-state visuals.
  virtual void OnPointerPressChanged(bool /*down*/) {}
};

}  // namespace engine
