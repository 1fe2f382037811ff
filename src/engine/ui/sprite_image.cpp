#include "engine/ui/sprite_image.h"

#include <SDL.h>

#include "engine/render/graphics.h"

namespace engine {

SpriteImage::SpriteImage(int width, int height, std::vector<uint8_t> rgba)
    : _width(width), _height(height), _rgba(std::move(rgba)) {
  _rgba.resize(static_cast<size_t>(width) * height * 4, 0);
}

const Texture* SpriteImage::TextureFor(Graphics& graphics) {
  // A surface at the address of a destroyed one has had our texture released (sdl() null).
  if (_texture && _owner == &graphics && _texture->sdl()) return _texture.get();
  _texture = graphics.CreateTexture(_width, _height, _rgba);
  _owner = &graphics;
  if (_texture) SDL_SetTextureScaleMode(_texture->sdl(), SDL_ScaleModeLinear);
  return _texture.get();
}

}  // namespace engine
