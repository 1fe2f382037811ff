#pragma once
// A picture for an Image: a region of a texture, with optional nine-slice borders. The pixels
// come either from a SpriteImage (made into a texture for the drawing surface on demand) or
// from a texture that the caller already made on the current surface.

#include <memory>

#include "engine/core/math.h"

namespace engine {

class Graphics;
class SpriteImage;
class Texture;

struct SpriteBorder {
  /// Texture pixels kept unstretched at each edge when the image is sliced.
  float left = 0, bottom = 0, right = 0, top = 0;
  constexpr bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

class UiSprite {
 public:
  UiSprite() = default;
  /// The whole image (or a region of it, texture pixels, origin top-left).
  explicit UiSprite(std::shared_ptr<SpriteImage> image, SpriteBorder border = {});
  UiSprite(std::shared_ptr<SpriteImage> image, Rect region, SpriteBorder border = {});
  /// A texture made by the caller on the surface that will draw it.
  explicit UiSprite(std::shared_ptr<Texture> texture, SpriteBorder border = {});

  bool valid() const { return _image || _texture; }
  /// The same picture cut to another region (texture pixels, origin top-left).
  UiSprite Cut(Rect region) const {
    UiSprite cut = *this;
    cut._region = region;
    return cut;
  }
  /// The region in texture pixels, origin top-left.
  Rect region() const { return _region; }
  SpriteBorder border() const { return _border; }
  /// Texture pixels per UI unit for the borders of a sliced image.
  float pixelsPerUnit = 1;

  /// The texture to draw with on that surface, or nullptr.
  const Texture* TextureFor(Graphics& graphics) const;
  /// Texture size in pixels.
  Vec2 textureSize() const;

 private:
  std::shared_ptr<SpriteImage> _image;
  std::shared_ptr<Texture> _texture;
  Rect _region;
  SpriteBorder _border;
};

}  // namespace engine
