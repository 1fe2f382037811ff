#pragma once
// What the level bot makes of its plays: per level the median and spread of the caught share,
// the pass and three-star rates and the game time; per band of each mode the same rates
// summed up; the table as Markdown.

#include <optional>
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
  /// NORMAL mode: the same seeds played with the bucket left where the level puts it.
  std::vector<RunResult> stillRuns;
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
  /// Share of the still-bucket runs that passed; nullopt without such runs (REVERSE).
  std::optional<float> stillPassRate;
  /// Coins that reached the counter per play (mean), and the share of coin balls caught.
  float coinsPerPlay = 0, coinCatchShare = 0;
};

struct BandStats {
  Mode mode = Mode::NORMAL;
  LevelType band = LevelType::EASY;
  int levels = 0;
  float passRate = 0, threeStarRate = 0, lowestPassRate = 1, medianShare = 0;
  /// Highest still-bucket pass rate of the band's levels (NORMAL mode), nullopt without any.
  std::optional<float> highestStillPassRate;
  float coinsPerPlay = 0;
};

/// A look of the store that must be bought, for the economy table.
struct Look {
  std::string kind, name;
  float price = 0;
  /// For balls: the coin chance while it is in use; 0 for other looks.
  float coinChance = 0;
};

/// The median of the values (the mean of the middle two for an even count); 0 for none.
float Median(std::vector<float> values);
LevelStats Summarise(const LevelRow& row);
/// One entry per mode and band present in the rows, in mode then band order.
std::vector<BandStats> SummariseBands(const std::vector<LevelRow>& rows);

/// The table of every level, then the table of the bands, as Markdown.
std::string MarkdownReport(const std::vector<LevelRow>& rows, int seeds);
/// The coin income per band and the level by which each look can be bought: a player of the
/// bot's skill plays the levels in order, both modes in turn (NORMAL:1, REVERSE:1, NORMAL:2,
/// ...), each again until passed, and buys the cheapest look it can afford, putting a ball
/// look with a better coin chance to use at once. The bot played at `playedChance` (the coin
/// chance of the ball in use); other chances scale each level's coin balls.
std::string EconomyReport(const std::vector<LevelRow>& rows, float playedChance,
                          std::vector<Look> looks);

/// One line per broken or stuck run, for the terminal; empty when there is none.
std::string Problems(const std::vector<LevelRow>& rows);

}  // namespace levelbot
