/*
 * Boils the runs of each level down to figures and writes them as text. Summarise reduces one
 * level's runs, SummariseBands combines those results per mode and band, and MarkdownReport prints
 * both as tables. Problems goes back to the raw runs instead, because it has to name the single
 * run that went wrong. Nothing is kept between calls, so the figures are worked out afresh from
 * the rows.
 */
#include "levelbot/bot_report.h"

#include <fmt/format.h>

#include <algorithm>

namespace levelbot {

// Sorts its own copy, so the caller's order stays. An even count averages the middle two: 40, 90,
// 50, 70 gives (50 + 70) / 2 = 60.
float Median(std::vector<float> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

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
    // Broken runs never pass but still count in the divisor below: of four runs with 3, 1, 0 and 3
    // stars, the last one broken, two pass (0.5) and one has three stars (0.25).
    if (!r.broken() && r.stars >= 1) ++passed;
    if (!r.broken() && r.stars >= 3) ++three;
  }
  // Without runs, min_element would return the end iterator and the rates would divide by zero.
  if (row.runs.empty()) return s;
  s.medianShare = Median(shares);
  s.lowShare = *std::min_element(shares.begin(), shares.end());
  s.highShare = *std::max_element(shares.begin(), shares.end());
  const auto n = static_cast<float>(row.runs.size());
  s.passRate = static_cast<float>(passed) / n;
  s.threeStarRate = static_cast<float>(three) / n;
  s.medianSeconds = Median(seconds);
  return s;
}

std::vector<BandStats> SummariseBands(const std::vector<LevelRow>& rows) {
  std::vector<BandStats> out;
  for (Mode mode : {Mode::NORMAL, Mode::REVERSE})
    for (LevelType band : {LevelType::EASY, LevelType::NORMAL, LevelType::HARD}) {
      BandStats b{mode, band};
      std::vector<float> shares;
      for (const LevelRow& row : rows) {
        if (row.mode != mode || row.band != band) continue;
        const LevelStats s = Summarise(row);
        ++b.levels;
        // Sums at first, turned into means after the loop; each level weighs the same however many
        // runs it has.
        b.passRate += s.passRate;
        b.threeStarRate += s.threeStarRate;
        b.lowestPassRate = std::min(b.lowestPassRate, s.passRate);
        shares.push_back(s.medianShare);
      }
      // Leaves out a mode and band without levels, which also keeps the divisions below from
      // dividing by zero.
      if (!b.levels) continue;
      b.passRate /= static_cast<float>(b.levels);
      b.threeStarRate /= static_cast<float>(b.levels);
      b.medianShare = Median(shares);
      out.push_back(b);
    }
  return out;
}

namespace {

// Takes a fraction, so 0.25 becomes 25 %; the caught shares are already on a 0 to 100 scale and
// are printed without it.
std::string Percent(float share) { return fmt::format("{:.0f} %", share * 100); }

}  // namespace

// The seeds argument only fills in the introduction; the rates rest on the runs each row holds.
std::string MarkdownReport(const std::vector<LevelRow>& rows, int seeds) {
  std::string out = fmt::format(
      "Caught share: the median over {} seed{} and the lowest to highest; pass: runs with one "
      "star or more; game time: the median, seconds; stuck: runs with a ball neither caught nor "
      "lost; fell out: balls that reached the bucket and left it again, all runs together.\n\n",
      seeds, seeds == 1 ? "" : "s");
  out +=
      "| level | band | no. | balls | idea | caught (median) | spread | pass | 3 stars | time | "
      "stuck | fell out |\n|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (const LevelRow& row : rows) {
    const LevelStats s = Summarise(row);
    out += fmt::format(
        "| {}:{} | {} | {} | {} | {} | {:.0f} % | {:.0f}–{:.0f} | {} | {} | {:.0f} | {} | {} |\n",
        ModeName(row.mode), row.id, LevelTypeName(row.band), row.number, row.totalBalls, row.about,
        s.medianShare, s.lowShare, s.highShare, Percent(s.passRate), Percent(s.threeStarRate),
        s.medianSeconds, s.stuckRuns ? fmt::format("**{}**", s.stuckRuns) : "0", s.fellOut);
  }
  out +=
      "\n| mode | band | levels | pass (mean) | pass (lowest) | 3 stars (mean) | caught (median) "
      "|\n|---|---|---|---|---|---|---|\n";
  for (const BandStats& b : SummariseBands(rows))
    out += fmt::format("| {} | {} | {} | {} | {} | {} | {:.0f} % |\n", ModeName(b.mode),
                       LevelTypeName(b.band), b.levels, Percent(b.passRate),
                       Percent(b.lowestPassRate), Percent(b.threeStarRate), b.medianShare);
  int fellOut = 0;
  for (const LevelRow& row : rows) fellOut += Summarise(row).fellOut;
  out += fmt::format("\nBalls that reached the bucket and fell out of it again, in all runs: {}.\n",
                     fellOut);
  return out;
}

// Empty when there is nothing to report. A run can give several lines, one for each stuck ball.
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
      // Reported only when neither an error nor a stuck ball already explains the unfinished run.
      if (r.error.empty() && r.stuck.empty() && !r.finished)
        out += fmt::format("{}: did not finish in {:.0f} s of game time\n", name, r.gameTime);
    }
  return out;
}

}  // namespace levelbot
