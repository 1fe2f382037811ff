#include "content/game_textures.h"

#include <cmath>

#include "engine/render/procedural_textures.h"

namespace content {
namespace {

using Sample = engine::ProceduralTextures::Sample;

constexpr Sample kClear{1, 0};
constexpr int kSize = 128;

// A gold piece: a darker outer ring, an engraved inner ring and a small glint.
Sample Coin(float x, float y) {
  float r = std::hypot(x - 64, y - 64);
  if (r > 62) return kClear;
  float lum = r > 52 ? 0.68f : r > 46 ? 1.0f : (r > 38 && r < 42) ? 0.74f : 0.9f;
  float gx = (x - 46) / 12, gy = (y - 40) / 6;
  if (gx * gx + gy * gy < 1) lum = 1;
  return {lum, 1};
}

// A U: a rounded box with a rounded hole that opens through the top edge.
Sample Cup(float x, float y) {
  using engine::ProceduralTextures;
  bool outer = ProceduralTextures::RoundedBoxDistance(x, y, {6, 6, 116, 116}, 30) <= 0;
  bool hole = ProceduralTextures::RoundedBoxDistance(x, y, {22, -60, 84, 166}, 16) <= 0;
  return outer && !hole ? Sample{1, 1} : kClear;
}

}  // namespace

void RegisterGameTextures(engine::ProceduralTextures& textures) {
  textures.Register(kCoinTexture, kSize, kSize, Coin);
  textures.Register(kCupTexture, kSize, kSize, Cup);
}

}  // namespace content
