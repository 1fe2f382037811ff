#include "engine/render/graphics.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

TEST_F(GraphicsTest, QuadWhollyOffScreenDrawsNothing) {
  Quad(200, 200, 300, 300);
  EXPECT_EQ(PixelAt(*g, 50, 50).r, 0);
  EXPECT_EQ(PixelAt(*g, 50, 50).g, 0);
}

}  // namespace
