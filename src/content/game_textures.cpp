#include "content/game_textures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/procedural_textures.h"

namespace content {
namespace {

using engine::ProceduralTextures;
using Sample = ProceduralTextures::Sample;

constexpr Sample kClear{1, 0};
constexpr int kRoundSize = 128;

float Dist(float x, float y, float cx, float cy) { return std::hypot(x - cx, y - cy); }

// A gold piece: a darker outer ring, an engraved inner ring and a small glint.
Sample Coin(float x, float y) {
  float r = Dist(x, y, 64, 64);
  if (r > 62) return kClear;
  float lum = r > 52 ? 0.68f : r > 46 ? 1.0f : (r > 38 && r < 42) ? 0.74f : 0.9f;
  float gx = (x - 46) / 12, gy = (y - 40) / 6;
  if (gx * gx + gy * gy < 1) lum = 1;
  return {lum, 1};
}

// What makes every ball read on every band: a dark outline outside, a light rim inside it and
// a glint at the upper left, drawn untinted over the ball's shaded disc ("circle").
Sample BallRim(float x, float y) {
  float r = Dist(x, y, 64, 64);
  if (r > 63) return kClear;
  if (r > 57.5f) return {0.12f, 1};
  if (r > 51) return {1, 1};
  float gx = (x - 45) / 11, gy = (y - 41) / 7;
  float glint = std::clamp(1.4f - (gx * gx + gy * gy), 0.0f, 1.0f);
  return {1, 0.85f * glint};
}

// Over a coin, whose picture brings its own darker ring: the dark outline and a white glint.
Sample CoinShine(float x, float y) {
  float r = Dist(x, y, 64, 64);
  if (r > 63) return kClear;
  if (r > 57.5f) return {0.12f, 1};
  float gx = (x - 44) / 10, gy = (y - 38) / 5;
  return {1, 0.9f * std::clamp(1.4f - (gx * gx + gy * gy), 0.0f, 1.0f)};
}

// A U drawn at about the size it shows on screen (480 x 320 for a 2.4 x 1.6 bucket at 1080
// pixels across), so its curves stay sharp: a rounded box with a rounded hole that opens
// through the top edge, a slightly darker band along the outside for a crisp edge. The sides
// and floor are 1/8 of the picture thick, their centres 0.39 of it from the middle.
constexpr float kCupWidth = 480, kCupHeight = 320;
Sample Cup(float x, float y) {
  const float w = kCupWidth, h = kCupHeight;
  const engine::Rect outer{w * 6 / 128, h * 6 / 128, w * 116 / 128, h * 116 / 128};
  const engine::Rect hole{w * 22 / 128, -h, w * 84 / 128, h + h * 106 / 128};
  float d = ProceduralTextures::RoundedBoxDistance(x, y, outer, h * 0.22f);
  if (d > 0 || ProceduralTextures::RoundedBoxDistance(x, y, hole, h * 0.09f) <= 0) return kClear;
  return {d > -4 ? 0.82f : 1.0f, 1};
}

// A wall piece's outline: as tall as a piece shows (40 times its width), with rounded ends.
constexpr float kWallPictureWidth = 48, kWallPictureHeight = 1920;
float WallDistance(float x, float y) {
  const float w = kWallPictureWidth;
  return ProceduralTextures::RoundedBoxDistance(x, y, {1, 1, w - 2, kWallPictureHeight - 2},
                                                w / 2 - 1);
}

// A wall of bricks: courses of two bricks, every other course shifted by half a brick, lines of
// mortar between.
Sample Bricks(float x, float y) {
  if (WallDistance(x, y) > 0) return kClear;
  constexpr float kCourse = 18, kBrick = 24, kMortar = 2.5f;
  const int course = static_cast<int>(y / kCourse);
  const float along = std::fmod(x + (course % 2 ? kBrick / 2 : 0), kBrick);
  if (std::fmod(y, kCourse) < kMortar || along < kMortar) return {0.62f, 1};
  return {course % 3 == 1 ? 0.92f : 1.0f, 1};
}

// A rubber bumper: a capsule with a light line down each side.
Sample RubberWall(float x, float y) {
  float d = WallDistance(x, y);
  if (d > 0) return kClear;
  return {d > -9 && d < -5 ? 1.0f : 0.72f, 1};
}

// A padlock: the shackle's arch over a rounded body, the keyhole (a round hole over a slot) cut
// through so the badge under it shows.
constexpr int kIconSize = 96;
Sample Lock(float x, float y) {
  const float hole = Dist(x, y, 48, 60);
  if (hole < 7 || (x > 45 && x < 51 && y > 60 && y < 75)) return kClear;
  if (ProceduralTextures::RoundedBoxDistance(x, y, {18, 42, 60, 46}, 10) <= 0) return {1, 1};
  const float arch = Dist(x, y, 48, 42);
  if (y <= 44 && arch >= 13 && arch <= 22) return {1, 1};
  return kClear;
}

// A house: a roof over a box, a chimney, the door cut out.
Sample Home(float x, float y) {
  if (x > 40 && x < 56 && y > 62) return kClear;
  const bool roof = y >= 12 && y <= 50 && std::abs(x - 48) <= (y - 12) * 42 / 38;
  const bool body = x >= 22 && x <= 74 && y >= 46 && y <= 86;
  const bool chimney = x >= 62 && x <= 72 && y >= 18 && y <= 40;
  return roof || body || chimney ? Sample{1, 1} : kClear;
}

}  // namespace

void RegisterGameTextures(ProceduralTextures& textures) {
  textures.Register(kCoinTexture, kRoundSize, kRoundSize, Coin);
  textures.Register(kBallRimTexture, kRoundSize, kRoundSize, BallRim);
  textures.Register(kCoinShineTexture, kRoundSize, kRoundSize, CoinShine);
  textures.Register(kCupTexture, static_cast<int>(kCupWidth), static_cast<int>(kCupHeight), Cup);
  const int wallWidth = static_cast<int>(kWallPictureWidth);
  const int wallHeight = static_cast<int>(kWallPictureHeight);
  textures.Register(kBricksTexture, wallWidth, wallHeight, Bricks);
  textures.Register(kRubberWallTexture, wallWidth, wallHeight, RubberWall);
  textures.Register(kLockTexture, kIconSize, kIconSize, Lock);
  textures.Register(kHomeTexture, kIconSize, kIconSize, Home);
}

}  // namespace content
