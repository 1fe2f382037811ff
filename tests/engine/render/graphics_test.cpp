#include "engine/render/graphics.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/io/temp_dir.h"

namespace {

using engine::Graphics;
using engine::Vec2;

// Reads one pixel of what was drawn as (r, g, b).
SDL_Color PixelAt(Graphics& g, int x, int y) {
  uint32_t pixel = 0;
  SDL_Rect r{x, y, 1, 1};
  SDL_RenderReadPixels(g.renderer(), &r, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
  auto* bytes = reinterpret_cast<uint8_t*>(&pixel);
  return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g = Graphics::Offscreen(100, 100);
    ASSERT_TRUE(g);
    // Red on the left half, green on the right half.
    std::vector<uint8_t> pixels;
    for (int x = 0; x < 64; ++x)
      for (uint8_t b : {x < 32 ? 255 : 0, x < 32 ? 0 : 255, 0, 255})
        pixels.push_back(static_cast<uint8_t>(b));
    texture = g->CreateTexture(64, 1, pixels);
    ASSERT_TRUE(texture);
    g->Clear(engine::Color::Black());
  }
  void Quad(float x0, float y0, float x1, float y1) {
    Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    g->DrawQuad(texture.get(), corners, engine::Color::White());
  }

  std::unique_ptr<Graphics> g;
  std::shared_ptr<engine::Texture> texture;
};

// Quads reaching far past the surface are clipped before drawing; what stays visible must be
// the same part of the texture as without clipping.
TEST_F(GraphicsTest, QuadHangingOffTheLeftShowsOnlyItsRightHalf) {
  Quad(-100, 0, 100, 100);  // the red half lies wholly off screen
  EXPECT_EQ(PixelAt(*g, 10, 50).g, 255);
  EXPECT_EQ(PixelAt(*g, 90, 50).g, 255);
  EXPECT_EQ(PixelAt(*g, 10, 50).r, 0);
}

// Clipping must not change what is seen: a mirrored quad three screens wide drawn through
// DrawQuad matches the same quad drawn unclipped as raw triangles, pixel for pixel.
TEST_F(GraphicsTest, ClippedMirroredQuadMatchesTheUnclippedDrawing) {
  Vec2 c[4] = {{250, -100}, {-150, -100}, {-150, 200}, {250, 200}};
  auto drawn = [&](bool clipped) {
    g->Clear(engine::Color::Black());
    if (clipped) {
      g->DrawQuad(texture.get(), c, engine::Color::White());
    } else {
      engine::Color w = engine::Color::White();
      g->DrawTriangles(texture.get(),
                       {{c[0], w, {0, 0}}, {c[1], w, {1, 0}}, {c[2], w, {1, 1}}, {c[3], w, {0, 1}}},
                       {0, 1, 2, 0, 2, 3});
    }
    std::vector<int> row;
    for (int x = 0; x < 100; x += 3) row.push_back(PixelAt(*g, x, 50).r);
    return row;
  };
  std::vector<int> unclipped = drawn(false);
  EXPECT_EQ(drawn(true), unclipped);
  EXPECT_NE(std::count(unclipped.begin(), unclipped.end(), 255), 0) << "red shows somewhere";
  EXPECT_NE(std::count(unclipped.begin(), unclipped.end(), 0), 0) << "green shows somewhere";
}

std::vector<uint32_t> AllPixels(Graphics& g) {
  std::vector<uint32_t> out(static_cast<size_t>(g.width()) * g.height());
  SDL_RenderReadPixels(g.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), g.width() * 4);
  return out;
}

int LargestChannelDifference(uint32_t a, uint32_t b) {
  int largest = 0;
  for (int shift = 0; shift < 32; shift += 8)
    largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 255) -
                                         static_cast<int>((b >> shift) & 255)));
  return largest;
}

