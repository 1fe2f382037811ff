#pragma once
// Pixels held in memory from which a texture is made on demand for the surface that draws
// them. The UI's procedural pictures (rounded boxes, circles) live as these, so they survive
// a change of drawing surface and need no renderer to exist.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Graphics;
class Texture;

class SpriteImage {
 public:
  /// rgba: width * height * 4 bytes, row-major from the top, straight alpha.
  SpriteImage(int width, int height, std::vector<uint8_t> rgba);
  SpriteImage(const SpriteImage&) = delete;
  SpriteImage& operator=(const SpriteImage&) = delete;

  int width() const { return _width; }
  int height() const { return _height; }
  const std::vector<uint8_t>& pixels() const { return _rgba; }

  /// The texture for that surface, made on first use (and again after the surface changed);
  /// nullptr when it cannot be made.
  const Texture* TextureFor(Graphics& graphics);

 private:
  int _width, _height;
  std::vector<uint8_t> _rgba;
  Graphics* _owner = nullptr;
  std::shared_ptr<Texture> _texture;
};

}  // namespace engine
