// What the level bot makes of its plays: medians, rates that leave broken plays out, the
// bands summed up, and the problems listed one play to a line.

#include <gtest/gtest.h>

#include "levelbot/bot_report.h"

namespace {

using levelbot::LevelRow;
using levelbot::RunResult;

// A finished play of 10 balls with nothing stuck or fallen out; tests add such trouble afterwards.
// Stars decide whether it counts as passed, 0 being a failure.
RunResult Played(float percentage, int stars, double seconds = 20) {
  RunResult r;
  r.finished = true;
  r.total = 10;
  r.percentage = percentage;
  r.stars = stars;
  r.gameTime = seconds;
  return r;
}

// The values come unsorted on purpose. An even count takes the mean of the middle two: 4, 1, 3, 2
// gives (2 + 3) / 2 = 2.5. No values give 0.
TEST(LevelBotReport, MediansOfOddAndEvenCounts) {
  struct Case {
    std::vector<float> values;
    float median;
  };
  for (const Case& c : {Case{{}, 0}, Case{{7}, 7}, Case{{3, 1, 2}, 2}, Case{{4, 1, 3, 2}, 2.5f}})
    EXPECT_FLOAT_EQ(levelbot::Median(c.values), c.median) << c.values.size() << " values";
}

TEST(LevelBotReport, BrokenPlaysNeverCountAsPassed) {
  LevelRow row{Mode::REVERSE, LevelType::HARD, 21, 1, 10, "idea", {}, {}};
  row.runs = {Played(100, 3), Played(60, 1), Played(40, 0), Played(100, 3)};
  // Full marks and three stars, so only the stuck ball can keep this play from counting as passed.
  row.runs[3].stuck.push_back({{0, 1}, 2, 30});  // caught everything else, but a ball stuck
  // Balls that fell out are summed but do not break a play: run 2 still passes and brokenRuns
  // stays 1.
  row.runs[1].fellOut = 2;
  const levelbot::LevelStats s = levelbot::Summarise(row);
  // Runs 1 and 2 pass out of 4. The broken play stays in the divisor; dropping it would give 2/3.
  EXPECT_FLOAT_EQ(s.passRate, 0.5f);
  EXPECT_FLOAT_EQ(s.threeStarRate, 0.25f);
  // The shares do include the broken play: 40, 60, 100, 100 has the median 80, while without it
  // the median would be 60.
  EXPECT_FLOAT_EQ(s.medianShare, 80);
  EXPECT_FLOAT_EQ(s.lowShare, 40);
  EXPECT_FLOAT_EQ(s.highShare, 100);
  EXPECT_EQ(s.stuckRuns, 1);
  EXPECT_EQ(s.brokenRuns, 1);
  EXPECT_EQ(s.fellOut, 2);
  const std::string problems = levelbot::Problems({row});
  // Runs are numbered from 1 in the text, so runs[3] is run 4.
  EXPECT_NE(problems.find("REVERSE:21 (run 4): STUCK"), std::string::npos) << problems;
  EXPECT_EQ(problems.find("run 1"), std::string::npos) << problems;
}

TEST(LevelBotReport, BandsAreSummedPerModeAndBand) {
  std::vector<LevelRow> rows;
  rows.push_back(
      {Mode::NORMAL, LevelType::EASY, 1, 1, 10, "a", {Played(100, 3), Played(70, 1)}, {}});
  rows.push_back(
      {Mode::NORMAL, LevelType::EASY, 2, 2, 10, "b", {Played(50, 0), Played(90, 2)}, {}});
  rows.push_back({Mode::REVERSE, LevelType::HARD, 21, 1, 10, "c", {Played(60, 1)}, {}});
  const auto bands = levelbot::SummariseBands(rows);
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(bands[0].mode, Mode::NORMAL);
  EXPECT_EQ(bands[0].levels, 2);
  // Three of the band's four plays earned a star. The lowest rate is that of a single level, here
  // NORMAL:2 with one pass in two.
  EXPECT_FLOAT_EQ(bands[0].passRate, 0.75f);
  EXPECT_FLOAT_EQ(bands[0].lowestPassRate, 0.5f);
  EXPECT_FLOAT_EQ(bands[0].threeStarRate, 0.25f);
  EXPECT_EQ(bands[1].band, LevelType::HARD);
  EXPECT_FLOAT_EQ(bands[1].passRate, 1);
  const std::string table = levelbot::MarkdownReport(rows, 2);
  // The row shows the median share of 50 and 90, then their range, then the pass and three-star
  // rates. The dashes are not ASCII hyphens, so the match needs the same characters.
  EXPECT_NE(
      table.find(
          "| NORMAL:2 | EASY | 2 | 10 | b | 70 % | 50–90 | 50 % | 0 % | 20 | 0 | 0 | – | 0.0 |"),
      std::string::npos)
      << table;
}

// The last list of a row holds the still plays, the one before it the player's own. One of the two
// still plays has a star, hence 0.5.
TEST(LevelBotReport, TheStillBucketColumnCountsItsOwnPasses) {
  LevelRow row{Mode::NORMAL,
               LevelType::NORMAL,
               14,
               4,
               10,
               "d",
               {Played(90, 2), Played(80, 2)},
               {Played(40, 0), Played(70, 1)}};
  row.runs[0].coins = 3;
  row.runs[0].coinBalls = 4;
  row.runs[1].coinBalls = 2;
  const levelbot::LevelStats s = levelbot::Summarise(row);
  ASSERT_TRUE(s.stillPassRate.has_value());
  EXPECT_FLOAT_EQ(*s.stillPassRate, 0.5f);
  EXPECT_FLOAT_EQ(s.passRate, 1) << "the still plays are not the player's";
  EXPECT_FLOAT_EQ(s.coinsPerPlay, 1.5f);
  // Coins caught over coin balls of all plays together: 3 / (4 + 2) = 0.5. Averaging the plays one
  // by one would give 0.375.
  EXPECT_FLOAT_EQ(s.coinCatchShare, 0.5f);
  // Without still plays the rate is absent rather than 0, which would read as a bucket that never
  // passes.
  EXPECT_FALSE(levelbot::Summarise({Mode::REVERSE, LevelType::EASY, 1, 1, 10, "e", {}, {}})
                   .stillPassRate.has_value());
}

TEST(LevelBotReport, LooksAreBoughtCheapestFirstAsTheCoinsComeIn) {
  // Two levels of each mode, 4 coins a play; the second NORMAL level is passed in half the
  // plays, so it brings 8 coins before it is passed.
  std::vector<LevelRow> rows;
  for (Mode mode : {Mode::NORMAL, Mode::REVERSE})
    for (int id : {1, 2}) {
      LevelRow row{mode, LevelType::EASY, id, id, 10, "x", {Played(90, 2), Played(90, 2)}, {}};
      for (RunResult& r : row.runs) r.coins = 4;
      // Only the stars are cleared; the play keeps its 4 coins and its share of 90. At a pass rate
      // of one half the level takes two plays on average, so it yields 4 / 0.5 = 8 coins.
      if (mode == Mode::NORMAL && id == 2) row.runs[1].stars = 0;
      rows.push_back(row);
    }
  // The looks are handed over out of price order, so the report has to sort them itself.
  const std::string table = levelbot::EconomyReport(
      rows, 10, {{"WALL", "Dear", 100, 0}, {"BALL", "Cheap", 3, 0}, {"BUCKET", "Middle", 12, 0}});
  // In order: NORMAL:1 (4), REVERSE:1 (8), NORMAL:2 (16), REVERSE:2 (20).
  EXPECT_NE(table.find("| Cheap | BALL | 3 | – | 1 (NORMAL:1) |"), std::string::npos) << table;
  // Cheap leaves 1 coin after NORMAL:1, REVERSE:1 makes it 5 and NORMAL:2 makes it 13, enough for
  // 12. Counting NORMAL:2 as a single play would leave 9 and put the purchase off to the fourth
  // level.
  EXPECT_NE(table.find("| Middle | BUCKET | 12 | – | 3 (NORMAL:2) |"), std::string::npos) << table;
  EXPECT_NE(table.find("| Dear | WALL | 100 | – | **not within the levels** |"), std::string::npos)
      << table;
  EXPECT_LT(table.find("| Cheap |"), table.find("| Middle |"));
}

}  // namespace
