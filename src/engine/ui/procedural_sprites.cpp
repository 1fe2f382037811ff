/*
 * Computes white pixel images whose alpha alone carries the shape, from the distance of each
 * pixel's centre to the rim. The public functions clamp the size, look it up in a static map and
 * build the image only on the first request.
 */
#include "engine/ui/procedural_sprites.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/ui/sprite_image.h"

namespace engine {
namespace {

// A pixel centre right on the rim gets 128, half a pixel inside or more gets 255, half a pixel
// outside or more gets 0.
uint8_t Coverage(float distanceOutside) {
  // One pixel of soft edge: inside 1, outside 0.
  float c = std::clamp(0.5f - distanceOutside, 0.0f, 1.0f);
  return static_cast<uint8_t>(c * 255.0f + 0.5f);
}

std::shared_ptr<SpriteImage> MakeRoundedBox(int radius) {
  // The four extra pixels leave a straight stretch between the corners: radius 8 gives a size of
  // 20.
  int size = radius * 2 + 4;
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 255);
  float inner0 = static_cast<float>(radius), inner1 = static_cast<float>(size - radius);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      // Distance to the inner box that spans the corner centres, zero between them. On a straight
      // side the outermost pixel centre is then half a pixel inside, so it stays fully opaque.
      float dx = px < inner0 ? inner0 - px : px > inner1 ? px - inner1 : 0;
      float dy = py < inner0 ? inner0 - py : py > inner1 ? py - inner1 : 0;
      float outside = std::sqrt(dx * dx + dy * dy) - static_cast<float>(radius);
      rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] = Coverage(outside);
    }
  return std::make_shared<SpriteImage>(size, size, std::move(rgba));
}

std::shared_ptr<SpriteImage> MakeCircle(int diameter) {
  std::vector<uint8_t> rgba(static_cast<size_t>(diameter) * diameter * 4, 255);
  float r = diameter * 0.5f;
  for (int y = 0; y < diameter; ++y)
    for (int x = 0; x < diameter; ++x) {
      float dx = x + 0.5f - r, dy = y + 0.5f - r;
      rgba[(static_cast<size_t>(y) * diameter + x) * 4 + 3] =
          Coverage(std::sqrt(dx * dx + dy * dy) - r);
    }
  return std::make_shared<SpriteImage>(diameter, diameter, std::move(rgba));
}

}  // namespace

UiSprite ProceduralSprites::RoundedBox(int radius) {
  static std::map<int, std::shared_ptr<SpriteImage>> cache;
  // Clamped before the lookup, so 0 and 1 share one entry.
  radius = std::clamp(radius, 1, 256);
  auto& image = cache[radius];
  if (!image) image = MakeRoundedBox(radius);
  // One pixel more than the radius keeps the curve out of the stretched middle: for radius 8 the
  // border is 9 and 2 of the 20 pixels stretch.
  float b = static_cast<float>(radius + 1);
  return UiSprite(image, SpriteBorder{b, b, b, b});
}

UiSprite ProceduralSprites::Circle(int diameter) {
  static std::map<int, std::shared_ptr<SpriteImage>> cache;
  diameter = std::clamp(diameter, 2, 1024);
  auto& image = cache[diameter];
  if (!image) image = MakeCircle(diameter);
  return UiSprite(image);
}

}  // namespace engine
