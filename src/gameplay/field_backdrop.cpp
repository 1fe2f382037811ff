#include "gameplay/field_backdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/render/graphics.h"

namespace gameplay {
namespace {

// Where the shading reaches, as shares of the screen: the light at the top, the dark at the
// bottom, the dark at each side; and how strong each is at the edge.
constexpr float kTopReach = 0.12f, kTopLight = 0.07f;
constexpr float kBottomFrom = 0.6f, kBottomDark = 0.10f;
// The sides darken in the lower half only, more towards the bottom, in bands of rows.
constexpr float kSideReach = 0.08f, kSideDark = 0.06f, kSideFrom = 0.5f;
constexpr int kSideBands = 16;
// A fill under two pixels wide or tall is drawn as textured triangles, at many times the cost
// of a fill: runs go by pairs of pixels.
constexpr int kPair = 2;

float Smoothstep(float from, float to, float v) {
  const float t = std::clamp((v - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

}  // namespace

float FieldBackdrop::TopLight(float v) { return kTopLight * Smoothstep(kTopReach, 0, v); }
float FieldBackdrop::BottomDark(float v) { return kBottomDark * Smoothstep(kBottomFrom, 1, v); }
float FieldBackdrop::SideDark(float u, float v) {
  const float down = std::clamp((v - kSideFrom) / (1 - kSideFrom), 0.0f, 1.0f);
  return kSideDark * Smoothstep(kSideReach, 0, std::min(u, 1 - u)) * down;
}

engine::Rect FieldBackdrop::bounds() const {
  // Whatever the camera shows: the shading covers the screen.
  return {-1e6f, -1e6f, 2e6f, 2e6f};
}

void FieldBackdrop::Prepare(int width, int height) const {
  _fills.clear();
  _width = width;
  _height = height;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Runs of rows (or columns) of one alpha between `from` and `to`, each a fill made by `add`.
  auto runs = [](int from, int to, auto alphaAt, auto add) {
    for (int i = from; i < to;) {
      const uint8_t a = alphaAt(i);
      int end = std::min(to, i + kPair);
      while (end < to && alphaAt(end) == a) end = std::min(to, end + kPair);
      if (a > 0) add(i, end, a);
      i = end;
    }
  };
  auto along = [](int i, float size) { return (static_cast<float>(i) + 1) / size; };
  const int topEnd = static_cast<int>(std::ceil(h * kTopReach));
  runs(
      0, topEnd, [&](int y) { return Byte(TopLight(along(y, h))); },
      [&](int y, int end, uint8_t a) {
        _fills.push_back(
            {{0, static_cast<float>(y), w, static_cast<float>(end - y)}, {1, 1, 1, a / 255.0f}});
      });
  runs(
      static_cast<int>(h * kBottomFrom), height,
      [&](int y) { return Byte(BottomDark(along(y, h))); },
      [&](int y, int end, uint8_t a) {
        _fills.push_back(
            {{0, static_cast<float>(y), w, static_cast<float>(end - y)}, {0, 0, 0, a / 255.0f}});
      });
  const int sideEnd = static_cast<int>(std::ceil(w * kSideReach));
  const int sideTop = static_cast<int>(h * kSideFrom);
  for (int band = 0; band < kSideBands; ++band) {
    const int y0 = sideTop + (height - sideTop) * band / kSideBands;
    const int y1 = sideTop + (height - sideTop) * (band + 1) / kSideBands;
    const float v = (static_cast<float>(y0 + y1) / 2) / h;
    runs(
        0, sideEnd, [&](int x) { return Byte(SideDark(along(x, w), v)); },
        [&](int x, int end, uint8_t a) {
          const float runWidth = static_cast<float>(end - x);
          for (float left : {static_cast<float>(x), static_cast<float>(width - end)})
            _fills.push_back({{left, static_cast<float>(y0), runWidth, static_cast<float>(y1 - y0)},
                              {0, 0, 0, a / 255.0f}});
        });
  }
}

void FieldBackdrop::Draw(engine::RenderContext& context) const {
  engine::Graphics& graphics = context.graphics;
  if (graphics.width() != _width || graphics.height() != _height)
    Prepare(graphics.width(), graphics.height());
  for (const Fill& fill : _fills) graphics.FillRect(fill.rect, fill.color);
}

}  // namespace gameplay
