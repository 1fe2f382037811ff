#include "engine/render/procedural_textures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/graphics.h"

using namespace engine;

namespace {

TEST(ProceduralTextures, EveryPictureHasInkAndShapesHaveClearCorners) {
  for (const std::string& name : ProceduralTextures::Names()) {
    SCOPED_TRACE(name);
    auto image = ProceduralTextures::Generate(name);
    ASSERT_GT(image.width, 0);
    ASSERT_EQ(image.rgba.size(), static_cast<size_t>(image.width * image.height * 4));
    float maxAlpha = 0;
    for (size_t i = 3; i < image.rgba.size(); i += 4)
      maxAlpha = std::max(maxAlpha, image.rgba[i] / 255.0f);
    EXPECT_EQ(maxAlpha, 1.0f);
  }
  for (const char* name : {"circle", "coin", "ring", "ball_rim", "coin_shine", "cup", "bricks",
                           "rubber_wall", "star", "glow", "arrow"}) {
    auto image = ProceduralTextures::Generate(name);
    EXPECT_EQ(image.At(0, 0).a, 0) << name;
    EXPECT_EQ(image.At(image.width - 1, image.height - 1).a, 0) << name;
  }
}

TEST(ProceduralTextures, ShapesLookAsNamed) {
  auto ball = ProceduralTextures::Generate("circle");
  EXPECT_GT(ball.At(46, 44).r, ball.At(90, 90).r);  // lit from the upper left
  // Over the body: a dark outline outside a light rim, clear in between but for the glint.
  auto rim = ProceduralTextures::Generate("ball_rim");
  EXPECT_LT(rim.At(64, 3).r, 0.2f);
  EXPECT_GT(rim.At(64, 3).a, 0.8f);
  EXPECT_GT(rim.At(64, 10).r, 0.95f);
  EXPECT_GT(rim.At(64, 10).a, 0.9f);
  EXPECT_EQ(rim.At(80, 84).a, 0);
  EXPECT_GT(rim.At(45, 41).a, 0.8f);
  auto shine = ProceduralTextures::Generate("coin_shine");
  EXPECT_LT(shine.At(64, 3).r, 0.2f);
  EXPECT_EQ(shine.At(64, 10).a, 0);  // the coin's own ring shows
  EXPECT_GT(shine.At(44, 38).a, 0.8f);
  auto coin = ProceduralTextures::Generate("coin");
  EXPECT_LT(coin.At(64, 6).r, coin.At(64, 64).r);  // the ring is darker than the face
  auto ring = ProceduralTextures::Generate("ring");
  EXPECT_EQ(ring.At(64, 64).a, 0);
  EXPECT_EQ(ring.At(64, 8).a, 1);
  // The cup: its sides and floor where the bucket's colliders are (1/8 thick, centred 0.39
  // from the middle), open at the top.
  auto cup = ProceduralTextures::Generate("cup");
  auto cupAt = [&](float fx, float fy) {
    return cup.At(static_cast<int>(fx * cup.width), static_cast<int>(fy * cup.height)).a;
  };
  EXPECT_EQ(cupAt(0.5f, 0.15f), 0);         // open at the top
  EXPECT_EQ(cupAt(0.5f, 0.5f + 0.39f), 1);  // closed bottom
  EXPECT_EQ(cupAt(0.5f - 0.39f, 0.3f), 1);  // left side
  EXPECT_EQ(cupAt(0.5f + 0.39f, 0.3f), 1);  // right side
  EXPECT_EQ(cupAt(0.5f - 0.30f, 0.3f), 0);  // inside the U
  // Walls: solid from side to side along their length, rounded at the ends.
  for (const char* name : {"bricks", "rubber_wall"}) {
    auto wall = ProceduralTextures::Generate(name);
    EXPECT_EQ(wall.height, 40 * wall.width) << name;
    for (int x = 2; x < wall.width - 2; ++x) EXPECT_EQ(wall.At(x, wall.height / 2).a, 1) << name;
  }
  auto chevrons = ProceduralTextures::Generate("chevrons");
  EXPECT_EQ(chevrons.At(100, 64).a, 1);  // the point looks right
  EXPECT_EQ(chevrons.At(30, 64).a, 0);   // the notch behind it
  auto glow = ProceduralTextures::Generate("glow");
  EXPECT_GT(glow.At(32, 32).a, 0.95f);
  EXPECT_LT(glow.At(32, 56).a, glow.At(32, 40).a);
}

TEST(ProceduralTextures, TilingPicturesMeetThemselvesAtTheEdges) {
  // Hatching runs along the diagonal: each pixel equals its up-right neighbour, also across
  // the edges where the next tile begins.
  auto hatch = ProceduralTextures::Generate("hatch");
  int w = hatch.width, h = hatch.height;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      ASSERT_EQ(hatch.At(x, y).a, hatch.At((x + 1) % w, (y + h - 1) % h).a) << x << "," << y;
  // Stripes: an opaque half then a clear half, so tiles join into an even dash.
  auto stripes = ProceduralTextures::Generate("stripes");
  for (int x = 0; x < stripes.width; ++x)
    EXPECT_EQ(stripes.At(x, 10).a, x < stripes.width / 2 ? 1.0f : 0.0f) << x;
}

TEST(ProceduralTextures, UnknownNamesAndMissingFilesAreLoggedAndAnswerNothing) {
  auto graphics = Graphics::Offscreen(8, 8);
  ProceduralTextures textures(graphics.get());
  EXPECT_TRUE(ProceduralTextures::Generate("nope").rgba.empty());
  int warnings = Log::GetCounts().warning, errors = Log::GetCounts().error;
  EXPECT_EQ(textures.Get("nope"), nullptr);
  EXPECT_EQ(Log::GetCounts().warning, warnings + 1);
  EXPECT_EQ(textures.LoadImage("/nonexistent/dir/ball.png"), nullptr);
  EXPECT_EQ(Log::GetCounts().error, errors + 1);
  auto a = textures.Get("star");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, textures.Get("star"));  // cached
  EXPECT_EQ(a->width(), 128);
}

TEST(ProceduralTextures, LoadsAPngFromAFile) {
  std::filesystem::path dir = std::filesystem::path(CATCHFALL_TEST_TMP) / "render_load";
  std::filesystem::create_directories(dir);
  auto graphics = Graphics::Offscreen(6, 4);
  graphics->Clear({1, 0, 0, 1});
  std::string why;
  std::string path = (dir / "red.png").string();
  ASSERT_EQ(graphics->SavePng(path).message(), "");
  ProceduralTextures textures(graphics.get());
  auto texture = textures.LoadImage(path);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 6);
  EXPECT_EQ(texture->height(), 4);
  EXPECT_EQ(textures.LoadImage(path), texture);
}

}  // namespace
