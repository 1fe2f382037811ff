/*
 * Turns a pixel region, its pixels per unit and a pivot into a box in local units.
 */
#include "engine/render/sprite.h"

#include "engine/core/log.h"
#include "engine/render/graphics.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect pixelRect, float pixelsPerUnit, Vec2 pivot)
    : _texture(std::move(texture)), _rect(pixelRect), _pivot(pivot) {
  // A refused value leaves the member's default of 100, so size() never divides by zero.
  if (pixelsPerUnit > 0) {
    _pixelsPerUnit = pixelsPerUnit;
  } else {
    Log::Warning("Sprite pixels per unit must be positive, got {}; using 100", pixelsPerUnit);
  }
}

Sprite Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit, Vec2 pivot) {
  if (!texture) return Sprite();
  Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return Sprite(std::move(texture), whole, pixelsPerUnit, pivot);
}

Rect Sprite::localBounds() const {
  Vec2 s = size();
  // A 200 by 100 region at 100 per unit with pivot (0.5, 0.5) gives {-1, -0.5, 2, 1}.
  return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

}  // namespace engine
