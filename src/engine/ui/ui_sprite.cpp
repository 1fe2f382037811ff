/*
 * Lets one sprite draw from either of two pixel sources; the image is asked first and the ready
 * texture serves only when there is no image, both for the texture and for its size.
 */
#include "engine/ui/ui_sprite.h"

#include "engine/render/graphics.h"
#include "engine/ui/sprite_image.h"

namespace engine {

UiSprite::UiSprite(std::shared_ptr<SpriteImage> image, SpriteBorder border)
    : _image(std::move(image)), _border(border) {
  // A null image leaves the region at its default, and valid() then returns false.
  if (_image)
    _region = {0, 0, static_cast<float>(_image->width()), static_cast<float>(_image->height())};
}

UiSprite::UiSprite(std::shared_ptr<SpriteImage> image, Rect region, SpriteBorder border)
    : _image(std::move(image)), _region(region), _border(border) {}

UiSprite::UiSprite(std::shared_ptr<Texture> texture, SpriteBorder border)
    : _texture(std::move(texture)), _border(border) {
  if (_texture)
    _region = {0, 0, static_cast<float>(_texture->width()), static_cast<float>(_texture->height())};
}

const Texture* UiSprite::TextureFor(Graphics& graphics) const {
  if (_image) return _image->TextureFor(graphics);
  // A texture object without an SDL texture behind it gives nullptr, just as having no source
  // does.
  return _texture && _texture->sdl() ? _texture.get() : nullptr;
}

Vec2 UiSprite::textureSize() const {
  if (_image) return {static_cast<float>(_image->width()), static_cast<float>(_image->height())};
  if (_texture)
    return {static_cast<float>(_texture->width()), static_cast<float>(_texture->height())};
  return {0, 0};
}

}  // namespace engine
