#pragma once
// A reading of the device's local calendar and clock, to the microsecond. It carries no time
// zone: two readings subtract as wall-clock times, which is how the reward timers count a day
// ("once a day by the device's local clock").

#include <compare>
#include <cstdint>
#include <string>

namespace engine {

/// The calendar fields of a DateTime. Months and days count from 1.
struct CivilTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, microsecond = 0;
  bool operator==(const CivilTime&) const = default;
};

class DateTime {
 public:
  /// 1970-01-01 00:00:00 local.
  DateTime() = default;
  /// The moment with these fields. Fields out of range carry over (day 32 of January is
  /// February 1, second -1 is the last second of the day before), as in a calendar sum.
  static DateTime FromCivil(const CivilTime& civil);
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0);
  /// The moment a stored count of microseconds since 1970-01-01 00:00:00 local names.
  static DateTime FromMicroseconds(int64_t microseconds) { return DateTime(microseconds); }

  CivilTime civil() const;
  /// Microseconds since 1970-01-01 00:00:00 local (negative before it): the form to store.
  int64_t microseconds() const { return _microseconds; }
  /// Seconds from `earlier` to this moment (negative when `earlier` is later).
  double SecondsSince(DateTime earlier) const;
  /// This moment moved by a number of seconds (microseconds kept, the rest rounded off).
  DateTime PlusSeconds(double seconds) const;
  /// "YYYY-MM-DD HH:MM:SS" (years 0 to 9999 in four digits).
  std::string ToString() const;

  auto operator<=>(const DateTime&) const = default;

 private:
  explicit DateTime(int64_t microseconds) : _microseconds(microseconds) {}
  int64_t _microseconds = 0;
};

}  // namespace engine
