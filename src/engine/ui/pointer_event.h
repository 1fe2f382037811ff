#pragma once
// What the UI tells a control about one finger: where it is and where it went down.

#include "engine/core/math.h"

namespace engine {

struct PointerEvent {
  int fingerId = 0;
  /// Screen pixels, origin bottom-left.
  Vec2 position;
  /// Where the finger went down (screen pixels, origin bottom-left).
  Vec2 pressPosition;
  /// Movement since the last event of this finger (pixels, y up).
  Vec2 delta;
  /// Seconds of real time since start, when the event happened.
  double realTime = 0;
};

}  // namespace engine
