#pragma once
// How the reward timers' records store a moment: microseconds of local time, one int64 field.

#include <cstdint>

#include "engine/core/date_time.h"

/// Visits `moment` as one int64 field, for writing and reading alike.
template <typename V>
void VisitMoment(V& v, engine::DateTime& moment) {
  int64_t stamp = moment.microseconds();
  v(stamp);
  moment = engine::DateTime::FromMicroseconds(stamp);
}
