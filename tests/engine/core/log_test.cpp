// A line that no sink takes still counts, but is not formatted; warnings and errors are
// remembered whatever the level.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace {

int gFormatted = 0;

/// Counts how often it is formatted.
struct Counted {};

}  // namespace

template <>
struct fmt::formatter<Counted> : fmt::formatter<int> {
  auto format(Counted, fmt::format_context& ctx) const {
    ++gFormatted;
    return fmt::formatter<int>::format(7, ctx);
  }
};

namespace {

using engine::Log::GetCounts;

TEST(LogTest, AFilteredInformationLineCountsWithoutBeingFormatted) {
  struct Case {
    int level;
    int formats;  // formatter runs for one line
  };
  for (Case c : {Case{0, 1}, Case{1, 0}, Case{2, 0}, Case{3, 0}, Case{0, 1}}) {
    engine::Log::SetLevel(c.level);
    gFormatted = 0;
    const int before = GetCounts().info;
    engine::Log::Info("value {}", Counted{});
    EXPECT_EQ(GetCounts().info, before + 1) << c.level;
    EXPECT_EQ(gFormatted, c.formats) << c.level;
  }
  engine::Log::SetLevel(0);
}

TEST(LogTest, ProblemsAreRememberedEvenWhenNoSinkTakesThem) {
  engine::Log::SetLevel(3);
  const engine::Log::Counts before = GetCounts();
  engine::Log::Warning("cup {} is missing", Counted{});
  EXPECT_EQ(engine::Log::LastProblem(), "cup 7 is missing");
  engine::Log::Error("play");
  EXPECT_EQ(engine::Log::LastProblem(), "play");
  EXPECT_EQ(GetCounts().warning, before.warning + 1);
  EXPECT_EQ(GetCounts().error, before.error + 1);
  engine::Log::SetLevel(0);
}

}  // namespace
