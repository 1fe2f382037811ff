// How every ball look stands out, on drawn pixels: at least 3:1 between its edge and what is
// around it, in play on each band's field (middle and corners) and on its store tile, at the
// window's size and at the phone's reference size. And the measure itself: it tells a ball
// without an outline on a background of its own colour from one with an outline.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "common/tool_game.h"
#include "engine/render/graphics.h"
#include "looks/ball_contrast.h"

namespace {

using engine::Color;

// A picture of a disc over a background, with a ring round its edge (none when `ringWidth` is
// 0), centred at (cx, 48).
looks::Pixels Disc(Color back, Color face, Color ring, float radius, float ringWidth,
                   float cx = 48) {
  looks::Pixels p;
  p.width = p.height = 96;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const float d =
          std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - 48);
      p.colors.push_back(d > radius ? back : d > radius - ringWidth ? ring : face);
    }
  return p;
}

TEST(EdgeContrastTest, AnOutlineIsWhatMakesABallReadOnItsOwnColour) {
  const Color blue{0.13f, 0.59f, 0.95f, 1}, lightBlue{0.50f, 0.82f, 1.0f, 1};
  const Color nearBlack{0.05f, 0.05f, 0.05f, 1};
  struct Case {
    const char* name;
    Color back, face, ring;
    float ringWidth;
    bool reads;
  };
  const Case cases[] = {
      {"blue on blue", blue, blue, blue, 0, false},
      {"light blue on blue", blue, lightBlue, lightBlue, 0, false},
      {"light blue with a dark outline", blue, lightBlue, nearBlack, 3, true},
      {"an outline too thin to be drawn", blue, lightBlue, nearBlack, 0.3f, false},
  };
  for (const Case& c : cases) {
    const float figure =
        looks::EdgeContrast(Disc(c.back, c.face, c.ring, 30, c.ringWidth), {48, 48}, 30);
    EXPECT_EQ(figure >= 3, c.reads) << c.name << ": " << figure;
  }
  // A gap in the outline is found, wherever it is.
  looks::Pixels broken = Disc(blue, lightBlue, nearBlack, 30, 3);
  for (int y = 0; y < 48; ++y)
    for (int x = 60; x < 96; ++x) broken.colors[static_cast<size_t>(y) * 96 + x] = blue;
  EXPECT_LT(looks::EdgeContrast(broken, {48, 48}, 30), 3);
  // Sectors past the picture's edge are left out, not read as a fault.
  EXPECT_GE(looks::EdgeContrast(Disc(blue, lightBlue, nearBlack, 30, 3, 20), {20, 48}, 30), 3);
}

class BallContrastTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(BallContrastTest, EveryBallStandsOutOnEveryFieldAndOnItsTile) {
  const auto [width, height] = GetParam();
  auto graphics = engine::Graphics::Offscreen(width, height);
  ASSERT_TRUE(graphics);
  tools::ToolGame game("catchfall-contrast-test", "");
  ASSERT_EQ(game.Start(graphics.get()).message(), "");
  engine::Expected<std::vector<looks::Measure>> measured =
      looks::MeasureBalls(game.engine(), *graphics);
  ASSERT_TRUE(measured) << measured.message();
  std::set<std::string> backgrounds, balls;
  for (const looks::Measure& m : *measured) {
    backgrounds.insert(m.background);
    balls.insert(m.look);
    EXPECT_GE(m.contrast, 3.0f) << m.look << " on " << m.background;
  }
  EXPECT_EQ(backgrounds, (std::set<std::string>{"EASY", "NORMAL", "HARD", "store tile"}));
  EXPECT_GE(balls.size(), 9u) << "the eight looks of the store and the coin";
  game.engine().Quit();
}

INSTANTIATE_TEST_SUITE_P(Sizes, BallContrastTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" +
                                  std::to_string(info.param.second);
                         });

}  // namespace
