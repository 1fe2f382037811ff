/*
 * Carries a sprite's local box through its object's world transform, either to measure it or to
 * draw it. Both paths start from the same four corners; drawing goes on to pixels and texture
 * coordinates and hands the quad to Graphics.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/graphics.h"

namespace engine {
namespace {

// The four local corners of a box, in the order Graphics::DrawQuad wants them on screen
// before any flip: top-left, top-right, bottom-right, bottom-left.
void Corners(Rect r, Vec2 out[4]) {
  out[0] = {r.xMin(), r.yMax()};
  out[1] = {r.xMax(), r.yMax()};
  out[2] = {r.xMax(), r.yMin()};
  out[3] = {r.xMin(), r.yMin()};
}

}  // namespace

Rect SpriteRenderer::bounds() const {
  Affine2 m = transform().LocalToWorld();
  if (_sprite.empty()) {
    Vec2 p = m.Apply({0, 0});
    return {p.x, p.y, 0, 0};
  }
  Vec2 c[4];
  Corners(_sprite.localBounds(), c);
  // Rotation can make any corner the extreme one, so all four are compared: a 2 by 2 box turned 45
  // degrees measures about 2.83 each way.
  Vec2 lo = m.Apply(c[0]), hi = lo;
  for (int i = 1; i < 4; ++i) {
    Vec2 p = m.Apply(c[i]);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void SpriteRenderer::Draw(RenderContext& context) const {
  if (_sprite.empty() || _color.a <= 0) return;
  Affine2 m = transform().LocalToWorld();
  Vec2 c[4];
  Corners(_sprite.localBounds(), c);
  Vec2 px[4];
  for (int i = 0; i < 4; ++i) px[i] = context.view.ToPixels(m.Apply(c[i]));

  const Texture* texture = _sprite.texture().get();
  Vec2 uvMin{0, 0}, uvMax{1, 1};
  if (texture) {
    Rect r = _sprite.pixelRect();
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    // Pixels become fractions of the texture: columns 16 to 32 of a 64-wide one give u from 0.25
    // to 0.5.
    uvMin = {r.xMin() / tw, r.yMin() / th};
    uvMax = {r.xMax() / tw, r.yMax() / th};
  }
  if (_flipX) std::swap(uvMin.x, uvMax.x);
  if (_flipY) std::swap(uvMin.y, uvMax.y);
  context.graphics.DrawQuad(texture, px, _color, uvMin, uvMax);
}

}  // namespace engine
