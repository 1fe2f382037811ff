#include "engine/core/date_time.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

namespace engine {
namespace {

using std::chrono::days;
using std::chrono::duration_cast;
using std::chrono::local_days;
using std::chrono::microseconds;

constexpr int64_t kMicrosPerSecond = 1'000'000;

/// Rounds towards minus infinity, so times before 1970 split into a day and a time of day
/// the same way as times after it.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

DateTime DateTime::FromCivil(const CivilTime& c) {
  // Normalise the month first (month 13 is January of the next year); days, hours, minutes
  // and seconds then add up as plain durations.
  int64_t months = static_cast<int64_t>(c.year) * 12 + (c.month - 1);
  int year = static_cast<int>(FloorDiv(months, 12));
  unsigned month = static_cast<unsigned>(months - static_cast<int64_t>(year) * 12 + 1);
  local_days first = local_days{std::chrono::year{year} / std::chrono::month{month} / 1};
  int64_t day = first.time_since_epoch().count() + (c.day - 1);
  int64_t seconds = day * 86400 + static_cast<int64_t>(c.hour) * 3600 +
                    static_cast<int64_t>(c.minute) * 60 + c.second;
  return DateTime(seconds * kMicrosPerSecond + c.microsecond);
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  return FromCivil(CivilTime{year, month, day, hour, minute, second, 0});
}

CivilTime DateTime::civil() const {
  int64_t day = FloorDiv(_microseconds, 86400 * kMicrosPerSecond);
  int64_t inDay = _microseconds - day * 86400 * kMicrosPerSecond;
  std::chrono::year_month_day ymd{local_days{days{day}}};
  CivilTime c;
  c.year = static_cast<int>(ymd.year());
  c.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  c.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  int64_t secondOfDay = inDay / kMicrosPerSecond;
  c.hour = static_cast<int>(secondOfDay / 3600);
  c.minute = static_cast<int>(secondOfDay % 3600 / 60);
  c.second = static_cast<int>(secondOfDay % 60);
  c.microsecond = static_cast<int>(inDay % kMicrosPerSecond);
  return c;
}

double DateTime::SecondsSince(DateTime earlier) const {
  return static_cast<double>(_microseconds - earlier._microseconds) / kMicrosPerSecond;
}

DateTime DateTime::PlusSeconds(double seconds) const {
  return DateTime(_microseconds + static_cast<int64_t>(std::llround(seconds * kMicrosPerSecond)));
}

std::string DateTime::ToString() const {
  CivilTime c = civil();
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, c.hour,
                     c.minute, c.second);
}

}  // namespace engine
