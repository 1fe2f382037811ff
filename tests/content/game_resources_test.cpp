/*
 * Checks what RegisterGameResources leaves in an engine: physics layers at fixed indices, pictures
 * the installed render system can look up and generate, and a usable screen size. The picture test
 * installs the render system before registering, so there is a place for the pictures to go. The
 * screen test builds a fresh engine per case, because registering may overwrite the screen it was
 * given.
 */
#include "content/game_resources.h"

#include <gtest/gtest.h>

#include "content/game_textures.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_layers.h"
#include "engine/render/graphics.h"
#include "engine/render/render_system.h"

namespace content {
namespace {

class GameResourcesTest : public ::testing::Test {
 protected:
  // Declared before the engine so that it is destroyed after it: the render system installed on
  // the engine is handed a reference to these graphics.
  std::unique_ptr<engine::Graphics> graphics = engine::Graphics::Offscreen(54, 96);
  engine::Engine eng;
};

TEST_F(GameResourcesTest, LayersTakeFixedIndicesAfterDefault) {
  RegisterGameResources(eng);
  engine::PhysicsLayers& layers = engine::Physics::Layers();
  const char* expected[] = {"Default", kBallLayer, kCapLayer, kObstacleLayer, kDashLayer};
  ASSERT_EQ(layers.layerCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(layers.LayerName(i), expected[i]);
  // A second registration must add no layers and leave the existing indices as they were.
  RegisterGameResources(eng);
  EXPECT_EQ(layers.layerCount(), 5);
  EXPECT_EQ(layers.FindLayer(kDashLayer), 4);
}

TEST_F(GameResourcesTest, PicturesGoToTheInstalledRenderSystem) {
  engine::RenderSystem& render = engine::RenderSystem::Install(eng, *graphics);
  RegisterGameResources(eng);
  for (const char* name : {kCoinTexture, kCupTexture}) {
    SCOPED_TRACE(name);
    auto texture = render.textures().Get(name);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 128);
  }
  auto coin = render.textures().Generate(kCoinTexture);
  EXPECT_EQ(coin.At(0, 0).a, 0);                   // round
  EXPECT_LT(coin.At(64, 6).r, coin.At(64, 64).r);  // the ring is darker than the face
  auto cup = render.textures().Generate(kCupTexture);
  EXPECT_EQ(cup.At(64, 20).a, 0);   // open at the top
  EXPECT_EQ(cup.At(64, 116).a, 1);  // closed bottom
  EXPECT_EQ(cup.At(12, 40).a, 1);   // walls
}

TEST(GameScreen, AnUnknownScreenBecomesThePortraitDesignAndAHostsScreenStays) {
  struct Case {
    const char* name;
    engine::ScreenInfo host, expected;
  };
  // A screen counts as known only when both sides are: 540x0 becomes the full design size, not 540
  // with a filled-in height. A known landscape screen is kept as it is.
  const Case cases[] = {
      {"no host", {}, {kDesignScreenWidth, kDesignScreenHeight, 0}},
      {"half width unknown", {540, 0, 0}, {kDesignScreenWidth, kDesignScreenHeight, 0}},
      {"window", {540, 960, 160}, {540, 960, 160}},
      {"landscape", {1920, 1080, 0}, {1920, 1080, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine eng;
    eng.screen() = c.host;
    RegisterGameResources(eng);
    EXPECT_EQ(eng.screen().width, c.expected.width);
    EXPECT_EQ(eng.screen().height, c.expected.height);
    EXPECT_FLOAT_EQ(eng.screen().dpi, c.expected.dpi);
  }
}

}  // namespace
}  // namespace content
