/*
 * Checks calendar arithmetic on DateTime and the two modes of WallClock, following the device or
 * holding a time set by hand. The DateTime tests use fixed dates, so they give the same result on
 * any day. Comparisons with the device's time allow a second or two, since time passes between the
 * two readings. One test changes the process-wide TZ variable and must put it back before it ends.
 */
#include "engine/core/wall_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/date_time.h"

namespace engine {
namespace {

TEST(DateTimeTest, CivilFieldsRoundTripAcrossCalendarEdges) {
  // The dates sit on both sides of the Gregorian leap rule: 2000 and 2024 have a 29 February, 1900
  // and 2100 do not.
  const CivilTime cases[] = {
      {1970, 1, 1, 0, 0, 0, 0},   {2024, 2, 29, 23, 59, 59, 999999},  {2023, 12, 31, 23, 59, 59, 0},
      {2000, 2, 29, 12, 0, 0, 0}, {1969, 12, 31, 23, 59, 59, 500000}, {1900, 3, 1, 6, 30, 0, 0},
      {2100, 2, 28, 9, 0, 0, 1},  {9999, 12, 31, 23, 59, 59, 0},
  };
  for (const CivilTime& c : cases) {
    DateTime t = DateTime::FromCivil(c);
    EXPECT_EQ(t.civil(), c) << t.ToString();
    EXPECT_EQ(DateTime::FromMicroseconds(t.microseconds()), t);
  }
  EXPECT_EQ(DateTime::FromCivil(2024, 2, 29, 7, 5, 9).ToString(), "2024-02-29 07:05:09");
  EXPECT_EQ(DateTime().ToString(), "1970-01-01 00:00:00");
}

TEST(DateTimeTest, FieldsOutOfRangeCarryOver) {
  struct Case {
    CivilTime given;
    const char* reads;
  };
  // Day 0 is the last day of the month before and month 0 is the December before. In the last case
  // hour 24 reaches midnight on 1 July and minute 60 adds one more hour, giving 01:00.
  const Case cases[] = {
      {{2023, 1, 32}, "2023-02-01 00:00:00"},
      {{2023, 13, 1}, "2024-01-01 00:00:00"},
      {{2023, 0, 1}, "2022-12-01 00:00:00"},
      {{2023, 3, 0}, "2023-02-28 00:00:00"},
      {{2024, 3, 1, 0, 0, -1}, "2024-02-29 23:59:59"},
      {{2023, 6, 30, 24, 60}, "2023-07-01 01:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(DateTime::FromCivil(c.given).ToString(), c.reads);
}

TEST(DateTimeTest, SecondsBetweenMomentsCountWallClockTime) {
  DateTime nine = DateTime::FromCivil(2024, 2, 28, 9, 0, 0);
  // Over a leap day and back: 25 h later is 10:00 on the 29th.
  DateTime later = nine.PlusSeconds(25 * 3600);
  EXPECT_EQ(later.ToString(), "2024-02-29 10:00:00");
  EXPECT_DOUBLE_EQ(later.SecondsSince(nine), 90000);
  EXPECT_DOUBLE_EQ(nine.SecondsSince(later), -90000);
  EXPECT_LT(nine, later);
  // Fractions of a second survive, as the timers' elapsed time is a double.
  EXPECT_DOUBLE_EQ(nine.PlusSeconds(1.25).SecondsSince(nine), 1.25);
  EXPECT_DOUBLE_EQ(
      DateTime::FromCivil(2025, 1, 1).SecondsSince(DateTime::FromCivil(2024, 12, 31, 23, 59, 58)),
      2);
}

TEST(WallClockTest, FollowsTheDevicesLocalTimeUntilSet) {
  WallClock clock;
  EXPECT_FALSE(clock.isSet());
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  DateTime expected = DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                          local.tm_hour, local.tm_min, local.tm_sec);
  // The expected time drops the fraction of its second and is taken before Now(), so even a
  // correct clock can read more than a second ahead.
  EXPECT_NEAR(clock.Now().SecondsSince(expected), 0, 2);
}

TEST(WallClockTest, TheDeviceTimeIsLocalNotUniversal) {
  // A zone five and a half hours east of Greenwich, written out so no zone files are needed.
  const char* oldZone = std::getenv("TZ");
  // Copied because setenv may invalidate the string getenv returned; afterwards the pointer serves
  // only to tell whether TZ was set.
  std::string saved = oldZone ? oldZone : "";
  // POSIX counts TZ offsets westwards, so the minus sign puts local time ahead of UTC, by 19800
  // seconds here.
  setenv("TZ", "XST-5:30", 1);
  tzset();
  std::time_t t = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&t, &utc);
  DateTime universal = DateTime::FromCivil(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                                           utc.tm_hour, utc.tm_min, utc.tm_sec);
  double ahead = WallClock::DeviceNow().SecondsSince(universal);
  // An absent TZ must be removed, not set to an empty string, which would select UTC instead of
  // the system's zone.
  if (oldZone)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  EXPECT_NEAR(ahead, 5.5 * 3600, 2);
}

TEST(WallClockTest, ASetClockStandsStillMovesOnByHandAndCanBeHandedBack) {
  WallClock clock;
  DateTime nine = DateTime::FromCivil(2024, 5, 1, 9, 0, 0);
  clock.Set(nine);
  EXPECT_TRUE(clock.isSet());
  EXPECT_EQ(clock.Now(), nine);
  EXPECT_EQ(clock.Now(), nine) << "a set clock does not run";
  clock.Advance(25 * 3600);
  EXPECT_EQ(clock.Now().ToString(), "2024-05-02 10:00:00");
  clock.Advance(-2);
  EXPECT_EQ(clock.Now().ToString(), "2024-05-02 09:59:58");
  clock.UseDeviceClock();
  EXPECT_FALSE(clock.isSet());
  EXPECT_NEAR(clock.Now().SecondsSince(WallClock::DeviceNow()), 0, 1);
}

}  // namespace
}  // namespace engine
