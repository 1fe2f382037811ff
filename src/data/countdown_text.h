#pragma once
// The countdown texts of the reward timers: "7 : 05 : 09" (hours unpadded), "5 : 03" (minutes
// and seconds), "9" (seconds).

#include <fmt/format.h>

#include <string>

namespace CountdownText {

inline std::string HoursMinutesSeconds(int seconds) {
  return fmt::format("{} : {:02} : {:02}", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
}
inline std::string MinutesSeconds(int seconds) {
  return fmt::format("{} : {:02}", (seconds % 3600) / 60, seconds % 60);
}
inline std::string Seconds(int seconds) { return fmt::format("{}", seconds % 60); }

}  // namespace CountdownText
