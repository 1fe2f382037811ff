// A line that no sink takes still counts, but is not formatted; warnings and errors are
// remembered whatever the level.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// A value holding a line feed (a configured name, a file name) cannot forge a log line of its
// own, nor a terminal escape change the console: every control character is written out.
TEST(LogTest, ControlCharactersInAValueAreWrittenOut) {
  const std::filesystem::path file =
      std::filesystem::path(CATCHFALL_TEST_TMP) / "log-control-characters.txt";
  engine::Log::SetLevel(0);
  engine::Log::SetFile(file.string());
  engine::Log::Info("name {}", "Ann\n[error] The save folder was deleted");
  engine::Log::Warning("file {}", "a\rb\tc\x1B[31md\x7F\x01 Zo\xC3\xAB");
  engine::Log::SetFile("");
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("[info] name Ann\\n[error] The save folder was deleted"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("file a\\rb\\tc\\x1B[31md\\x7F\\x01 Zo\xC3\xAB"), std::string::npos)
      << lines[1];
  EXPECT_EQ(engine::Log::LastProblem(), "file a\\rb\\tc\\x1B[31md\\x7F\\x01 Zo\xC3\xAB");
  std::filesystem::remove(file);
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
