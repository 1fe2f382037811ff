#pragma once
// The device's local date and time, for what counts in days and hours across runs (the daily
// and timed rewards). Tests set it to a moment of their choosing and move it on by hand; the
// frame clock (Clock) is unaffected either way. Main thread only.

#include <optional>

#include "engine/core/date_time.h"

namespace engine {

class WallClock {
 public:
  /// The local date and time now: the device's clock, or the moment the clock was set to.
  DateTime Now() const;
  /// Stops the clock at a moment; it stays there until moved on or handed back to the device.
  void Set(DateTime moment) { _fixed = moment; }
  /// Moves a set clock on by some seconds (back, when negative). A clock following the device
  /// is set to the device's time plus that much.
  void Advance(double seconds) { _fixed = Now().PlusSeconds(seconds); }
  /// Follows the device's clock again.
  void UseDeviceClock() { _fixed.reset(); }
  bool isSet() const { return _fixed.has_value(); }

  /// The device's local time, whatever the clock was set to.
  static DateTime DeviceNow();

 private:
  std::optional<DateTime> _fixed;
};

}  // namespace engine
