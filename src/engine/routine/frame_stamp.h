#pragma once
// Which frame something happened in, so that a wait or an animation begun during a frame is
// first advanced by the next one. Engine::Frame bumps the frame count only at its very end, so
// the count alone cannot tell "between frames k-1 and k" from "inside frame k"; real time moves
// on at the start of every frame and tells them apart.

#include "engine/core/clock.h"

namespace engine {

struct FrameStamp {
  long frame = 0;
  double realTime = 0;

  static FrameStamp Now(const Clock& clock) { return {clock.frameCount(), clock.realTime()}; }
  /// True once a frame has begun after the one this stamp was taken in.
  bool Passed(const Clock& clock) const {
    return clock.frameCount() > frame || clock.realTime() != realTime;
  }
};

/// Tolerance for comparing accumulated frame times with a wanted duration (seconds).
constexpr double kTimeEpsilon = 1e-6;

}  // namespace engine
