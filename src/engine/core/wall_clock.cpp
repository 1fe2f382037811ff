/*
 * Answers the moment the clock was set to, or else breaks the system clock down into local civil
 * time, to the microsecond.
 */
#include "engine/core/wall_clock.h"

#include <chrono>
#include <ctime>

namespace engine {

DateTime WallClock::Now() const { return _fixed ? *_fixed : DeviceNow(); }

DateTime WallClock::DeviceNow() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1'000'000;
  if (micros < 0) micros += 1'000'000;
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm counts years from 1900 and months from 0: 126 and 0 mean January 2026.
  return DateTime::FromCivil(CivilTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                       local.tm_hour, local.tm_min, local.tm_sec,
                                       static_cast<int>(micros)});
}

}  // namespace engine
