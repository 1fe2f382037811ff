#include "engine/render/texture_repeat.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace engine;

namespace {

float Area(const std::vector<Vertex>& v, const std::vector<int>& idx) {
  float area = 0;
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    Vec2 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

struct RepeatCase {
  const char* label;
  Vec2 uvA, uvB, uvC;
  int expectedPieces;  // triangles out
};
void PrintTo(const RepeatCase& c, std::ostream* out) { *out << c.label; }

class TextureRepeatTest : public ::testing::TestWithParam<RepeatCase> {};

// The input texture coordinates are an affine function of position (u = x / 10 + a, ...);
// every piece must keep that function once its repeat cell is added back, lie inside 0..1, and
// the pieces must cover the triangle exactly once.
TEST_P(TextureRepeatTest, PiecesCoverTheTriangleAndStayInsideOneRepeat) {
  const RepeatCase& c = GetParam();
  Vertex a{{0, 0}, Color::White(), c.uvA}, b{{100, 0}, Color::White(), c.uvB},
      d{{0, 100}, Color::White(), c.uvC};
  std::vector<Vertex> out;
  std::vector<int> idx;
  AppendRepeatedTriangle(a, b, d, out, idx);
  EXPECT_NEAR(Area(out, idx), 5000, 0.5f);
  EXPECT_EQ(static_cast<int>(idx.size() / 3), c.expectedPieces);

  Vec2 du = (c.uvB - c.uvA) / 100, dv = (c.uvC - c.uvA) / 100;
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    Vec2 centroid{0, 0};
    for (int k = 0; k < 3; ++k) {
      const Vertex& v = out[idx[t + k]];
      EXPECT_GE(v.uv.x, 0);
      EXPECT_LE(v.uv.x, 1);
      EXPECT_GE(v.uv.y, 0);
      EXPECT_LE(v.uv.y, 1);
      centroid = centroid + v.position / 3;
    }
    // The repeat cell of this piece is the floor of the true coordinate at its centroid.
    Vec2 truth = c.uvA + du * centroid.x + dv * centroid.y;
    Vec2 cell{std::floor(truth.x), std::floor(truth.y)};
    for (int k = 0; k < 3; ++k) {
      const Vertex& v = out[idx[t + k]];
      Vec2 expected = c.uvA + du * v.position.x + dv * v.position.y - cell;
      EXPECT_NEAR(v.uv.x, expected.x, 1e-3f);
      EXPECT_NEAR(v.uv.y, expected.y, 1e-3f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextureRepeatTest,
    ::testing::Values(RepeatCase{"inside", {0, 0}, {1, 0}, {0, 1}, 1},
                      RepeatCase{"shiftedWhole", {3, -2}, {4, -2}, {3, -1}, 1},
                      // u from 0 to 3: cut into three columns (1 + 2 + 2 triangles).
                      RepeatCase{"threeAcross", {0, 0}, {3, 0}, {0, 1}, 5},
                      // A half-repeat offset: half a column, a whole one, then a corner.
                      RepeatCase{"offsetHalf", {0.5f, 0}, {2.5f, 0}, {0.5f, 1}, 5},
                      RepeatCase{"negative", {-1.5f, 0}, {-0.5f, 0}, {-1.5f, 1}, 3},
                      // Two by two: a full square, two corners; the far cell only touches a point.
                      RepeatCase{"grid", {0, 0}, {2, 0}, {0, 2}, 4}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TextureRepeat, RunawayTilingIsDrawnClampedNotCut) {
  Vertex a{{0, 0}, Color::White(), {0, 0}}, b{{10, 0}, Color::White(), {1e6f, 0}},
      c{{0, 10}, Color::White(), {0, 1}};
  std::vector<Vertex> out;
  std::vector<int> idx;
  AppendRepeatedTriangle(a, b, c, out, idx);
  EXPECT_EQ(idx.size(), 3u);
}

TEST(TextureRepeat, NonFiniteCoordinatesDrawNothing) {
  Vertex a{{0, 0}, Color::White(), {NAN, 0}}, b{{10, 0}, Color::White(), {1, 0}},
      c{{0, 10}, Color::White(), {0, 1}};
  std::vector<Vertex> out;
  std::vector<int> idx;
  AppendRepeatedTriangle(a, b, c, out, idx);
  EXPECT_TRUE(idx.empty());
}

// A see-through texture tiled over a rectangle whose edges and repeats fall between pixels: the
// pieces must meet without a gap (a darker line of background) or an overlap (a lighter line
// where the colour blends twice), so every pixel inside shows one and the same colour.
TEST(TextureRepeat, TiledPiecesMeetWithoutSeams) {
  std::unique_ptr<Graphics> g = Graphics::Offscreen(200, 160);
  ASSERT_TRUE(g);
  std::vector<uint8_t> veil;
  for (int i = 0; i < 16 * 16; ++i) veil.insert(veil.end(), {255, 255, 255, 64});
  std::shared_ptr<Texture> texture = g->CreateTexture(16, 16, veil);
  ASSERT_TRUE(texture);
  g->Clear(Color::Black());
  const Rect area{10.37f, 7.61f, 171.3f, 139.55f};
  const Vec2 repeats{7.3f, 5.7f};
  auto corner = [&](float fx, float fy) {
    return Vertex{{area.x + fx * area.width, area.y + fy * area.height},
                  Color::White(),
                  {fx * repeats.x + 0.41f, fy * repeats.y + 0.27f}};
  };
  const Vertex c[4] = {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  AppendRepeatedTriangle(c[0], c[1], c[2], vertices, indices);
  AppendRepeatedTriangle(c[0], c[2], c[3], vertices, indices);
  g->DrawTriangles(texture.get(), vertices, indices);

  std::vector<uint32_t> pixels(200 * 160);
  SDL_RenderReadPixels(g->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 200 * 4);
  std::map<uint32_t, int> inside;
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 200; ++x) {
      const float cx = x + 0.5f, cy = y + 0.5f;
      if (cx > area.xMin() + 1 && cx < area.xMax() - 1 && cy > area.yMin() + 1 &&
          cy < area.yMax() - 1)
        ++inside[pixels[y * 200 + x] & 0xffffff];
    }
  ASSERT_FALSE(inside.empty());
  EXPECT_EQ(inside.size(), 1u) << "shades inside the tiled area";
  EXPECT_NE(inside.begin()->first, 0u) << "the veil shows";
}

}  // namespace
