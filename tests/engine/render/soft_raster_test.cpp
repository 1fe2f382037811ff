// The off-screen surface draws textured quads and triangles with our own rasteriser; every
// picture must be the one SDL's software renderer draws, to the bit. Each case draws the same
// things into two surfaces, one with our rasteriser and one through SDL alone, over the same
// busy, translucent backdrop, and compares every byte.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/graphics.h"

namespace {

using engine::Color;
using engine::Graphics;
using engine::Texture;
using engine::Vec2;
using engine::Vertex;

constexpr int kW = 160, kH = 120;

/// Noise with every kind of alpha: a third clear, a third opaque, a third in between.
std::vector<uint8_t> Noise(int w, int h, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> rgba;
  for (int i = 0; i < w * h; ++i) {
    for (int k = 0; k < 3; ++k) rgba.push_back(static_cast<uint8_t>(random() & 255));
    const uint32_t kind = random() % 3;
    rgba.push_back(kind == 0 ? 0 : kind == 1 ? 255 : static_cast<uint8_t>(1 + random() % 254));
  }
  return rgba;
}

std::vector<uint32_t> AllPixels(Graphics& g) {
  std::vector<uint32_t> out(static_cast<size_t>(g.width()) * g.height());
  SDL_RenderReadPixels(g.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), g.width() * 4);
  return out;
}

/// One surface with its textures: a 13 x 11 picture in RGBA bytes and one as an ARGB8888
/// surface (as text comes), which SDL blends with different blitters, or with `large` both
/// 97 x 83 (a ball's picture drawn smaller than it is); a large backdrop.
struct Side {
  explicit Side(bool sdlOnly, bool large = false) : g(Graphics::Offscreen(kW, kH, sdlOnly)) {
    const int tw = large ? 97 : 13, th = large ? 83 : 11;
    rgba = g->CreateTexture(tw, th, Noise(tw, th, 1));
    std::vector<uint8_t> argb = Noise(tw, th, 2);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < th; ++y)
      std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, &argb[y * tw * 4],
                  static_cast<size_t>(tw) * 4);
    text = g->CreateTexture(surface);
    SDL_FreeSurface(surface);
    backdrop = g->CreateTexture(kW / 2, kH / 2, Noise(kW / 2, kH / 2, 3));
    // A translucent clear, then the backdrop doubled over it: varied colour and alpha below.
    g->Clear({0.2f, 0.4f, 0.6f, 0.5f});
    Vec2 all[4] = {{0, 0}, {kW, 0}, {kW, kH}, {0, kH}};
    g->DrawQuad(backdrop.get(), all, Color::White());
  }
  std::unique_ptr<Graphics> g;
  std::shared_ptr<Texture> rgba, text, backdrop;
};

using Drawing = std::function<void(Graphics&, const Texture&)>;

/// Draws the same with both sides, with each of the two textures, and compares every pixel.
void ExpectSamePicture(const std::string& name, const Drawing& draw, bool large = false) {
  for (bool useText : {false, true}) {
    Side ours(false, large), sdls(true, large);
    draw(*ours.g, useText ? *ours.text : *ours.rgba);
    draw(*sdls.g, useText ? *sdls.text : *sdls.rgba);
    std::vector<uint32_t> a = AllPixels(*ours.g), b = AllPixels(*sdls.g);
    size_t differing = 0, first = a.size();
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) {
        ++differing;
        first = std::min(first, i);
      }
    EXPECT_EQ(differing, 0u) << name << (useText ? " (ARGB texture)" : " (RGBA texture)")
                             << ": first at x " << first % kW << " y " << first / kW << ", ours "
                             << std::hex << (first < a.size() ? a[first] : 0) << " SDL's "
                             << (first < a.size() ? b[first] : 0);
  }
}

