#include "setup/game_resources.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/graphics.h"
#include "engine/render/procedural_textures.h"
#include "setup/game_textures.h"

namespace content {
namespace {

class GameResourcesTest : public ::testing::Test {
 protected:
  std::unique_ptr<engine::Graphics> graphics = engine::Graphics::Offscreen(54, 96);
  engine::Engine eng;
};

TEST_F(GameResourcesTest, LayersTakeFixedIndicesAfterDefault) {
  RegisterGameResources(eng);
  engine::PhysicsLayers& layers = engine::Engine::Get().physics().layers();
  const char* expected[] = {"Default", kBallLayer, kCapLayer, kObstacleLayer, kDashLayer};
  ASSERT_EQ(layers.layerCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(layers.LayerName(i), expected[i]);
  RegisterGameResources(eng);
  EXPECT_EQ(layers.layerCount(), 5);
  EXPECT_EQ(layers.FindLayer(kDashLayer), 4);
}

TEST_F(GameResourcesTest, PicturesGoToTheInstalledRenderSystemWithClearCorners) {
  eng.InstallGraphics(*graphics);
  RegisterGameResources(eng);
  for (const char* name : {kCoinTexture, kBallRimTexture, kCoinShineTexture, kCupTexture,
                           kBricksTexture, kRubberWallTexture}) {
    SCOPED_TRACE(name);
    auto texture = eng.textures().Get(name);
    ASSERT_NE(texture, nullptr);
    auto image = eng.textures().Generate(name);
    EXPECT_EQ(texture->width(), image.width);
    EXPECT_EQ(image.At(0, 0).a, 0);
    EXPECT_EQ(image.At(image.width - 1, image.height - 1).a, 0);
  }
}

TEST(GamePictures, ShapesLookAsNamed) {
  engine::ProceduralTextures textures(nullptr);
  RegisterGameTextures(textures);
  // Over the ball's disc: a dark outline outside a light rim, clear in between but for the glint.
  auto rim = textures.Generate(kBallRimTexture);
  EXPECT_LT(rim.At(64, 3).r, 0.2f);
  EXPECT_GT(rim.At(64, 3).a, 0.8f);
  EXPECT_GT(rim.At(64, 10).r, 0.95f);
  EXPECT_GT(rim.At(64, 10).a, 0.9f);
  EXPECT_EQ(rim.At(80, 84).a, 0);
  EXPECT_GT(rim.At(45, 41).a, 0.8f);
  auto shine = textures.Generate(kCoinShineTexture);
  EXPECT_LT(shine.At(64, 3).r, 0.2f);
  EXPECT_EQ(shine.At(64, 10).a, 0);  // the coin's own ring shows
  EXPECT_GT(shine.At(44, 38).a, 0.8f);
  auto coin = textures.Generate(kCoinTexture);
  EXPECT_LT(coin.At(64, 6).r, coin.At(64, 64).r);  // the ring is darker than the face
  // The cup: its sides and floor where the bucket's colliders are (1/8 thick, centred 0.39
  // from the middle), open at the top.
  auto cup = textures.Generate(kCupTexture);
  EXPECT_EQ(cup.width * 2, cup.height * 3);
  auto cupAt = [&](float fx, float fy) {
    return cup.At(static_cast<int>(fx * cup.width), static_cast<int>(fy * cup.height)).a;
  };
  EXPECT_EQ(cupAt(0.5f, 0.15f), 0);         // open at the top
  EXPECT_EQ(cupAt(0.5f, 0.5f + 0.39f), 1);  // closed bottom
  EXPECT_EQ(cupAt(0.5f - 0.39f, 0.3f), 1);  // left side
  EXPECT_EQ(cupAt(0.5f + 0.39f, 0.3f), 1);  // right side
  EXPECT_EQ(cupAt(0.5f - 0.30f, 0.3f), 0);  // inside the U
  // Walls: solid from side to side along their length, rounded at the ends.
  for (const char* name : {kBricksTexture, kRubberWallTexture}) {
    auto wall = textures.Generate(name);
    EXPECT_EQ(wall.height, 40 * wall.width) << name;
    for (int x = 2; x < wall.width - 2; ++x) EXPECT_EQ(wall.At(x, wall.height / 2).a, 1) << name;
  }
}

// The game's pictures are drawn by their calms and pixel samplers; each is byte for byte the
// picture 16 samples of its shape at every pixel draw, the large ones made on first use too.
TEST(GamePictures, DrawingByCalmChangesNoByte) {
  engine::ProceduralTextures textures(nullptr);
  RegisterGameTextures(textures);
  for (const std::string& name : textures.Names()) {
    SCOPED_TRACE(name);
    const auto fast = textures.Generate(name), slow = textures.GenerateBySamples(name);
    ASSERT_EQ(fast.width, slow.width);
    ASSERT_EQ(fast.height, slow.height);
    size_t differing = 0;
    for (size_t i = 0; i < fast.rgba.size(); ++i) differing += fast.rgba[i] != slow.rgba[i];
    EXPECT_EQ(differing, 0u);
  }
}

TEST(GameScreen, AnUnknownScreenBecomesThePortraitDesignAndAHostsScreenStays) {
  struct Case {
    const char* name;
    engine::ScreenInfo host, expected;
  };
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
