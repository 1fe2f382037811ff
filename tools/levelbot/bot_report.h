#pragma once
// What the level bot makes of its plays: per level the median and spread of the caught share,
// the pass and three-star rates and the game time; per band of each mode the same rates
// summed up; the table as Markdown.

#include <string>
#include <vector>

#include "core/game_types.h"
#include "levelbot/level_run.h"

namespace levelbot {

struct LevelRow {
  Mode mode = Mode::NORMAL;
  LevelType band = LevelType::EASY;
  int id = 0;
  int number = 0;
  int totalBalls = 0;
  std::string about;
  std::vector<RunResult> runs;
};

struct LevelStats {
  float medianShare = 0, lowShare = 0, highShare = 0;
  /// Shares of the runs that passed (one star or more) and that earned three stars, 0..1.
  float passRate = 0, threeStarRate = 0;
  double medianSeconds = 0;
  int stuckRuns = 0;
  /// Runs that could not be played or did not finish (stuck runs included).
  int brokenRuns = 0;
  /// Balls that reached the bucket and fell out again, over all runs.
  int fellOut = 0;
};

struct BandStats {
  Mode mode = Mode::NORMAL;
  LevelType band = LevelType::EASY;
  int levels = 0;
  float passRate = 0, threeStarRate = 0, lowestPassRate = 1, medianShare = 0;
};

/// The median of the values (the mean of the middle two for an even count); 0 for none.
float Median(std::vector<float> values);
LevelStats Summarise(const LevelRow& row);
/// One entry per mode and band present in the rows, in mode then band order.
std::vector<BandStats> SummariseBands(const std::vector<LevelRow>& rows);

/// The table of every level, then the table of the bands, as Markdown.
std::string MarkdownReport(const std::vector<LevelRow>& rows, int seeds);
/// One line per broken or stuck run, for the terminal; empty when there is none.
std::string Problems(const std::vector<LevelRow>& rows);

}  // namespace levelbot
