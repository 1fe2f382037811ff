#pragma once
// SaveDaily: the saved state of a daily reward, in a save file named by its owner.

#include <cstdint>

#include "data/saved_moment.h"
#include "engine/core/date_time.h"

struct SaveDaily {
  static constexpr const char* kRecordType = "SaveDaily";

  /// When the last reward fell due, or the streak was (re)started (local time).
  engine::DateTime time;
  /// Day index of the next reward.
  int32_t days = 0;
  /// Day index after the last claimed reward.
  int32_t claimedDays = 0;
  /// A reward has fallen due and is not claimed yet.
  bool hasPendingDaliyReward = false;
  /// Correction in seconds of the next waiting period (zero or negative).
  int32_t adjustedTime = 0;

  template <typename V>
  void VisitFields(V& v) {
    VisitMoment(v, time);
    v(days);
    v(claimedDays);
    v(hasPendingDaliyReward);
    v(adjustedTime);
  }
  bool operator==(const SaveDaily&) const = default;
};