// Quads of one colour are filled as rectangles rather than rasterised as triangles; what shows
// must not change: each case is drawn both ways over a striped backdrop, and every pixel of the
// surface must agree within one step per channel.
TEST_F(GraphicsTest, PlainQuadsFillTheSamePixelsAsTheirTriangles) {
  std::shared_ptr<engine::Texture> white = g->CreateTexture(4, 4, std::vector<uint8_t>(64, 255));
  std::vector<uint8_t> tealPixels;
  for (int i = 0; i < 4; ++i) tealPixels.insert(tealPixels.end(), {20, 200, 180, 230});
  std::shared_ptr<engine::Texture> teal = g->CreateTexture(2, 2, tealPixels);
  ASSERT_TRUE(white && white->plainColor());
  ASSERT_TRUE(teal && teal->plainColor());
  EXPECT_FALSE(texture->plainColor()) << "the red and green texture has two colours";

  const engine::Color dim{0, 0, 0, 0.55f}, tint{0.3f, 0.6f, 0.9f, 0.7f};
  struct Case {
    const char* what;
    const engine::Texture* texture;
    Vec2 from, to;                // corners as given to DrawQuad
    Vec2 clippedFrom, clippedTo;  // the same quad cut to the surface, for the triangles
    engine::Color color;
    engine::Rect clip;
  };
  const Case cases[] = {
      {"dimmer three screens wide",
       white.get(),
       {-100, -100},
       {200, 200},
       {0, 0},
       {100, 100},
       dim,
       {}},
      {"opaque backdrop, no texture",
       nullptr,
       {-20, -20},
       {120, 120},
       {0, 0},
       {100, 100},
       {0.09f, 0.11f, 0.20f, 1},
       {}},
      {"fractional edges, no texture",
       nullptr,
       {10.3f, 20.7f},
       {70.2f, 61.1f},
       {10.3f, 20.7f},
       {70.2f, 61.1f},
       tint,
       {}},
      {"fractional edges, plain tinted texture",
       teal.get(),
       {5.6f, 3.2f},
       {44.5f, 97.9f},
       {5.6f, 3.2f},
       {44.5f, 97.9f},
       tint,
       {}},
      {"inside a clip rectangle",
       white.get(),
       {-50, -50},
       {150, 150},
       {0, 0},
       {100, 100},
       tint,
       {30, 20, 40, 50}},
      {"mirrored corners",
       white.get(),
       {80.5f, 90.5f},
       {20.25f, 10.75f},
       {80.5f, 90.5f},
       {20.25f, 10.75f},
       tint,
       {}},
      {"a sliver under a pixel tall",
       white.get(),
       {10.6f, 40.27f},
       {90.7f, 41.17f},
       {10.6f, 40.27f},
       {90.7f, 41.17f},
       tint,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto drawn = [&](bool asQuad) {
      g->SetClip({});
      g->Clear(engine::Color::Black());
      for (int x = 0; x < 100; x += 20) Quad(static_cast<float>(x), 0, x + 10.0f, 100);
      g->SetClip(c.clip);
      if (asQuad) {
        Vec2 corners[4] = {c.from, {c.to.x, c.from.y}, c.to, {c.from.x, c.to.y}};
        g->DrawQuad(c.texture, corners, c.color);
      } else {
        Vec2 a = c.clippedFrom, b = c.clippedTo;
        g->DrawTriangles(c.texture,
                         {{a, c.color, {0, 0}},
                          {{b.x, a.y}, c.color, {1, 0}},
                          {b, c.color, {1, 1}},
                          {{a.x, b.y}, c.color, {0, 1}}},
                         {0, 1, 2, 0, 2, 3});
      }
      return AllPixels(*g);
    };
    std::vector<uint32_t> triangles = drawn(false), quad = drawn(true);
    int worst = 0;
    for (size_t i = 0; i < quad.size(); ++i)
      worst = std::max(worst, LargestChannelDifference(quad[i], triangles[i]));
    EXPECT_LE(worst, 1);
  }
  g->SetClip({});
}

// A picture whose every texel tells where it is: red counts columns, green counts rows.
std::shared_ptr<engine::Texture> PositionTexture(Graphics& g) {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      for (int b : {x * 4, y * 4, 255, 255}) pixels.push_back(static_cast<uint8_t>(b));
  return g.CreateTexture(64, 64, pixels);
}

// A sprite half past any edge of the screen draws exactly the pixels whose centres it covers
// (no lost row or column at the edge, nothing drawn outside it), each with the texel its
// centre falls on (give or take the one a stretched texture rounds to).
TEST_F(GraphicsTest, QuadStraddlingAnEdgeDrawsItsWholeVisiblePart) {
  std::shared_ptr<engine::Texture> picture = PositionTexture(*g);
  ASSERT_TRUE(picture);
  struct Case {
    const char* edge;
    engine::Rect quad;  // x, y, width, height in pixels
  };
  const Case cases[] = {
      {"left", {-23.04f, 20.3f, 46.08f, 60.4f}},         {"right", {76.96f, 20.3f, 46.08f, 60.4f}},
      {"top", {20.3f, -23.04f, 60.4f, 46.08f}},          {"bottom", {20.3f, 76.96f, 60.4f, 46.08f}},
      {"top-left corner", {-7.7f, -9.2f, 30.1f, 25.6f}}, {"inside", {30.3f, 30.6f, 39.9f, 40.3f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    g->Clear(engine::Color::Black());
    const engine::Rect q = c.quad;
    Vec2 corners[4] = {
        {q.xMin(), q.yMin()}, {q.xMax(), q.yMin()}, {q.xMax(), q.yMax()}, {q.xMin(), q.yMax()}};
    g->DrawQuad(picture.get(), corners, engine::Color::White());
    std::vector<uint32_t> pixels = AllPixels(*g);
    int wrongCoverage = 0, worstTexel = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        const float cx = x + 0.5f, cy = y + 0.5f;
        const bool inside = cx >= q.xMin() && cx < q.xMax() && cy >= q.yMin() && cy < q.yMax();
        const uint32_t p = pixels[y * 100 + x];
        const bool drawn = ((p >> 16) & 255) == 255;  // the texture's blue
        if (inside != drawn) ++wrongCoverage;
        if (!inside || !drawn) continue;
        const int u = static_cast<int>((cx - q.xMin()) / q.width * 64);
        const int v = static_cast<int>((cy - q.yMin()) / q.height * 64);
        worstTexel = std::max({worstTexel, std::abs(static_cast<int>(p & 255) / 4 - u),
                               std::abs(static_cast<int>((p >> 8) & 255) / 4 - v)});
      }
    EXPECT_EQ(wrongCoverage, 0);
    EXPECT_LE(worstTexel, 1);
  }
}

TEST_F(GraphicsTest, QuadWhollyOffScreenDrawsNothing) {
  Quad(200, 200, 300, 300);
  EXPECT_EQ(PixelAt(*g, 50, 50).r, 0);
  EXPECT_EQ(PixelAt(*g, 50, 50).g, 0);
}

// A screenshot is a whole PNG or a failure: never a success that left nothing (or half a file)
// on the disk.
TEST_F(GraphicsTest, SavePngWritesAWholeFileOrFailsLeavingNoneBehind) {
  testio::TempDir dir("graphics-png");
  const auto good = dir / "shot.png";
  ASSERT_EQ(g->SavePng(good.string()).message(), "");
  std::vector<uint8_t> png = testio::ReadAll(good);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 4),
            (std::vector<uint8_t>{0x89, 'P', 'N', 'G'}));

  // /dev/full takes no byte.
  engine::Status full = g->SavePng("/dev/full");
  EXPECT_FALSE(full.ok());
  EXPECT_NE(full.message().find("/dev/full"), std::string::npos) << full.message();

  // A NUL byte would cut the path short: the picture would land on its first part.
  const std::string cut = (dir / "cut").string() + std::string("\0.png", 5);
  EXPECT_FALSE(g->SavePng(cut).ok());
  EXPECT_FALSE(std::filesystem::exists(dir / "cut"));
  EXPECT_FALSE(g->SavePng("").ok());
}

