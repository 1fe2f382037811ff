// The play field's depth, drawn over a band's colour: the middle keeps the band's colour, the
// top is lighter, the bottom and the sides' lower half darker, the bottom corners darkest, never
// below 0.85 of the band's colour; and no step shows (neighbouring pixels a shade apart at most).

#include "gameplay/field_backdrop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/render_system.h"

namespace {

struct Rgb {
  int r, g, b;
};

class FieldBackdropTest : public ::testing::TestWithParam<engine::Color> {
 protected:
  std::vector<Rgb> Draw(int w, int h) {
    auto graphics = engine::Graphics::Offscreen(w, h);
    EXPECT_TRUE(graphics);
    engine::Engine eng(engine::EngineOptions{true, engine::ScreenInfo{w, h, 0}});
    eng.InstallGraphics(*graphics);
    auto& cameraObject = eng.scenes().CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.Add<engine::Camera>();
    camera.SetOrthographicSize(5);
    camera.SetBackgroundColor(GetParam());
    eng.scenes().CreateObject("FieldBackdrop").Add<gameplay::FieldBackdrop>();
    eng.render()->Render();
    std::vector<uint32_t> raw(static_cast<size_t>(w) * h);
    SDL_RenderReadPixels(graphics->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, raw.data(), w * 4);
    std::vector<Rgb> out;
    for (uint32_t p : raw)
      out.push_back({static_cast<int>(p & 255), static_cast<int>((p >> 8) & 255),
                     static_cast<int>((p >> 16) & 255)});
    return out;
  }
};

TEST_P(FieldBackdropTest, TheBandsColourWithLightAboveAndAVignetteWithoutSteps) {
  constexpr int w = 540, h = 960;
  const std::vector<Rgb> px = Draw(w, h);
  auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * w + x]; };
  auto sum = [](Rgb c) { return c.r + c.g + c.b; };
  const engine::Color band = GetParam();
  const Rgb plain{static_cast<int>(band.r * 255 + 0.5f), static_cast<int>(band.g * 255 + 0.5f),
                  static_cast<int>(band.b * 255 + 0.5f)};
  const Rgb middle = at(w / 2, h * 2 / 5);
  EXPECT_EQ(sum(middle), sum(plain)) << "the middle of the field is the band's own colour";
  EXPECT_GT(sum(at(w / 2, 1)), sum(middle)) << "lighter at the top";
  EXPECT_LT(sum(at(w / 2, h - 2)), sum(middle)) << "darker at the bottom";
  EXPECT_LT(sum(at(1, h * 3 / 4)), sum(at(w / 2, h * 3 / 4))) << "darker at the sides, below";
  EXPECT_LT(sum(at(1, h - 2)), sum(at(w / 2, h - 2))) << "darkest in the corners";
  for (const Rgb c : px) {
    ASSERT_GE(c.g, static_cast<int>(plain.g * 0.85f) - 1) << "never below 0.85 of the band";
    ASSERT_GE(c.r, static_cast<int>(plain.r * 0.85f) - 1);
  }
  auto close = [](Rgb a, Rgb b) {
    // Where two of the shading's steps meet, two shades; a step of a few shades would show.
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
  };
  for (int y = 1; y < h; ++y)
    for (int x : {0, 7, w / 2, w - 1}) ASSERT_TRUE(close(at(x, y), at(x, y - 1))) << x << "," << y;
  for (int y : {0, h / 2, h - 1})
    for (int x = 1; x < w; ++x) ASSERT_TRUE(close(at(x, y), at(x - 1, y))) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Bands, FieldBackdropTest,
                         ::testing::Values(engine::Color{0.30f, 0.69f, 0.31f, 1},
                                           engine::Color{0.13f, 0.59f, 0.95f, 1},
                                           engine::Color{0.91f, 0.12f, 0.39f, 1}));

}  // namespace
