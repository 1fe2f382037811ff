/*
 * Draws an image as one quad, a cut quad, a fan of triangles or a 3 x 3 grid, depending on its
 * type. Draw settles the colour, texture and rect once and passes them to the helper for that
 * type. The helpers take their texture range from SpriteUv, where v grows downwards, so v0 belongs
 * to the top edge. A null texture reaches them when there is no valid sprite and stands for a
 * plain colour.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/graphics.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_node.h"

namespace engine {
namespace {

// Degrees counter-clockwise from the right, as the cosine and sine in DrawRadial expect.
float OriginAngle(Image::FillOrigin origin) {
  switch (origin) {
    case Image::FillOrigin::Right:
      return 0;
    case Image::FillOrigin::Top:
      return 90;
    case Image::FillOrigin::Left:
      return 180;
    case Image::FillOrigin::Bottom:
      return 270;
  }
  return 90;
}

}  // namespace

Image::Uv Image::SpriteUv() const {
  Vec2 size = sprite.textureSize();
  // Without a usable sprite the default range of 0 to 1 is returned, which also avoids dividing by
  // a zero size.
  if (!sprite.valid() || size.x <= 0 || size.y <= 0) return {};
  Rect r = sprite.region();
  return {r.x / size.x, r.y / size.y, r.xMax() / size.x, r.yMax() / size.y};
}

Rect Image::DrawRect(const Rect& rect) const {
  if (!preserveAspect || !sprite.valid() || type == Type::Sliced) return rect;
  Rect region = sprite.region();
  if (region.width <= 0 || region.height <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  float aspect = region.width / region.height;
  float w = rect.width, h = rect.height;
  // Keeps the side that limits the picture and shortens the other: a square region in a 200 x 100
  // rect becomes 100 x 100, moved 50 right.
  if (w / h > aspect)
    w = h * aspect;
  else
    h = w / aspect;
  return {rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
}

void Image::Draw(Graphics& graphics, const UiNode& node) {
  Color c = EffectiveColor(node);
  if (c.a <= 0) return;
  const Texture* texture = nullptr;
  if (sprite.valid()) {
    texture = sprite.TextureFor(graphics);
    if (!texture) {
      // The flag limits the warning to one per image, as Draw would otherwise repeat it on each
      // call.
      if (!_warnedNoTexture)
        Log::Warning("Image '{}': its sprite has no texture; not drawn", object().name());
      _warnedNoTexture = true;
      return;
    }
  }
  Rect rect = DrawRect(node.local);
  Uv uv = SpriteUv();
  switch (type) {
    case Type::Simple:
      UiDraw::Quad(graphics, texture, node, rect, c, {uv.u0, uv.v0}, {uv.u1, uv.v1});
      break;
    case Type::Sliced:
      DrawSliced(graphics, node, texture, rect, c);
      break;
    case Type::Filled:
      DrawFilled(graphics, node, texture, rect, c);
      break;
  }
}

void Image::DrawFilled(Graphics& graphics, const UiNode& node, const Texture* texture, Rect rect,
                       Color color) const {
  // NaN would pass through clamp unchanged, so a value that is not finite counts as 0 and draws
  // nothing.
  float amount = std::clamp(std::isfinite(fillAmount) ? fillAmount : 0.0f, 0.0f, 1.0f);
  if (amount <= 0) return;
  if (fillMethod == FillMethod::Radial360) {
    DrawRadial(graphics, node, texture, rect, color, amount);
    return;
  }
  Uv uv = SpriteUv();
  Rect part = rect;
  Uv partUv = uv;
  if (fillMethod == FillMethod::Horizontal) {
    part.width = rect.width * amount;
    bool fromRight = fillOrigin == FillOrigin::Right;
    if (fromRight) part.x = rect.xMax() - part.width;
    // The texture is cut at the same fraction as the rect, so the picture is uncovered rather than
    // squeezed: 0.25 from the right shows its last quarter, with u0 moved three quarters along.
    float split = Lerp(uv.u0, uv.u1, fromRight ? 1 - amount : amount);
    (fromRight ? partUv.u0 : partUv.u1) = split;
  } else {
    part.height = rect.height * amount;
    // Origins other than Top fill from the bottom, the default Left included.
    bool fromTop = fillOrigin == FillOrigin::Top;
    if (fromTop) part.y = rect.yMax() - part.height;
    // Texture v grows downwards while UI y grows upwards.
    float split = Lerp(uv.v1, uv.v0, fromTop ? 1 - amount : amount);
    (fromTop ? partUv.v1 : partUv.v0) = split;
  }
  UiDraw::Quad(graphics, texture, node, part, color, {partUv.u0, partUv.v0},
               {partUv.u1, partUv.v1});
}

void Image::DrawRadial(Graphics& graphics, const UiNode& node, const Texture* texture, Rect rect,
                       Color color, float amount) const {
  Uv uv = SpriteUv();
  Vec2 c = rect.center();
  float hw = rect.width / 2, hh = rect.height / 2;
  if (hw <= 0 || hh <= 0) return;
  // Angles grow counter-clockwise, so a clockwise sweep runs in the negative direction.
  float start = OriginAngle(fillOrigin), dir = fillClockwise ? -1.0f : 1.0f;
  float sweep = 360.0f * amount;
  // Sample the sweep evenly, plus the rect's corners inside it, so the edge follows the rect.
  std::vector<float> steps;
  // Keeps each step at or below 360 / 64 = 5.625 degrees, with at least two steps for a tiny
  // amount.
  int n = std::max(2, static_cast<int>(std::ceil(64 * amount)));
  for (int i = 0; i <= n; ++i) steps.push_back(sweep * i / n);
  for (float corner :
       {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)}) {
    // Turns a corner's angle into its distance along the sweep: clockwise from the top, a square's
    // upper right corner gives -(45 - 90) + 720 = 765, which wraps to 45. The 720 keeps the value
    // positive, as fmod would keep a negative sign.
    float s = std::fmod(dir * (corner * kRadToDeg - start) + 720.0f, 360.0f);
    if (s > 0 && s < sweep) steps.push_back(s);
  }
  // The corners were appended last; the fan joins neighbouring points, so they must be in sweep
  // order.
  std::sort(steps.begin(), steps.end());
  auto toUv = [&](Vec2 p) {
    return Vec2{Lerp(uv.u0, uv.u1, (p.x - rect.x) / rect.width),
                Lerp(uv.v1, uv.v0, (p.y - rect.y) / rect.height)};
  };
  std::vector<Vec2> points = {c}, uvs = {toUv(c)};
  std::vector<int> indices;
  for (float s : steps) {
    float a = (start + dir * s) * kDegToRad;
    Vec2 d{std::cos(a), std::sin(a)};
    // The distance from the centre to whichever side the ray meets first. A component near 0 gets
    // a huge distance, so the other side decides and nothing is divided by 0.
    float t = std::min(std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e30f,
                       std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e30f);
    Vec2 p = c + d * t;
    points.push_back(p);
    uvs.push_back(toUv(p));
    int last = static_cast<int>(points.size()) - 1;
    // Point 0 is the centre and the first edge point has no predecessor, so triangles start with
    // the second edge point.
    if (last >= 2) indices.insert(indices.end(), {0, last - 1, last});
  }
  UiDraw::Mesh(graphics, texture, node, points, uvs, color, indices);
}

void Image::DrawSliced(Graphics& graphics, const UiNode& node, const Texture* texture, Rect rect,
                       Color color) const {
  SpriteBorder b = sprite.border();
  Uv uv = SpriteUv();
  if (!texture || b.empty()) {
    UiDraw::Quad(graphics, texture, node, rect, color, {uv.u0, uv.v0}, {uv.u1, uv.v1});
    return;
  }
  // Converts borders from texture pixels to UI units: 20 pixels at 2 per unit are 10 units. A
  // value of 0, below 0 or NaN counts as 1.
  float ppu = sprite.pixelsPerUnit * pixelsPerUnitMultiplier;
  if (!(ppu > 0)) ppu = 1;
  float l = b.left / ppu, r = b.right / ppu, bo = b.bottom / ppu, t = b.top / ppu;
  // A rect smaller than its borders shrinks them together instead of overlapping.
  if (l + r > rect.width && l + r > 0) {
    // Borders of 30 and 10 in a width of 20 are halved to 15 and 5, which leaves no middle column.
    float k = rect.width / (l + r);
    l *= k;
    r *= k;
  }
  if (bo + t > rect.height && bo + t > 0) {
    float k = rect.height / (bo + t);
    bo *= k;
    t *= k;
  }
  Vec2 ts = sprite.textureSize();
  float xs[4] = {rect.xMin(), rect.xMin() + l, rect.xMax() - r, rect.xMax()};
  float ys[4] = {rect.yMin(), rect.yMin() + bo, rect.yMax() - t, rect.yMax()};
  // Uses the unscaled borders, so shrunken corners still show their whole part of the sprite.
  float us[4] = {uv.u0, uv.u0 + b.left / ts.x, uv.u1 - b.right / ts.x, uv.u1};
  // Listed from bottom to top to match ys, hence falling v.
  float vs[4] = {uv.v1, uv.v1 - b.bottom / ts.y, uv.v0 + b.top / ts.y, uv.v0};
  std::vector<Vec2> points, uvs;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      points.push_back({xs[i], ys[j]});
      uvs.push_back({us[i], vs[j]});
    }
  // A cell whose texture region is one colour (the middle of a rounded box) is a plain fill, far
  // cheaper in the software renderer than textured triangles over the panel; the other cells
  // stay triangles of the one mesh.
  std::vector<int> indices;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Skips columns and rows without extent, as a border of 0 or a shrunken middle gives.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      Vec2 uvTopLeft{us[i], vs[j + 1]}, uvBottomRight{us[i + 1], vs[j]};
      if (std::optional<Color> plain = texture->PlainColorIn(uvTopLeft, uvBottomRight)) {
        Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
        UiDraw::Quad(
            graphics, nullptr, node, cell,
            {color.r * plain->r, color.g * plain->g, color.b * plain->b, color.a * plain->a});
        continue;
      }
      // The cell's lower left point in rows of four; a + 1 is to its right and a + 4 above it. The
      // middle cell uses points 5, 6, 10 and 9.
      int a = j * 4 + i;
      indices.insert(indices.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
    }
  if (!indices.empty()) UiDraw::Mesh(graphics, texture, node, points, uvs, color, indices);
}

}  // namespace engine