/// The corners of a w x h box centred at (cx, cy), turned by `degrees`.
void Turned(float cx, float cy, float w, float h, float degrees, Vec2 out[4]) {
  const float r = degrees * 3.14159265f / 180, c = std::cos(r), s = std::sin(r);
  const Vec2 local[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  for (int i = 0; i < 4; ++i)
    out[i] = {cx + local[i].x * c - local[i].y * s, cy + local[i].x * s + local[i].y * c};
}

struct QuadCase {
  const char* name;
  float cx, cy, w, h, degrees;
  Color color;
  Vec2 uvMin{0, 0}, uvMax{1, 1};
  engine::Rect clip{};  // empty: none
};

/// Draws the case's quad, under its clip when it has one.
void DrawCase(Graphics& g, const Texture& t, const QuadCase& c) {
  Vec2 corners[4];
  Turned(c.cx, c.cy, c.w, c.h, c.degrees, corners);
  g.SetClip(c.clip);
  g.DrawQuad(&t, corners, c.color, c.uvMin, c.uvMax);
  g.SetClip({});
}

TEST(SoftRasterTest, QuadsMatchSdlsSoftwareRenderer) {
  const Color white = Color::White();
  const QuadCase cases[] = {
      {"unscaled", 40.5f, 30.5f, 13, 11, 0, white},
      {"unscaled odd place", 17, 71, 13, 11, 0, white},
      {"scaled up", 60, 50, 57, 43, 0, white},
      {"scaled down", 30, 30, 7, 5, 0, white},
      {"stretched wide", 80, 60, 150, 9, 0, white},
      {"texture region", 70, 40, 40, 30, 0, white, {0.25f, 0.2f}, {0.75f, 0.9f}},
      {"one texel region", 70, 40, 20, 20, 0, white, {0.5f, 0.5f}, {0.52f, 0.53f}},
      {"modulated colour", 50, 50, 39, 33, 0, {0.9f, 0.5f, 0.25f, 1}},
      {"translucent", 50, 50, 39, 33, 0, white.WithAlpha(0.45f)},
      {"modulated unscaled", 40, 40, 13, 11, 0, {0.3f, 1, 0.6f, 0.8f}},
      {"turned 30", 80, 60, 60, 44, 30, white},
      {"turned 90", 80, 60, 60, 44, 90, white},
      {"turned 45 tinted", 80, 60, 70, 30, 45, {1, 0.7f, 0.2f, 0.6f}},
      {"turned 200 small", 20, 100, 9, 7, 200, white},
      {"tiny", 33, 44, 2, 1, 0, white},
      {"tiny turned", 33, 44, 3, 2, 17, white},
      {"huge", 80, 60, 500, 400, 0, white},
      {"huge turned", 80, 60, 500, 400, 10, white},
      {"past the left", 5, 60, 40, 30, 0, white},
      {"past the right", 155, 60, 40, 30, 0, white.WithAlpha(0.7f)},
      {"past the top", 80, 3, 40, 30, 0, white},
      {"past the bottom", 80, 118, 40, 30, 0, {0.5f, 0.5f, 1, 1}},
      {"unscaled past the left", 2, 60, 13, 11, 0, white},
      {"turned past the corner", 0, 0, 50, 50, 20, white},
      {"clipped left", 50, 60, 60, 50, 0, white, {0, 0}, {1, 1}, {45, 0, 200, 200}},
      {"clipped right", 50, 60, 60, 50, 0, white, {0, 0}, {1, 1}, {0, 0, 61, 200}},
      {"clipped top", 50, 60, 60, 50, 0, white, {0, 0}, {1, 1}, {0, 52, 200, 200}},
      {"clipped bottom", 50, 60, 60, 50, 0, white, {0, 0}, {1, 1}, {0, 0, 200, 67}},
      {"clipped all round, turned", 50, 60, 60, 50, 25, white, {0, 0}, {1, 1}, {35, 40, 30, 25}},
      {"clipped unscaled", 50, 60, 13, 11, 0, white, {0, 0}, {1, 1}, {47, 57, 5, 4}},
      {"clipped away", 50, 60, 30, 30, 0, white, {0, 0}, {1, 1}, {100, 100, 10, 10}},
  };
  for (const QuadCase& c : cases)
    ExpectSamePicture(c.name, [&](Graphics& g, const Texture& t) { DrawCase(g, t, c); });
}

// Turned quads as balls in flight are drawn, at angles all round and sizes from a few pixels
// to larger than the surface, on fractional centres: smaller and larger than their texture,
// plain, tinted, translucent, and clipped.
TEST(SoftRasterTest, TurnedQuadsMatchSdlsAtEveryAngleAndSize) {
  struct Look {
    const char* name;
    Color color;
    engine::Rect clip;
  };
  const Look looks[] = {
      {"plain", Color::White(), {}},
      {"tinted", {0.97f, 0.98f, 1, 1}, {}},
      {"translucent shade", {0, 0, 0, 0.25f}, {}},
      {"tinted, translucent, clipped", {1, 0.6f, 0.3f, 0.7f}, {31, 23, 87, 66}},
  };
  const float sizes[] = {3, 7.5f, 19, 41.3f, 58, 96, 150};
  int index = 0;
  for (const Look& look : looks)
    for (float size : sizes)
      for (bool large : {false, true}) {
        // Each drawing holds 24 angles (a different set for each size), each quad on its own
        // centre, so that every one shows in the picture it is compared in.
        ExpectSamePicture(
            std::string("turned ") + look.name + ", " + std::to_string(size) + " pixels" +
                (large ? ", large texture" : ""),
            [&](Graphics& g, const Texture& t) {
              g.SetClip(look.clip);
              for (int k = 0; k < 24; ++k) {
                const float degrees =
                    static_cast<float>(k) * 15.0f + static_cast<float>(index % 15);
                const float cx = 12.3f + static_cast<float>(k % 6) * 27.1f;
                const float cy = 14.7f + static_cast<float>(k / 6) * 29.9f;
                Vec2 corners[4];
                Turned(cx, cy, size, size * 0.8f + 1, degrees, corners);
                g.DrawQuad(&t, corners, look.color);
              }
              g.SetClip({});
            },
            large);
        ++index;
      }
}

// Plain copies after scaled ones (SDL picks its blitter afresh for each copy), and mirrored and
// smoothly scaled copies, which SDL draws itself.
TEST(SoftRasterTest, TexturesKeepMatchingAfterScaledMirroredAndSmoothCopies) {
  ExpectSamePicture("plain after scaled", [](Graphics& g, const Texture& t) {
    Vec2 a[4], b[4];
    Turned(40, 40, 13, 11, 0, a);
    Turned(80, 60, 30, 30, 0, b);
    g.DrawQuad(&t, a, Color::White());
    g.DrawQuad(&t, b, Color::White());
    Turned(100, 30, 13, 11, 0, a);
    g.DrawQuad(&t, a, Color::White());
  });
  ExpectSamePicture("mirrored, then plain", [](Graphics& g, const Texture& t) {
    Vec2 a[4];
    Turned(60, 50, 30, 20, 0, a);
    g.DrawQuad(&t, a, Color::White(), {1, 0}, {0, 1});
    Turned(110, 50, 13, 11, 0, a);
    g.DrawQuad(&t, a, Color::White());
  });
  ExpectSamePicture("smooth scaling", [](Graphics& g, const Texture& t) {
    SDL_SetTextureScaleMode(t.sdl(), SDL_ScaleModeLinear);
    Vec2 a[4];
    Turned(60, 50, 50, 35, 0, a);
    g.DrawQuad(&t, a, Color::White().WithAlpha(0.8f));
    Turned(110, 50, 13, 11, 0, a);
    g.DrawQuad(&t, a, Color::White());
    Turned(110, 90, 30, 30, 40, a);
    g.DrawQuad(&t, a, Color::White());
  });
}

// Smooth scaling (SDL's bilinear stretch, as the UI's generated images use), in every way a
// copy can meet the surface.
TEST(SoftRasterTest, SmoothlyScaledCopiesMatchSdlsBilinearStretch) {
  const Color white = Color::White();
  const QuadCase cases[] = {
      {"up", 60, 50, 57, 43, 0, white},
      {"down", 30, 30, 7, 5, 0, white},
      {"up, tinted and translucent", 60, 50, 57, 43, 0, {0.9f, 0.5f, 0.25f, 0.6f}},
      {"wide", 80, 60, 150, 9, 0, white},
      {"texture region", 70, 40, 40, 30, 0, white, {0.25f, 0.2f}, {0.75f, 0.9f}},
      {"past the left", 5, 60, 40, 30, 0, white},
      {"past the bottom right", 150, 115, 40, 30, 0, white.WithAlpha(0.7f)},
      {"clipped", 50, 60, 60, 50, 0, white, {0, 0}, {1, 1}, {35, 40, 30, 25}},
      {"clipped right", 50, 60, 60, 50, 0, white, {0, 0}, {1, 1}, {0, 0, 61, 200}},
  };
  for (const QuadCase& c : cases)
    ExpectSamePicture(std::string("smooth ") + c.name, [&](Graphics& g, const Texture& t) {
      SDL_SetTextureScaleMode(t.sdl(), SDL_ScaleModeLinear);
      DrawCase(g, t, c);
    });
}

// Meshes: triangles of any shape and orientation, pairs that make rectangles in either index
// order, a different colour on one corner, strips reaching off the surface.
TEST(SoftRasterTest, MeshTrianglesMatchSdlsSoftwareRenderer) {
  std::mt19937 random(7);
  auto coordinate = [&](float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(random() % 10000) / 10000.0f;
  };
  std::vector<Vertex> scattered;
  std::vector<int> scatteredIndices;
  for (int t = 0; t < 60; ++t) {
    const Color color{coordinate(0, 1), coordinate(0, 1), coordinate(0, 1), coordinate(0.2f, 1)};
    for (int k = 0; k < 3; ++k) {
      scatteredIndices.push_back(static_cast<int>(scattered.size()));
      scattered.push_back({{coordinate(-30, kW + 30), coordinate(-30, kH + 30)},
                           color,
                           {coordinate(0, 1), coordinate(0, 1)}});
    }
  }
  ExpectSamePicture("scattered triangles", [&](Graphics& g, const Texture& t) {
    g.DrawTriangles(&t, scattered, scatteredIndices);
  });

  // A grid of cells, each two triangles, with whole-pixel and fractional corners.
  std::vector<Vertex> grid;
  std::vector<int> gridIndices;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 5; ++col) {
      const float x0 = -10 + col * 37.3f, y0 = -8 + row * 33.7f, x1 = x0 + 37.3f, y1 = y0 + 33.7f;
      const int base = static_cast<int>(grid.size());
      const Color color = (row + col) % 3 == 0 ? Color{0.8f, 0.9f, 1, 0.7f} : Color::White();
      grid.push_back({{x0, y0}, color, {0, 0}});
      grid.push_back({{x1, y0}, color, {1, 0}});
      grid.push_back({{x1, y1}, color, {1, 1}});
      grid.push_back({{x0, y1}, color, {0, 1}});
      if (col % 2 == 0)
        gridIndices.insert(gridIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      else
        gridIndices.insert(gridIndices.end(),
                           {base + 1, base + 2, base + 3, base + 3, base, base + 1});
    }
  ExpectSamePicture("grid of cells",
                    [&](Graphics& g, const Texture& t) { g.DrawTriangles(&t, grid, gridIndices); });

  std::vector<Vertex> mixed = {{{10, 10}, Color::White(), {0, 0}},
                               {{90, 20}, {1, 0, 0, 1}, {1, 0}},
                               {{40, 100}, Color::White(), {0.5f, 1}}};
  ExpectSamePicture("corners of different colours", [&](Graphics& g, const Texture& t) {
    g.DrawTriangles(&t, mixed, {0, 1, 2});
  });
}

}  // namespace

namespace {

// A texture belongs to the surface that made it: SDL draws nothing of another surface's
// texture, and neither does our rasteriser (whose pixels it would otherwise read).
TEST(SoftRasterTest, AnotherSurfacesTextureIsNotDrawn) {
  Side ours(false), other(false);
  const std::vector<uint32_t> before = AllPixels(*ours.g);
  Vec2 corners[4];
  Turned(60, 50, 40, 30, 0, corners);
  ours.g->DrawQuad(other.rgba.get(), corners, Color::White());
  Turned(60, 50, 40, 30, 30, corners);
  ours.g->DrawQuad(other.text.get(), corners, Color::White());
  EXPECT_EQ(AllPixels(*ours.g), before);
}

}  // namespace
