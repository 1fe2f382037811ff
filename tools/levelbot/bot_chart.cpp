/*
 * Draws one picture from the level rows: a curve of caught share per level on top, and bars of
 * pass and three-star rates per band below. WriteChart makes the canvas, finds the largest id and
 * the ids of each band, then paints from back to front: band columns, grid, axes, and last the
 * points and whiskers of each mode. DrawBands adds the lower panel to the same canvas before it is
 * saved. Both panels share the left and right margins, and each has its own Y that turns a value
 * into a pixel row.
 */
#include "levelbot/bot_chart.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "data/level_manager.h"
#include "drawing/canvas.h"

namespace levelbot {
namespace {

using drawing::Align;
using engine::Color;
using engine::Vec2;

constexpr int kWidth = 1600, kHeight = 900;
/// The second panel, under the curve: pass and three-star rates per band of each mode.
constexpr int kBandsHeight = 620;
// The lower plot runs from y = 1010 to 1390 on a canvas 900 + 620 = 1520 high, which leaves room
// for its title above and the band names and key below.
constexpr float kBandsTop = kHeight + 110, kBandsPlot = 380;
// The bottom margin has to hold the id labels, the axis title and the legend of the upper panel.
constexpr float kLeft = 130, kRight = 40, kTop = 100, kBottom = 130;
constexpr Color kPanel{0.97f, 0.97f, 0.99f, 1};
constexpr Color kInk{0.10f, 0.10f, 0.14f, 1};
constexpr Color kGrid{0.10f, 0.10f, 0.14f, 0.12f};

// The band's enum value is the index, so kBandColors must keep the order of LevelType.
Color BandColor(LevelType band) { return LevelManager::kBandColors[static_cast<size_t>(band)]; }

Color ModeColor(Mode mode) {
  return mode == Mode::NORMAL ? Color{0.09f, 0.11f, 0.20f, 1} : Color{0.96f, 0.55f, 0.05f, 1};
}

// In percent of caught share, the unit of the upper panel's Y; a band that is neither EASY nor
// NORMAL gets 50.
float PassMark(LevelType band) {
  return band == LevelType::EASY ? 65.f : band == LevelType::NORMAL ? 55.f : 50.f;
}

/// The pass rates a band is meant to have, percent.
std::pair<float, float> PassTarget(LevelType band) {
  return band == LevelType::EASY     ? std::pair{95.f, 100.f}
         : band == LevelType::NORMAL ? std::pair{75.f, 92.f}
                                     : std::pair{45.f, 80.f};
}

void DrawBands(drawing::Canvas& c, const std::vector<LevelRow>& rows) {
  const float plotW = kWidth - kLeft - kRight;
  // Takes a fraction from 0 to 1, unlike the Y in WriteChart, which takes percent.
  auto Y = [](float rate) { return kBandsTop + (1 - rate) * kBandsPlot; };
  c.Text("Pass and three-star rates per band (mean over the band's levels)",
         {kLeft, kBandsTop - 80}, 36, true, kInk);
  for (int rate = 0; rate <= 100; rate += 20) {
    const float y = Y(static_cast<float>(rate) / 100);
    c.Line({kLeft, y}, {kLeft + plotW, y}, 1, kGrid);
    c.Text(fmt::format("{}", rate), {kLeft - 14, y - 13}, 24, false, kInk, Align::Right);
  }
  const std::vector<BandStats> bands = SummariseBands(rows);
  // Counting at least one band avoids a division by zero when there are none.
  const float slot = plotW / static_cast<float>(std::max<size_t>(bands.size(), 1));
  for (size_t i = 0; i < bands.size(); ++i) {
    const BandStats& b = bands[i];
    const float x = kLeft + slot * static_cast<float>(i);
    const float bar = slot * 0.3f;
    // The target is in percent and Y wants a fraction, hence the division by 100. For NORMAL, 75
    // to 92 gives a shade from y = 1040.4 down to 1105.
    const auto [low, high] = PassTarget(b.band);
    // The pass rate the band is meant to have, behind its bar.
    c.Fill({x + slot * 0.12f, Y(high / 100), bar + slot * 0.06f, Y(low / 100) - Y(high / 100)},
           BandColor(b.band).WithAlpha(0.22f));
    // Within a slot the bars cover 0.15 to 0.45 and 0.55 to 0.85, so the pair sits centred over
    // the band's name.
    const float passX = x + slot * 0.15f, starX = passX + bar + slot * 0.1f;
    c.Fill({passX, Y(b.passRate), bar, Y(0) - Y(b.passRate)}, BandColor(b.band));
    c.Fill({starX, Y(b.threeStarRate), bar, Y(0) - Y(b.threeStarRate)},
           BandColor(b.band).WithAlpha(0.45f));
    c.Text(fmt::format("{:.0f}", b.passRate * 100), {passX + bar / 2, Y(b.passRate) - 30}, 22, true,
           kInk, Align::Centre);
    c.Text(fmt::format("{:.0f}", b.threeStarRate * 100), {starX + bar / 2, Y(b.threeStarRate) - 30},
           22, false, kInk, Align::Centre);
    c.Text(ModeName(b.mode) + " " + LevelTypeName(b.band), {x + slot / 2, Y(0) + 12}, 22, true,
           kInk, Align::Centre);
    // Separates the modes; this gives a single divider only while the bands of one mode stand next
    // to each other in the list.
    if (i && b.mode != bands[i - 1].mode)
      c.Line({x, kBandsTop}, {x, Y(0)}, 3, kInk.WithAlpha(0.55f));
  }
  c.Line({kLeft, kBandsTop}, {kLeft, Y(0)}, 3, kInk);
  c.Line({kLeft, Y(0)}, {kLeft + plotW, Y(0)}, 3, kInk);
  c.VerticalText("runs (%)", {40, kBandsTop + kBandsPlot / 2}, 28, false, kInk);
  c.Text(
      "left bar: passed (one star or more); right bar: three stars; shade: the pass rate the "
      "band is meant to have",
      {kLeft, Y(0) + 56}, 22, false, kInk);
}

}  // namespace

engine::Status WriteChart(const std::vector<LevelRow>& rows, const std::string& path) {
  auto made = drawing::Canvas::Make(kWidth, kHeight + kBandsHeight);
  if (!made) return made.status();
  drawing::Canvas& c = **made;
  c.Clear(kPanel);
  // Starts at 1 so that X never divides by zero, even without rows.
  int maxId = 1;
  // The ids each band spans (from the mode with the most levels in it).
  std::map<LevelType, std::pair<int, int>> spans;
  // Both modes feed the same spans: ids 1 to 8 in one and 1 to 10 in the other give 1 to 10.
  for (const LevelRow& r : rows) {
    maxId = std::max(maxId, r.id);
    auto [it, fresh] = spans.try_emplace(r.band, r.id, r.id);
    it->second.first = std::min(it->second.first, r.id);
    it->second.second = std::max(it->second.second, r.id);
  }
  const float plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
  // Each id owns an equal column and sits in its middle: with 30 levels, id 1 lands at x = 153.8
  // and id 30.5 on the right edge.
  auto X = [&](float id) { return kLeft + (id - 0.5f) / static_cast<float>(maxId) * plotW; };
  auto Y = [&](float share) { return kTop + (1 - share / 100) * plotH; };

  c.Text("Difficulty curve: the level bot's caught share per level", {kLeft, 28}, 40, true, kInk);
  for (const auto& [band, span] : spans) {
    // Half an id is added on either side so that neighbouring bands meet: 1 to 10 and 11 to 20
    // share the edge X(10.5).
    const float x0 = X(static_cast<float>(span.first) - 0.5f);
    const float x1 = X(static_cast<float>(span.second) + 0.5f);
    c.Fill({x0, kTop, x1 - x0, plotH}, BandColor(band).WithAlpha(0.14f));
    c.Text(LevelTypeName(band), {(x0 + x1) / 2, kTop + plotH - 44}, 28, true, BandColor(band),
           Align::Centre);
    c.DashedLine({x0, Y(PassMark(band))}, {x1, Y(PassMark(band))}, 3, 12, BandColor(band));
    c.Text(fmt::format("pass mark {:.0f} %", PassMark(band)), {x0 + 10, Y(PassMark(band)) - 30}, 22,
           false, BandColor(band));
    if (span.first > 1) c.Line({x0, kTop}, {x0, kTop + plotH}, 3, kInk.WithAlpha(0.55f));
  }
  for (int share = 0; share <= 100; share += 10) {
    c.Line({kLeft, Y(static_cast<float>(share))}, {kLeft + plotW, Y(static_cast<float>(share))}, 1,
           kGrid);
    c.Text(fmt::format("{}", share), {kLeft - 14, Y(static_cast<float>(share)) - 13}, 24, false,
           kInk, Align::Right);
  }
  for (int id = 1; id <= maxId; ++id) {
    const float x = X(static_cast<float>(id));
    c.Line({x, kTop + plotH}, {x, kTop + plotH + 8}, 2, kInk);
    // Beyond 40 ids the labels would crowd, so only multiples of 5 are written; the ticks stay.
    if (maxId <= 40 || id % 5 == 0)
      c.Text(fmt::format("{}", id), {x, kTop + plotH + 14}, 22, false, kInk, Align::Centre);
  }
  c.Line({kLeft, kTop}, {kLeft, kTop + plotH}, 3, kInk);
  c.Line({kLeft, kTop + plotH}, {kLeft + plotW, kTop + plotH}, 3, kInk);
  c.Text("level id within its mode (numbers 1 to 10 within each band)",
         {kLeft + plotW / 2, kTop + plotH + 50}, 28, false, kInk, Align::Centre);
  c.VerticalText("caught share (%)", {40, kTop + plotH / 2}, 28, false, kInk);

  float legendX = kLeft;
  for (Mode mode : {Mode::NORMAL, Mode::REVERSE}) {
    std::vector<Vec2> points;
    for (const LevelRow& r : rows) {
      // A level without runs gets no point, and the line joins its neighbours directly.
      if (r.mode != mode || r.runs.empty()) continue;
      const LevelStats s = Summarise(r);
      // Shifts the modes apart by 0.24 of a column so that whiskers of the same id don't cover
      // each other.
      const float offset = mode == Mode::NORMAL ? -0.12f : 0.12f;
      const float x = X(static_cast<float>(r.id) + offset);
      c.Line({x, Y(s.lowShare)}, {x, Y(s.highShare)}, 2, ModeColor(mode).WithAlpha(0.45f));
      points.push_back({x, Y(s.medianShare)});
    }
    if (points.empty()) continue;
    // Points are joined in the order of the rows, so a mode's rows must come by rising id or the
    // line doubles back.
    for (size_t i = 1; i < points.size(); ++i) c.Line(points[i - 1], points[i], 4, ModeColor(mode));
    for (Vec2 p : points) c.Fill({p.x - 6, p.y - 6, 12, 12}, ModeColor(mode));
    c.Line({legendX, kHeight - 30}, {legendX + 50, kHeight - 30}, 5, ModeColor(mode));
    // Text draws the name and answers its width, which places the next entry 60 pixels after it.
    legendX += 62 +
               static_cast<float>(
                   c.Text(ModeName(mode) + " mode", {legendX + 62, kHeight - 44}, 24, true, kInk)) +
               60;
  }
  c.Text("points: the median over the seeds; whiskers: the lowest to the highest",
         {kLeft + plotW, kHeight - 44}, 22, false, kInk, Align::Right);
  DrawBands(c, rows);
  return c.SavePng(path);
}

}  // namespace levelbot
