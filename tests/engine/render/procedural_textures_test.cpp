#include "engine/render/procedural_textures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/threads.h"
#include "engine/render/graphics.h"

using namespace engine;

namespace {

// The engine's own pictures, drawn without a surface.
const ProceduralTextures& Pictures() {
  static const ProceduralTextures pictures(nullptr);
  return pictures;
}

TEST(ProceduralTextures, EveryPictureHasInkAndShapesHaveClearCorners) {
  for (const std::string& name : Pictures().Names()) {
    SCOPED_TRACE(name);
    auto image = Pictures().Generate(name);
    ASSERT_GT(image.width, 0);
    ASSERT_EQ(image.rgba.size(), static_cast<size_t>(image.width * image.height * 4));
    float maxAlpha = 0;
    for (size_t i = 3; i < image.rgba.size(); i += 4)
      maxAlpha = std::max(maxAlpha, image.rgba[i] / 255.0f);
    EXPECT_EQ(maxAlpha, 1.0f);
  }
  for (const char* name : {"circle", "ring", "star", "glow", "arrow"}) {
    auto image = Pictures().Generate(name);
    EXPECT_EQ(image.At(0, 0).a, 0) << name;
    EXPECT_EQ(image.At(image.width - 1, image.height - 1).a, 0) << name;
  }
}

// Drawn with their calm, the pictures are byte for byte what 16 samples at every pixel draw.
TEST(ProceduralTextures, DrawingByCalmChangesNoByte) {
  for (const std::string& name : Pictures().Names()) {
    SCOPED_TRACE(name);
    const auto fast = Pictures().Generate(name), slow = Pictures().GenerateBySamples(name);
    ASSERT_EQ(fast.width, slow.width);
    ASSERT_EQ(fast.height, slow.height);
    EXPECT_TRUE(fast.rgba == slow.rgba);
  }
}

// A calm that claims too much shows: the picture drawn by it differs from the sampled one. A
// registered picture's texture and its Generate are the same picture.
TEST(ProceduralTextures, ACalmIsTrustedAndGenerateMatchesBySamplesOnlyWhenItIsTrue) {
  ProceduralTextures textures(nullptr);
  auto disc = [](float x, float y) {
    const float dx = x - 20, dy = y - 20;
    return dx * dx + dy * dy < 15 * 15 ? ProceduralTextures::Sample{1, 1}
                                       : ProceduralTextures::Sample{1, 0};
  };
  auto trueCalm = [](float x, float y) {
    return std::abs(std::sqrt((x - 20) * (x - 20) + (y - 20) * (y - 20)) - 15);
  };
  auto boastfulCalm = [&](float x, float y) { return trueCalm(x, y) + 3; };
  textures.Register("true", 40, 40, disc, trueCalm);
  textures.Register("boastful", 40, 40, disc, boastfulCalm);
  EXPECT_TRUE(textures.Generate("true").rgba == textures.GenerateBySamples("true").rgba);
  EXPECT_FALSE(textures.Generate("boastful").rgba == textures.GenerateBySamples("boastful").rgba);
  // Edge pixels are partly covered: the sampled picture is smooth, not a cut-out.
  const auto image = textures.Generate("true");
  int partial = 0;
  for (size_t i = 3; i < image.rgba.size(); i += 4)
    partial += image.rgba[i] > 0 && image.rgba[i] < 255;
  EXPECT_GT(partial, 40);
}

TEST(ProceduralTextures, ShapesLookAsNamed) {
  auto disc = Pictures().Generate("circle");
  EXPECT_GT(disc.At(46, 44).r, disc.At(90, 90).r);  // lit from the upper left
  auto ring = Pictures().Generate("ring");
  EXPECT_EQ(ring.At(64, 64).a, 0);
  EXPECT_EQ(ring.At(64, 8).a, 1);
  auto box = Pictures().Generate("rounded_box");
  EXPECT_EQ(box.At(1, 1).a, 0);  // rounded corners
  EXPECT_EQ(box.At(64, 2).a, 1);
  EXPECT_LT(box.At(64, 4).r, box.At(64, 64).r);  // a darker edge
  auto chevrons = Pictures().Generate("chevrons");
  EXPECT_EQ(chevrons.At(100, 64).a, 1);  // the point looks right
  EXPECT_EQ(chevrons.At(30, 64).a, 0);   // the notch behind it
  auto glow = Pictures().Generate("glow");
  EXPECT_GT(glow.At(32, 32).a, 0.95f);
  EXPECT_LT(glow.At(32, 56).a, glow.At(32, 40).a);
}

TEST(ProceduralTextures, TilingPicturesMeetThemselvesAtTheEdges) {
  // Hatching runs along the diagonal: each pixel equals its up-right neighbour, also across
  // the edges where the next tile begins.
  auto hatch = Pictures().Generate("hatch");
  int w = hatch.width, h = hatch.height;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      ASSERT_EQ(hatch.At(x, y).a, hatch.At((x + 1) % w, (y + h - 1) % h).a) << x << "," << y;
  // Stripes: an opaque half then a clear half, so tiles join into an even dash.
  auto stripes = Pictures().Generate("stripes");
  for (int x = 0; x < stripes.width; ++x)
    EXPECT_EQ(stripes.At(x, 10).a, x < stripes.width / 2 ? 1.0f : 0.0f) << x;
}

TEST(ProceduralTextures, UnknownNamesAndMissingFilesAreLoggedAndAnswerNothing) {
  auto graphics = Graphics::Offscreen(8, 8);
  ProceduralTextures textures(graphics.get());
  EXPECT_TRUE(textures.Generate("nope").rgba.empty());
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

TEST(ProceduralTextures, TheEngineNamesOnlyGeneralShapes) {
  std::vector<std::string> names = Pictures().Names();
  EXPECT_EQ(names.front(), "white");
  for (const char* gameName : {"coin", "cup", "ball_rim", "coin_shine", "bricks", "rubber_wall"})
    EXPECT_EQ(std::find(names.begin(), names.end(), gameName), names.end()) << gameName;
}

TEST(ProceduralTextures, RegisteredPicturesDrawCacheAndReplaceByName) {
  auto graphics = Graphics::Offscreen(8, 8);
  ProceduralTextures textures(graphics.get());
  auto leftHalf = [](float x, float) {
    return x < 16 ? ProceduralTextures::Sample{1, 1} : ProceduralTextures::Sample{1, 0};
  };
  textures.Register("badge", 32, 16, leftHalf);
  EXPECT_EQ(textures.Names().back(), "badge");
  auto image = textures.Generate("badge");
  ASSERT_EQ(image.width, 32);
  ASSERT_EQ(image.height, 16);
  EXPECT_EQ(image.At(2, 8).a, 1);
  EXPECT_EQ(image.At(30, 8).a, 0);
  auto first = textures.Get("badge");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width(), 32);
  EXPECT_FLOAT_EQ(textures.MakeSprite("badge").size().x, 1);  // one unit wide by default
  EXPECT_FLOAT_EQ(textures.MakeSprite("badge").size().y, 0.5f);

  // The same name again: one entry, a fresh texture drawn by the new shape.
  textures.Register("badge", 32, 16, [](float, float) { return ProceduralTextures::Sample{1, 1}; });
  auto names = textures.Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "badge"), 1);
  EXPECT_NE(textures.Get("badge"), first);
  EXPECT_EQ(textures.Generate("badge").At(30, 8).a, 1);
}

