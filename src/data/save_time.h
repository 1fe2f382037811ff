#pragma once
// SaveTime: the saved state of a timed reward, in a save file named by its owner.

#include <cstdint>

#include "data/saved_moment.h"
#include "engine/core/date_time.h"

struct SaveTime {
  static constexpr const char* kRecordType = "SaveTime";

  /// When the countdown started, or when the timer was last reset (local time).
  engine::DateTime time;
  /// The owner's number for this timer.
  int32_t index = 0;
  /// No countdown is running: the reward is available.
  bool isFinished = false;

  template <typename V>
  void VisitFields(V& v) {
    VisitMoment(v, time);
    v(index);
    v(isFinished);
  }
  bool operator==(const SaveTime&) const = default;
};
