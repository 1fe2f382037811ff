#include "setup/ball_templates.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/game_manager.h"
#include "core/game_types.h"
#include "data/item.h"
#include "data/item_look.h"
#include "data/store_controller.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/render_system.h"
#include "engine/render/render_view.h"
#include "game_fixture.h"
#include "gameplay/ball.h"

namespace {

using engine::Color;

// Relative luminance of a display colour, and the contrast ratio of two luminances.
float Luminance(Color c) {
  auto linear = [](float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
float Contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

struct Band {
  LevelType type;
  Color color;
};
const Band kBands[] = {{LevelType::EASY, {0.30f, 0.69f, 0.31f, 1}},
                       {LevelType::NORMAL, {0.13f, 0.59f, 0.95f, 1}},
                       {LevelType::HARD, {0.91f, 0.12f, 0.39f, 1}}};

// The game on a 540x960 surface, so balls are drawn as a player sees them.
class BallLookTest : public GameFixture {
 protected:
  void BeforeStart() override {
    graphics = engine::Graphics::Offscreen(540, 960);
    ASSERT_TRUE(graphics);
    eng.InstallGraphics(*graphics);
  }

  // Draws one ball at the centre of the screen over the band and answers the row of pixels
  // from well outside its left edge to its centre, its radius in pixels and how far the first
  // pixel's left side lies from the centre (pixel i's centre is `reach - i - 0.5` from it).
  std::vector<Color> RowThroughBall(const char* templateName, const ItemLook* look, Band band,
                                    float& radius, float& reach) {
    engine::SceneObject* ball = eng.templates().Instantiate(eng.scenes(), templateName);
    EXPECT_NE(ball, nullptr);
    if (!ball) return {};
    ball->transform().SetPosition({0, 0, 0});
    if (look) ball->Get<Ball>()->SetBallProperty(*look, band.type);
    engine::Camera* camera = engine::Scenes().mainCamera();
    EXPECT_NE(camera, nullptr);
    if (!camera) return {};
    camera->SetBackgroundColor(band.color);
    // In play, as the player sees it: the menus' dimmer is off.
    if (engine::SceneObject* dimmer = eng.scenes().FindObject("PlayFieldDimmer"))
      dimmer->SetActive(false);
    eng.render()->Render();
    engine::RenderView view(camera->ScreenToWorldRect(), graphics->width(), graphics->height());
    engine::Vec2 centre = view.ToPixels({0, 0});
    radius = ball->transform().lossyScale().x * Ball::kBaseDiameter / 2 * view.pixelsPerUnitX();
    const int y = static_cast<int>(centre.y);
    const int from = static_cast<int>(centre.x - radius * 1.5f), to = static_cast<int>(centre.x);
    reach = centre.x - static_cast<float>(from);
    std::vector<uint32_t> pixels(static_cast<size_t>(to - from));
    SDL_Rect rect{from, y, to - from, 1};
    SDL_RenderReadPixels(graphics->renderer(), &rect, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                         (to - from) * 4);
    std::vector<Color> row;
    for (uint32_t p : pixels)
      row.push_back({(p & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, ((p >> 16) & 255) / 255.0f, 1});
    ball->SetActive(false);
    return row;
  }

  // Along the outer 30 % of the ball's radius there must be a light pixel and a dark one
  // that both stand out from the band: the rim and the outline around it.
  void ExpectReadsOnBand(const std::vector<Color>& row, float radius, float reach, Color band) {
    ASSERT_FALSE(row.empty());
    const float bandLum = Luminance(band);
    float lightest = 1, darkest = 1;
    for (size_t x = 0; x < row.size(); ++x) {
      const float fromCentre = reach - static_cast<float>(x) - 0.5f;
      if (fromCentre > radius + 0.5f || fromCentre < radius * 0.7f) continue;
      const float lum = Luminance(row[x]);
      if (lum > bandLum) lightest = std::max(lightest, Contrast(lum, bandLum));
      if (lum < bandLum) darkest = std::max(darkest, Contrast(lum, bandLum));
    }
    EXPECT_GE(lightest, 2.5f) << "a light rim";

    EXPECT_GE(darkest, 3.0f) << "a dark outline";
    const Color centre = row.back();
    EXPECT_GT(
        std::abs(centre.r - band.r) + std::abs(centre.g - band.g) + std::abs(centre.b - band.b),
        0.3f)
        << "the body differs from the band";
  }

  std::unique_ptr<engine::Graphics> graphics;
};

TEST_F(BallLookTest, EveryBallLookHasALightRimAndADarkOutlineOnEveryBand) {
  const auto& balls = GameManager::instance()->storeController->ballItems;
  ASSERT_FALSE(balls.empty());
  for (const ItemPtr& item : balls)
    for (const Band& band : kBands) {
      SCOPED_TRACE(item->itemName + " on band " + std::to_string(static_cast<int>(band.type)));
      float radius = 0, reach = 0;
      const ItemLook look = ItemLook::Resolve(item->icon);
      std::vector<Color> row = RowThroughBall(content::kBallTemplate, &look, band, radius, reach);
      ExpectReadsOnBand(row, radius, reach, band.color);
    }
}

// The coin keeps its own darker gold ring; it stands out by its gold and the outline.
TEST_F(BallLookTest, TheCoinBallStandsOutOnEveryBand) {
  for (const Band& band : kBands) {
    SCOPED_TRACE(static_cast<int>(band.type));
    float radius = 0, reach = 0;
    std::vector<Color> row = RowThroughBall(content::kCoinTemplate, nullptr, band, radius, reach);
    ASSERT_FALSE(row.empty());
    const float bandLum = Luminance(band.color);
    float darkest = 1, face = Luminance(row.back());
    for (size_t x = 0; x < row.size(); ++x) {
      const float fromCentre = reach - static_cast<float>(x) - 0.5f;
      if (fromCentre > radius + 0.5f || fromCentre < radius * 0.7f) continue;
      darkest = std::max(darkest, Contrast(std::min(Luminance(row[x]), bandLum), bandLum));
    }
    EXPECT_GE(darkest, 3.0f) << "a dark outline";
    EXPECT_GT(row.back().r, 0.85f) << "gold";
    EXPECT_GT(face, bandLum) << "the gold face is brighter than the band";
  }
}

}  // namespace