// A picture made on first use is drawn by neither its registration nor CreateAll, once by the
// first Get, and not again by later ones; one made at start is drawn at registration.
TEST(ProceduralTextures, APictureMadeOnFirstUseIsDrawnOnlyWhenFirstAskedFor) {
  auto graphics = Graphics::Offscreen(8, 8);
  ProceduralTextures textures(graphics.get());
  int lateCalls = 0, earlyCalls = 0;
  textures.Register(
      "late", 8, 8,
      [&](float, float) {
        ++lateCalls;
        return ProceduralTextures::Sample{1, 1};
      },
      ProceduralTextures::Making::OnFirstUse);
  textures.Register("early", 8, 8, [&](float, float) {
    ++earlyCalls;
    return ProceduralTextures::Sample{1, 1};
  });
  EXPECT_GT(earlyCalls, 0);
  textures.CreateAll();
  EXPECT_EQ(lateCalls, 0);
  std::shared_ptr<Texture> made = textures.Get("late");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->width(), 8);
  const int afterFirst = lateCalls;
  EXPECT_GT(afterFirst, 0);
  EXPECT_EQ(textures.Get("late"), made);
  EXPECT_EQ(lateCalls, afterFirst);
  // On another surface it is made again on use, not by the move.
  auto other = Graphics::Offscreen(8, 8);
  textures.SetGraphics(other.get());
  textures.CreateAll();
  EXPECT_EQ(lateCalls, afterFirst);
  EXPECT_NE(textures.Get("late"), nullptr);
  EXPECT_GT(lateCalls, afterFirst);
}