// A disk that fills up halfway, made by a file-size limit in a child process.
TEST_F(GraphicsTest, SavePngOntoAFullDiskFailsAndRemovesThePartialFile) {
  testio::TempDir dir("graphics-png-full");
  const auto shot = dir / "shot.png";
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{40, 40};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(g->SavePng(shot.string()).ok() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "the save should have failed";
  EXPECT_FALSE(std::filesystem::exists(shot)) << std::filesystem::file_size(shot) << " bytes left";
}

}  // namespace

namespace {

// A translucent plain quad blends over the surface exactly as SDL's own rectangle fill does,
// whatever lies under it, with odd widths, an edge at the surface and a clip.
TEST(GraphicsBlendTest, TranslucentFillsMatchSdlsRectangleFillToTheBit) {
  const engine::Color colors[] = {
      {0, 0, 0, 0.55f}, {1, 1, 1, 0.02f}, {0.3f, 0.6f, 0.9f, 0.7f}, {0.95f, 0.2f, 0.1f, 0.996f}};
  struct Area {
    int x0, y0, x1, y1;
    engine::Rect clip;  // pixels, top-left origin; empty: none
  };
  const Area areas[] = {
      {0, 0, 61, 37, {}}, {5, 3, 6, 40, {}}, {-10, 20, 70, 23, {}}, {3, 2, 58, 40, {10, 5, 13, 9}}};
  for (const engine::Color& color : colors)
    for (const Area& area : areas) {
      auto ours = Graphics::Offscreen(61, 37);
      auto sdls = Graphics::Offscreen(61, 37);
      // Under the fill: every byte value somewhere, alpha included.
      std::vector<uint8_t> under;
      for (int i = 0; i < 61 * 37; ++i)
        for (int k = 0; k < 4; ++k) under.push_back(static_cast<uint8_t>((i * 7 + k * 61) % 256));
      for (Graphics* g : {ours.get(), sdls.get()}) {
        auto picture = g->CreateTexture(61, 37, under);
        ASSERT_TRUE(picture);
        SDL_SetTextureBlendMode(picture->sdl(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(g->renderer(), picture->sdl(), nullptr, nullptr);
        g->SetClip(area.clip);
      }
      Vec2 corners[4] = {{static_cast<float>(area.x0), static_cast<float>(area.y0)},
                         {static_cast<float>(area.x1), static_cast<float>(area.y0)},
                         {static_cast<float>(area.x1), static_cast<float>(area.y1)},
                         {static_cast<float>(area.x0), static_cast<float>(area.y1)}};
      ours->DrawQuad(nullptr, corners, color);
      SDL_Rect r{std::max(area.x0, 0), area.y0, std::min(area.x1, 61) - std::max(area.x0, 0),
                 area.y1 - area.y0};
      auto byte = [](float c) { return static_cast<uint8_t>(std::lround(c * 255)); };
      SDL_SetRenderDrawColor(sdls->renderer(), byte(color.r), byte(color.g), byte(color.b),
                             byte(color.a));
      SDL_RenderFillRect(sdls->renderer(), &r);
      std::vector<uint32_t> a = AllPixels(*ours), b = AllPixels(*sdls);
      size_t differing = 0;
      for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
      EXPECT_EQ(differing, 0u) << "alpha " << color.a << ", area from x " << area.x0 << " y "
                               << area.y0;
      EXPECT_NE(a, std::vector<uint32_t>(a.size(), a[0]));
    }
}

}  // namespace

namespace {

// A picture with a one-colour middle inside a two-pixel frame of other colours: only regions
// wholly inside the middle are plain.
TEST(GraphicsPlainRegionTest, OnlyRegionsWhollyInsideTheOneColourMiddleArePlain) {
  auto g = Graphics::Offscreen(20, 20);
  ASSERT_TRUE(g);
  const int w = 10, h = 8;
  std::vector<uint8_t> rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool frame = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
      uint8_t v = frame ? static_cast<uint8_t>(40 + x + 10 * y) : 200;
      rgba.insert(rgba.end(), {v, v, 255, frame ? uint8_t{128} : uint8_t{255}});
    }
  auto texture = g->CreateTexture(w, h, rgba);
  ASSERT_TRUE(texture);
  auto uv = [&](float x, float y) { return Vec2{x / w, y / h}; };
  struct Case {
    Vec2 from, to;
    bool plain;
  };
  const Case cases[] = {
      {uv(2, 2), uv(8, 6), true},      // the whole middle
      {uv(3, 3), uv(4, 4), true},      // one pixel of it
      {uv(1.5f, 2), uv(8, 6), false},  // reaching into the left frame
      {uv(2, 2), uv(8, 6.5f), false},  // and into the bottom one
      {uv(0, 0), uv(10, 8), false},    // everything
  };
  for (const Case& c : cases) {
    std::optional<engine::Color> plain = texture->PlainColorIn(c.from, c.to);
    EXPECT_EQ(plain.has_value(), c.plain) << c.from.x << "," << c.from.y;
    if (plain) {
      EXPECT_NEAR(plain->r, 200 / 255.0f, 1e-6);
    }
  }
}

}  // namespace
