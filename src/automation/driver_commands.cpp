/*
 * Adds the `ad` and `clock` commands to the automation driver. RegisterDriverCommands hands over
 * one handler for each; a handler gets the words after the command's name and answers with a
 * Status, whose failure text tells the caller what was expected. Both handlers check their words
 * in full before they touch the ad manager or the wall clock, so a refused command changes
 * neither.
 */
#include "automation/driver_commands.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/automation/automation.h"
#include "engine/core/date_time.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "services/ad_manager.h"

namespace content {
namespace {

/// The purpose of `ad watch PURPOSE`: the whole word, 0 to 2; anything else (a sign, a tail,
/// a number past int) is refused, not narrowed.
bool ParsePurpose(const std::string& word, int& purpose) {
  int value = -1;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars stops at the first character it can't use, so "1x" gives 1 without an error; only
  // comparing `end` with the word's end refuses it. "-1" does parse and falls to the range test.
  if (ec != std::errc() || end != word.data() + word.size() || value < 0 || value > 2) return false;
  purpose = value;
  return true;
}

engine::Status AdCommand(const std::vector<std::string>& args) {
  int purpose = 0;
  if (args.size() != 2 || args[0] != "watch" || !ParsePurpose(args[1], purpose))
    return engine::Status::Failure(
        "usage: ad watch PURPOSE (a whole number: 0 extra balls, 1 double coins, 2 coins)");
  AdManager* ads = engine::Scenes().FindFirst<AdManager>();
  if (!ads) return engine::Status::Failure("there is no ad manager");
  // The reward comes through the callback, so the success returned below means the ad was asked
  // for, not that a reward was given. The lambda captures nothing and so holds no reference to
  // this call's locals.
  ads->WatchRewardedAds(purpose, [](int index) {
    engine::Log::Info("Driver reward received for purpose {}", index);
  });
  return {};
}

/// A whole number token within [min, max].
bool ParseField(const std::string& text, int min, int max, int& value) {
  int parsed = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // Leading zeros and short fields pass: "07" and "7" both give 7. `value` is written only on
  // success.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || parsed < min ||
      parsed > max)
    return false;
  value = parsed;
  return true;
}

/// "YYYY-MM-DD" and "HH:MM:SS", each field whole and in range.
bool ParseMoment(const std::string& date, const std::string& time, engine::DateTime& moment) {
  auto split = [](const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty pieces are kept: "2024--05" splits into "2024", "" and "05", and ParseField then
    // refuses the empty one.
    for (size_t at = text.find(separator); at != std::string::npos;
         start = at + 1, at = text.find(separator, start))
      parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
  };
  const std::vector<std::string> d = split(date, '-'), t = split(time, ':');
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The two size tests must come first, since they guard the indexing after them.
  if (d.size() != 3 || t.size() != 3 || !ParseField(d[0], 1970, 9999, year) ||
      !ParseField(d[1], 1, 12, month) || !ParseField(d[2], 1, 31, day) ||
      !ParseField(t[0], 0, 23, hour) || !ParseField(t[1], 0, 59, minute) ||
      !ParseField(t[2], 0, 59, second))
    return false;
  // `moment` is overwritten even when the day check below fails, so callers may use it only after
  // true.
  moment = engine::DateTime::FromCivil(year, month, day, hour, minute, second);
  // A day the month does not have (February 30) would carry over: refused instead.
  return moment.civil().day == day;
}

/// `clock set YYYY-MM-DD HH:MM:SS`, `clock advance SECONDS` (back when negative) and
/// `clock device`: the wall clock that the daily reward reads.
engine::Status ClockCommand(const std::vector<std::string>& args) {
  constexpr const char* kUsage =
      "usage: clock set YYYY-MM-DD HH:MM:SS | clock advance SECONDS | clock device";
  engine::WallClock& clock = engine::Engine::Get().wallClock();
  if (args.size() == 3 && args[0] == "set") {
    engine::DateTime moment;
    if (!ParseMoment(args[1], args[2], moment))
      return engine::Status::Failure("clock set needs a real date and time, got '" + args[1] + " " +
                                     args[2] + "'");
    clock.Set(moment);
    return {};
  }
  if (args.size() == 2 && args[0] == "advance") {
    double seconds = 0;
    auto [end, ec] = std::from_chars(args[1].data(), args[1].data() + args[1].size(), seconds);
    constexpr double kTenYears = 10 * 366 * 86400.0;
    // The range is tested in negated form because from_chars also reads "nan", for which both
    // comparisons are false; `seconds < -kTenYears || seconds > kTenYears` would let it through.
    if (args[1].empty() || ec != std::errc() || end != args[1].data() + args[1].size() ||
        !(seconds >= -kTenYears && seconds <= kTenYears))
      return engine::Status::Failure(
          "clock advance needs a number of seconds within ten years, "
          "got '" +
          args[1] + "'");
    clock.Advance(seconds);
    return {};
  }
  if (args.size() == 1 && args[0] == "device") {
    clock.UseDeviceClock();
    return {};
  }
  // Reached by an unknown word and by a wrong word count, such as `set` with a date but no time.
  return engine::Status::Failure(kUsage);
}

}  // namespace

void RegisterDriverCommands(engine::Automation& automation) {
  automation.AddCommand("ad", AdCommand);
  automation.AddCommand("clock", ClockCommand);
}

}  // namespace content