// Registered together, pictures made at start are drawn once, after the registrations (side by
// side on threads), and every one gets its texture; those made on first use still wait.
TEST(ProceduralTextures, PicturesRegisteredTogetherAreMadeOnceAfterTheRegistrations) {
  auto graphics = Graphics::Offscreen(8, 8);
  ProceduralTextures textures(graphics.get());
  constexpr int kPictures = 12;
  std::vector<std::atomic<int>> calls(kPictures + 1);
  textures.RegisterTogether([&] {
    for (int i = 0; i <= kPictures; ++i)
      textures.Register(
          "together" + std::to_string(i), 16 + i, 8,
          [&calls, i](float x, float) {
            ++calls[i];
            return ProceduralTextures::Sample{1, x < 8 ? 1.0f : 0.0f};
          },
          i == kPictures ? ProceduralTextures::Making::OnFirstUse
                         : ProceduralTextures::Making::AtStart);
    for (const auto& c : calls) EXPECT_EQ(c.load(), 0);
  });
  for (int i = 0; i < kPictures; ++i) {
    SCOPED_TRACE(i);
    const int drawn = calls[i].load();
    EXPECT_EQ(drawn, (16 + i) * 8 * 16);  // every sample of every pixel, once
    auto texture = textures.Get("together" + std::to_string(i));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 16 + i);
    EXPECT_EQ(calls[i].load(), drawn);  // not drawn again
  }
  EXPECT_EQ(calls[kPictures].load(), 0);
  ASSERT_NE(textures.Get("together" + std::to_string(kPictures)), nullptr);
  EXPECT_GT(calls[kPictures].load(), 0);
}

// A picture made after the start is drawn off the calling thread once the start's are made;
// its Get waits for it and gives the same picture. Textures that go away stop the drawing of
// pictures not begun.
TEST(ProceduralTextures, PicturesMadeAfterTheStartAreDrawnOffTheCallingThread) {
  auto graphics = Graphics::Offscreen(8, 8);
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<int> calls{0}, elsewhere{0};
  {
    ProceduralTextures textures(graphics.get());
    textures.RegisterTogether([&] {
      textures.Register(
          "later", 24, 8,
          [&](float x, float) {
            ++calls;
            if (std::this_thread::get_id() != caller) ++elsewhere;
            return ProceduralTextures::Sample{1, x < 12 ? 1.0f : 0.0f};
          },
          ProceduralTextures::Making::AfterStart);
    });
    auto texture = textures.Get("later");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 24);
    EXPECT_EQ(calls.load(), 24 * 8 * 16);
    if (kThreadsAvailable) {
      EXPECT_EQ(elsewhere.load(), calls.load());
    }
    EXPECT_EQ(textures.Get("later"), texture);
  }
  if (!kThreadsAvailable) return;
  // Pictures not begun when the textures go are never drawn. The pictures are registered
  // together, so one thread draws them in turn; the first one holds on its first sample until
  // the textures are on their way out, so the others are all still waiting then.
  constexpr int kSlowPictures = 40;
  std::atomic<int> begun{0};
  std::atomic<bool> leaving{false}, release{false};
  std::thread opener([&] {
    while (!leaving) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    release = true;
  });
  {
    ProceduralTextures textures(graphics.get());
    textures.RegisterTogether([&] {
      for (int i = 0; i < kSlowPictures; ++i)
        textures.Register(
            "slow" + std::to_string(i), 1, 1,
            [&](float, float) {
              if (++begun == 1)
                while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
              return ProceduralTextures::Sample{1, 1};
            },
            ProceduralTextures::Making::AfterStart);
    });
    while (begun == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    leaving = true;
  }
  opener.join();
  EXPECT_EQ(begun.load(), 16);  // the first picture's 16 samples, and no other picture
}

TEST(ProceduralTextures, ARegistrationWithoutNameSizeOrShapeIsRefused) {
  ProceduralTextures textures(nullptr);
  size_t before = textures.Names().size();
  auto solid = [](float, float) { return ProceduralTextures::Sample{1, 1}; };
  int errors = Log::GetCounts().error;
  textures.Register("", 8, 8, solid);
  textures.Register("flat", 8, 0, solid);
  textures.Register("narrow", -1, 8, solid);
  textures.Register("blank", 8, 8, nullptr);
  EXPECT_EQ(Log::GetCounts().error, errors + 4);
  EXPECT_EQ(textures.Names().size(), before);
  EXPECT_TRUE(textures.Generate("flat").rgba.empty());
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
