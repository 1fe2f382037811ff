#pragma once
// Draws a sprite with its object's world position, rotation and scale, tinted by a colour
// whose alpha is the opacity. Draw mode is simple: the whole sprite, scaled.

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(Sprite sprite, Color color = Color::White())
      : _sprite(std::move(sprite)), _color(color) {}

  const Sprite& sprite() const { return _sprite; }
  void SetSprite(Sprite sprite) { _sprite = std::move(sprite); }

  /// Tint multiplied into the texture; its alpha is the opacity.
  Color color() const { return _color; }
  void SetColor(Color color) { _color = color; }
  /// The opacity alone (the colour's alpha), from 0 to 1.
  float alpha() const { return _color.a; }
  void SetAlpha(float alpha) { _color.a = alpha; }

  /// Mirrors the picture across its own vertical (flipX) or horizontal (flipY) axis through
  /// the pivot. Bounds and colliders are not affected.
  bool flipX() const { return _flipX; }
  void SetFlipX(bool flip) { _flipX = flip; }
  bool flipY() const { return _flipY; }
  void SetFlipY(bool flip) { _flipY = flip; }

  /// The world box of the sprite after the object's position, rotation and scale (a
  /// zero-size box at the object's position for the empty sprite).
  Rect bounds() const override;
  void Draw(RenderContext& context) const override;

 private:
  Sprite _sprite;
  Color _color = Color::White();
  bool _flipX = false, _flipY = false;
};

}  // namespace engine
