#pragma once
// A picture for the world: a region of a texture with its pixels-per-unit and pivot, which
// together give the picture a size in world units. Sprites are small values; copies share the
// texture.

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Texture;

class Sprite {
 public:
  /// The empty sprite: no size, draws nothing.
  Sprite() = default;
  /// A region of a texture. pixelRect is in texture pixels with the origin at the top-left;
  /// pivot is the sprite's origin as a fraction of its size from the bottom-left corner
  /// ((0.5, 0.5) is the centre). A sprite without a texture (texture null, pixelRect sized)
  /// has its size and draws as a plain box of its renderer's colour. Precondition:
  /// pixelsPerUnit > 0.
  Sprite(std::shared_ptr<Texture> texture, Rect pixelRect, float pixelsPerUnit = 100,
         Vec2 pivot = {0.5f, 0.5f});
  /// The whole texture as one sprite (an empty sprite when texture is null).
  static Sprite FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100,
                            Vec2 pivot = {0.5f, 0.5f});

  const std::shared_ptr<Texture>& texture() const { return _texture; }
  Rect pixelRect() const { return _rect; }
  float pixelsPerUnit() const { return _pixelsPerUnit; }
  Vec2 pivot() const { return _pivot; }
  /// Size in world units at scale 1.
  Vec2 size() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }
  /// The sprite's box in its object's local units (the pivot at the origin).
  Rect localBounds() const;
  /// No area: nothing to draw or measure.
  bool empty() const { return _rect.width <= 0 || _rect.height <= 0; }

  /// A label for logs and the store (for example the procedural texture's name).
  std::string name;

 private:
  std::shared_ptr<Texture> _texture;
  Rect _rect;
  float _pixelsPerUnit = 100;
  Vec2 _pivot{0.5f, 0.5f};
};

}  // namespace engine
