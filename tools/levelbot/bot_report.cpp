/*
 * Turns the recorded runs of each level into statistics and returns them as text; nothing here
 * prints, and no state is kept between calls. Summarise reduces one row to its figures, and both
 * the band averages and the tables start from it, so a change to how a rate is counted belongs
 * there. The economy table also plays through the levels in order with a running coin balance.
 * Problems skips the statistics and reads the runs directly. Pass and star rates are fractions
 * from 0 to 1, while caught shares are printed as percentages without scaling.
 */
#include "levelbot/bot_report.h"

#include <fmt/format.h>

#include <algorithm>

namespace levelbot {

// Takes its own copy, so sorting leaves the caller's order alone. {40, 10, 30, 20} sorts to 10,
// 20, 30, 40 and gives (20 + 30) / 2 = 25.
float Median(std::vector<float> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A broken run still puts its share, time and coins into the figures; it just can't count as
// passed or three-starred. The rates divide by all runs, so 3 passes in 4 runs with one broken
// give 0.75.
LevelStats Summarise(const LevelRow& row) {
  LevelStats s;
  std::vector<float> shares, seconds;
  int passed = 0, three = 0;
  for (const RunResult& r : row.runs) {
    if (!r.stuck.empty()) ++s.stuckRuns;
    if (r.broken()) ++s.brokenRuns;
    s.fellOut += r.fellOut;
    shares.push_back(r.percentage);
    seconds.push_back(static_cast<float>(r.gameTime));
    if (!r.broken() && r.stars >= 1) ++passed;
    if (!r.broken() && r.stars >= 3) ++three;
  }
  // Left as nullopt without still runs, so the tables can show a dash instead of a pass rate of 0.
  if (!row.stillRuns.empty()) {
    int stillPassed = 0;
    for (const RunResult& r : row.stillRuns) stillPassed += !r.broken() && r.stars >= 1;
    s.stillPassRate = static_cast<float>(stillPassed) / static_cast<float>(row.stillRuns.size());
  }
  int coins = 0, coinBalls = 0;
  for (const RunResult& r : row.runs) {
    coins += r.coins;
    coinBalls += r.coinBalls;
  }
  // Pooled over all runs rather than averaged per run, so a run with many coin balls weighs more.
  // Without coin balls it stays 0, which avoids dividing by zero.
  if (coinBalls) s.coinCatchShare = static_cast<float>(coins) / static_cast<float>(coinBalls);
  // Everything below divides by the number of runs or dereferences the smallest and largest share,
  // so a row without runs must leave here with those figures at 0.
  if (row.runs.empty()) return s;
  s.coinsPerPlay = static_cast<float>(coins) / static_cast<float>(row.runs.size());
  s.medianShare = Median(shares);
  s.lowShare = *std::min_element(shares.begin(), shares.end());
  s.highShare = *std::max_element(shares.begin(), shares.end());
  const auto n = static_cast<float>(row.runs.size());
  s.passRate = static_cast<float>(passed) / n;
  s.threeStarRate = static_cast<float>(three) / n;
  s.medianSeconds = Median(seconds);
  return s;
}

// The rates are first summed in the band's own fields and divided once all its rows are in. Each
// level weighs the same however many runs it has.
std::vector<BandStats> SummariseBands(const std::vector<LevelRow>& rows) {
  std::vector<BandStats> out;
  for (Mode mode : {Mode::NORMAL, Mode::REVERSE})
    for (LevelType band : {LevelType::EASY, LevelType::NORMAL, LevelType::HARD}) {
      BandStats b;
      b.mode = mode;
      b.band = band;
      std::vector<float> shares;
      for (const LevelRow& row : rows) {
        if (row.mode != mode || row.band != band) continue;
        const LevelStats s = Summarise(row);
        ++b.levels;
        b.passRate += s.passRate;
        b.threeStarRate += s.threeStarRate;
        // Starts from the default of 1, the highest possible rate, so the first level always
        // replaces or equals it.
        b.lowestPassRate = std::min(b.lowestPassRate, s.passRate);
        if (s.stillPassRate)
          b.highestStillPassRate = std::max(b.highestStillPassRate.value_or(0), *s.stillPassRate);
        b.coinsPerPlay += s.coinsPerPlay;
        shares.push_back(s.medianShare);
      }
      // Bands without levels get no entry, which also keeps the divisions below from dividing by
      // zero.
      if (!b.levels) continue;
      b.passRate /= static_cast<float>(b.levels);
      b.threeStarRate /= static_cast<float>(b.levels);
      b.coinsPerPlay /= static_cast<float>(b.levels);
      // The median of the levels' medians, not of all their runs pooled.
      b.medianShare = Median(shares);
      out.push_back(b);
    }
  return out;
}

namespace {

// Expects a fraction: 0.75 becomes "75 %". Caught shares are already percentages and must not go
// through here.
std::string Percent(float share) { return fmt::format("{:.0f} %", share * 100); }

}  // namespace

// The seeds argument only words the introduction; the figures use the runs actually present in
// each row.
std::string MarkdownReport(const std::vector<LevelRow>& rows, int seeds) {
  std::string out = fmt::format(
      "Caught share: the median over {} seed{} and the lowest to highest; pass: runs with one "
      "star or more; game time: the median, seconds; stuck: runs with a ball neither caught nor "
      "lost; fell out: balls that reached the bucket and left it again, all runs together; still "
      "bucket: the share of the same seeds passed with the bucket never moved (NORMAL mode); "
      "coins: the coins caught per play, with the ball the game starts with.\n\n",
      seeds, seeds == 1 ? "" : "s");
  out +=
      "| level | band | no. | balls | idea | caught (median) | spread | pass | 3 stars | time | "
      "stuck | fell out | still bucket | coins |\n"
      "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (const LevelRow& row : rows) {
    const LevelStats s = Summarise(row);
    out += fmt::format(
        "| {}:{} | {} | {} | {} | {} | {:.0f} % | {:.0f}–{:.0f} | {} | {} | {:.0f} | {} | {} | {} "
        "| {:.1f} |\n",
        ModeName(row.mode), row.id, LevelTypeName(row.band), row.number, row.totalBalls, row.about,
        s.medianShare, s.lowShare, s.highShare, Percent(s.passRate), Percent(s.threeStarRate),
        s.medianSeconds, s.stuckRuns ? fmt::format("**{}**", s.stuckRuns) : "0", s.fellOut,
        s.stillPassRate ? Percent(*s.stillPassRate) : "–", s.coinsPerPlay);
  }
  out +=
      "\n| mode | band | levels | pass (mean) | pass (lowest) | 3 stars (mean) | caught (median) "
      "| still bucket (highest) | coins per play |\n|---|---|---|---|---|---|---|---|---|\n";
  for (const BandStats& b : SummariseBands(rows))
    out += fmt::format("| {} | {} | {} | {} | {} | {} | {:.0f} % | {} | {:.1f} |\n",
                       ModeName(b.mode), LevelTypeName(b.band), b.levels, Percent(b.passRate),
                       Percent(b.lowestPassRate), Percent(b.threeStarRate), b.medianShare,
                       b.highestStillPassRate ? Percent(*b.highestStillPassRate) : "–",
                       b.coinsPerPlay);
  int fellOut = 0;
  for (const LevelRow& row : rows) fellOut += Summarise(row).fellOut;
  out += fmt::format("\nBalls that reached the bucket and fell out of it again, in all runs: {}.\n",
                     fellOut);
  return out;
}

namespace {

/// The share of releases that are coin balls at a coin chance, as the level controller draws
/// them: a uniform number from 1 to 101 at or below the chance.
float CoinShare(float chance) { return std::clamp((chance - 1) / 100, 0.0f, 0.95f); }

}  // namespace

std::string EconomyReport(const std::vector<LevelRow>& rows, float playedChance,
                          std::vector<Look> looks) {
  std::string out = fmt::format(
      "## Coins\n\nCoins per play and per level passed (a level is played again until it is "
      "passed, 1 / pass rate plays), with the ball the game starts with (coin chance {:.0f}).\n\n"
      "| mode | band | coins per play | coins per level passed |\n|---|---|---|---|\n",
      playedChance);
  for (Mode mode : {Mode::NORMAL, Mode::REVERSE})
    for (LevelType band : {LevelType::EASY, LevelType::NORMAL, LevelType::HARD}) {
      float perPlay = 0, perLevel = 0;
      int levels = 0;
      for (const LevelRow& row : rows) {
        if (row.mode != mode || row.band != band) continue;
        const LevelStats s = Summarise(row);
        perPlay += s.coinsPerPlay;
        // A pass rate of p means 1 / p plays on average: 3 coins per play at 0.5 make 6 per level
        // passed. The floor of 0.1 caps this at 10 plays, so a level never passed doesn't divide
        // by zero.
        perLevel += s.coinsPerPlay / std::max(s.passRate, 0.1f);
        ++levels;
      }
      if (levels)
        out += fmt::format("| {} | {} | {:.1f} | {:.1f} |\n", ModeName(mode), LevelTypeName(band),
                           perPlay / static_cast<float>(levels),
                           perLevel / static_cast<float>(levels));
    }

  // The levels in the order the player meets them: both modes in turn, by id.
  std::vector<const LevelRow*> order;
  // Ids on the outside and modes inside give the alternating order. Only ids from 1 to 1000 enter
  // it, and the pointers refer into rows, which must stay unchanged while they are used.
  for (int id = 1; id <= 1000; ++id)
    for (Mode mode : {Mode::NORMAL, Mode::REVERSE})
      for (const LevelRow& row : rows)
        if (row.mode == mode && row.id == id) order.push_back(&row);
  // The purchase loop relies on ascending prices; looks of equal price keep the order they were
  // passed in.
  std::stable_sort(looks.begin(), looks.end(),
                   [](const Look& a, const Look& b) { return a.price < b.price; });
  std::vector<std::string> boughtAt(looks.size());
  std::vector<bool> bought(looks.size(), false);
  float balance = 0, chance = playedChance;
  int played = 0;
  for (const LevelRow* row : order) {
    const LevelStats s = Summarise(*row);
    // Coin balls scale with share / (1 - share): they come on top of the level's own balls.
    const float playedShare = CoinShare(playedChance), share = CoinShare(chance);
    // With a played chance of 11 and a current one of 21 the shares are 0.1 and 0.2, so the scale
    // is 0.25 / 0.111 = 2.25. A played share of 0 offers nothing to scale and gives no income.
    const float scale =
        playedShare > 0 ? (share / (1 - share)) / (playedShare / (1 - playedShare)) : 0;
    balance += s.coinsPerPlay * scale / std::max(s.passRate, 0.1f);
    ++played;
    // Several looks can be bought after one level: a balance of 250 pays for prices 100 and 120
    // and carries 30 on.
    for (size_t i = 0; i < looks.size(); ++i) {
      if (bought[i] || balance < looks[i].price) continue;
      // Cheapest first: a look waits for every cheaper one.
      bool cheaperLeft = false;
      for (size_t j = 0; j < i; ++j) cheaperLeft |= !bought[j];
      if (cheaperLeft) break;
      balance -= looks[i].price;
      bought[i] = true;
      // A look with a lower chance, or 0 for one that isn't a ball, changes nothing. The new
      // chance counts from the next level, as this one's coins are already added.
      chance = std::max(chance, looks[i].coinChance);
      boughtAt[i] = fmt::format("{} ({}:{})", played, ModeName(row->mode), row->id);
    }
  }
  out += fmt::format(
      "\nThe level by which each look can be bought: the player plays the {} levels in order, both "
      "modes in turn (NORMAL:1, REVERSE:1, NORMAL:2, ...), each again until it is passed, buys "
      "the cheapest look it can afford and puts a ball with a better coin chance to use at once "
      "(its coin balls scale the bot's coins by the chance).\n\n"
      "| look | kind | price | coin chance | bought after level |\n|---|---|---|---|---|\n",
      order.size());
  for (size_t i = 0; i < looks.size(); ++i)
    out += fmt::format("| {} | {} | {:.0f} | {} | {} |\n", looks[i].name, looks[i].kind,
                       looks[i].price,
                       looks[i].coinChance > 0 ? fmt::format("{:.0f}", looks[i].coinChance) : "–",
                       bought[i] ? boughtAt[i] : "**not within the levels**");
  return out;
}

// Writes a line for each stuck ball, so one run can fill several. Runs are numbered from 1.
std::string Problems(const std::vector<LevelRow>& rows) {
  std::string out;
  for (const LevelRow& row : rows)
    for (size_t i = 0; i < row.runs.size(); ++i) {
      const RunResult& r = row.runs[i];
      const std::string name = fmt::format("{}:{} (run {})", ModeName(row.mode), row.id, i + 1);
      if (!r.error.empty()) out += fmt::format("{}: cannot be played: {}\n", name, r.error);
      for (const StuckBall& b : r.stuck)
        out += fmt::format(
            "{}: STUCK: a ball released at {:.1f} s was neither caught nor lost {:.0f} s later, "
            "at ({:.2f}, {:.2f})\n",
            name, b.releasedAt, b.seconds, b.position.x, b.position.y);
      // A run that stops on a stuck ball is unfinished too, so this line is kept for runs with no
      // other explanation.
      if (r.error.empty() && r.stuck.empty() && !r.finished)
        out += fmt::format("{}: did not finish in {:.0f} s of game time\n", name, r.gameTime);
    }
  return out;
}

}  // namespace levelbot
