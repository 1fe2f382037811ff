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
  for (const char* name : {"circle", "coin", "ring", "star", "glow", "arrow"}) {
    auto image = ProceduralTextures::Generate(name);
    EXPECT_EQ(image.At(0, 0).a, 0) << name;
    EXPECT_EQ(image.At(image.width - 1, image.height - 1).a, 0) << name;
  }
}

TEST(ProceduralTextures, ShapesLookAsNamed) {
  auto ball = ProceduralTextures::Generate("circle");
  EXPECT_GT(ball.At(64, 2 + 2).r, ball.At(64, 64).r);  // the rim is lighter than the body
  auto coin = ProceduralTextures::Generate("coin");
  EXPECT_LT(coin.At(64, 6).r, coin.At(64, 64).r);  // the ring is darker than the face
  auto ring = ProceduralTextures::Generate("ring");
  EXPECT_EQ(ring.At(64, 64).a, 0);
  EXPECT_EQ(ring.At(64, 8).a, 1);
  auto cup = ProceduralTextures::Generate("cup");
  EXPECT_EQ(cup.At(64, 20).a, 0);   // open at the top
  EXPECT_EQ(cup.At(64, 116).a, 1);  // closed bottom
  EXPECT_EQ(cup.At(12, 40).a, 1);   // walls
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
