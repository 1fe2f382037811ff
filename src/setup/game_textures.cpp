#include "setup/game_textures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/procedural_textures.h"

namespace content {
namespace {

using engine::ProceduralTextures;
using Sample = ProceduralTextures::Sample;

constexpr Sample kClear{1, 0};
constexpr int kRoundSize = 128;

// The distance as hypot gives it (the square root of the exact sum, taken in double and
// rounded once), without hypot's library call for every sample.
float Dist(float x, float y, float cx, float cy) {
  const double dx = x - cx, dy = y - cy;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

using engine::CalmOf;
using engine::PeriodicCalmOf;

// How far (x, y) is from an ellipse's outline, at least, in pixels: the ellipse of the given
// centre and half-axes, `level` the value of (dx / ax)^2 + (dy / ay)^2 on the outline.
float EllipseCalm(float x, float y, float cx, float cy, float ax, float ay, float level = 1) {
  const float gx = (x - cx) / ax, gy = (y - cy) / ay;
  return std::abs(std::sqrt(gx * gx + gy * gy) - std::sqrt(level)) * std::min(ax, ay);
}

// (dx / ax)^2 + (dy / ay)^2 under a square root: 1 on the ellipse's outline, growing outwards.
float EllipseDistance(float x, float y, float cx, float cy, float ax, float ay) {
  const float gx = (x - cx) / ax, gy = (y - cy) / ay;
  return std::sqrt(gx * gx + gy * gy);
}

// A gold piece: a darker outer ring, an engraved inner ring and a small glint.
Sample Coin(float x, float y) {
  float r = Dist(x, y, 64, 64);
  if (r > 62) return kClear;
  float lum = r > 52 ? 0.68f : r > 46 ? 1.0f : (r > 38 && r < 42) ? 0.74f : 0.9f;
  float gx = (x - 46) / 12, gy = (y - 40) / 6;
  if (gx * gx + gy * gy < 1) lum = 1;
  return {lum, 1};
}

float CoinCalm(float x, float y) {
  return std::min(CalmOf(Dist(x, y, 64, 64), {62, 52, 46, 42, 38}),
                  EllipseCalm(x, y, 46, 40, 12, 6));
}

// What makes every ball read on every band and on its store tile: a near-black outline
// outside, a light rim inside it and a glint at the upper left, drawn untinted over the ball's
// shaded disc ("circle"). In play the outline is an eighth of the radius (over a pixel and a
// third for the smallest ball on the 540x960 window, so it keeps its tone once drawn); the
// store's tile shows a ball six times that size, where a thinner one reads as well.
constexpr float kOutlineLum = 0.05f;
struct RimWidths {
  float outline, rim;  // where each starts, from the centre of the 128-pixel picture
};
constexpr RimWidths kPlayRim{55, 48}, kTileRim{58.5f, 54};
constexpr float kOutlineStart = kPlayRim.outline;

template <const RimWidths& W>
Sample BallRim(float x, float y) {
  float r = Dist(x, y, 64, 64);
  if (r > 63) return kClear;
  if (r > W.outline) return {kOutlineLum, 1};
  if (r > W.rim) return {1, 1};
  float gx = (x - 45) / 11, gy = (y - 41) / 7;
  float glint = std::clamp(1.4f - (gx * gx + gy * gy), 0.0f, 1.0f);
  return {1, 0.85f * glint};
}

// The glint's alpha changes all over it (inside the ring).
template <const RimWidths& W>
float BallRimCalm(float x, float y) {
  const float gx = (x - 45) / 11, gy = (y - 41) / 7;
  if (gx * gx + gy * gy < 1.4f) return 0;
  return std::min(CalmOf(Dist(x, y, 64, 64), {63, W.outline, W.rim}),
                  EllipseCalm(x, y, 45, 41, 11, 7, 1.4f));
}

// Over a coin, whose picture brings its own darker ring: the dark outline and a white glint.
Sample CoinShine(float x, float y) {
  float r = Dist(x, y, 64, 64);
  if (r > 63) return kClear;
  if (r > kOutlineStart) return {kOutlineLum, 1};
  float gx = (x - 44) / 10, gy = (y - 38) / 5;
  return {1, 0.9f * std::clamp(1.4f - (gx * gx + gy * gy), 0.0f, 1.0f)};
}

float CoinShineCalm(float x, float y) {
  const float gx = (x - 44) / 10, gy = (y - 38) / 5;
  if (gx * gx + gy * gy < 1.4f) return 0;
  return std::min(CalmOf(Dist(x, y, 64, 64), {63, kOutlineStart}),
                  EllipseCalm(x, y, 44, 38, 10, 5, 1.4f));
}

// A U drawn at about the size it shows on screen (480 x 320 for a 2.4 x 1.6 bucket at 1080
// pixels across), so its curves stay sharp: a rounded box with a rounded hole that opens
// through the top edge, a slightly darker band along the outside for a crisp edge. The sides
// and floor are 1/8 of the picture thick, their centres 0.39 of it from the middle.
constexpr float kCupWidth = 480, kCupHeight = 320;

// How far (x, y) lies inside the U's body, in pixels (negative outside it).
float CupDepth(float x, float y) {
  const float w = kCupWidth, h = kCupHeight;
  const engine::Rect outer{w * 6 / 128, h * 6 / 128, w * 116 / 128, h * 116 / 128};
  const engine::Rect hole{w * 22 / 128, -h, w * 84 / 128, h + h * 106 / 128};
  const float d = ProceduralTextures::RoundedBoxDistance(x, y, outer, h * 0.22f);
  const float inHole = ProceduralTextures::RoundedBoxDistance(x, y, hole, h * 0.09f);
  return std::min(-d, inHole);
}

// A U whose body is drawn by `body` (the luminance at a point `depth` pixels inside it).
template <typename Body>
Sample CupOf(float x, float y, Body body) {
  const float depth = CupDepth(x, y);
  if (depth < 0) return kClear;
  return {body(x, y, depth), 1};
}

Sample Cup(float x, float y) {
  return CupOf(x, y, [](float, float, float depth) { return depth < 4 ? 0.82f : 1.0f; });
}

// The U's depth changes by at most a pixel a pixel (both outlines are distances).
float CupCalm(float x, float y) { return CalmOf(CupDepth(x, y), {0, 4}); }

// Candy stripes slanting across the U.
Sample CupStripes(float x, float y) {
  return CupOf(x, y, [](float px, float py, float depth) {
    if (depth < 4) return 0.7f;
    return std::fmod(px + py * 0.6f, 56.0f) < 26 ? 1.0f : 0.58f;
  });
}

float CupStripesCalm(float x, float y) {
  return std::min(CalmOf(CupDepth(x, y), {0, 4}),
                  PeriodicCalmOf(x + y * 0.6f, 56, {26}, std::sqrt(1.36f)));
}

// A crate of planks: horizontal boards with dark seams and a nail at each end.
Sample CupPlanks(float x, float y) {
  return CupOf(x, y, [](float px, float py, float depth) {
    if (depth < 5) return 0.55f;
    constexpr float kBoard = 34;
    const float along = std::fmod(py, kBoard);
    if (along < 4) return 0.5f;
    const int board = static_cast<int>(py / kBoard);
    const float grain = 0.06f * std::sin(px * 0.09f + static_cast<float>(board) * 1.7f);
    const float nailY = std::floor(py / kBoard) * kBoard + kBoard / 2 + 2;
    for (float nailX : {40.0f, kCupWidth - 40})
      if (Dist(px, py, nailX, nailY) < 5) return 0.45f;
    return (board % 2 ? 0.86f : 0.96f) + grain;
  });
}

// The grain changes all along a board; its seams, the nails and the outline do not.
float CupPlanksCalm(float x, float y) {
  const float depth = CupDepth(x, y);
  float calm = CalmOf(depth, {0, 5});
  if (depth < 5) return calm;
  constexpr float kBoard = 34;
  calm = std::min(calm, PeriodicCalmOf(y, kBoard, {4}));
  if (std::fmod(y, kBoard) < 4) return calm;
  const float nailY = std::floor(y / kBoard) * kBoard + kBoard / 2 + 2;
  for (float nailX : {40.0f, kCupWidth - 40}) {
    const float fromNail = Dist(x, y, nailX, nailY);
    if (fromNail < 5) return std::min(calm, 5 - fromNail);
  }
  return 0;
}

// A glowing tube along the U's outline over a dark body.
Sample CupNeon(float x, float y) {
  return CupOf(x, y, [](float, float, float depth) {
    if (depth < 3) return 0.55f;
    if (depth < 15) return 1.0f;
    return 0.22f;
  });
}

float CupNeonCalm(float x, float y) { return CalmOf(CupDepth(x, y), {0, 3, 15}); }

// The store's picture of a bucket: the same U drawn small (192 x 128), so that the store does
// not have to make the large pictures of looks that are not in play.
constexpr float kCupTileScale = 2.5f;
template <Sample (*Shape)(float, float)>
Sample CupTile(float x, float y) {
  return Shape(x * kCupTileScale, y * kCupTileScale);
}
template <float (*Calm)(float, float)>
float CupTileCalm(float x, float y) {
  return Calm(x * kCupTileScale, y * kCupTileScale) / kCupTileScale;
}
// The wide bucket's is as much wider as the bucket is (2:1 where the others are 3:2).
constexpr float kWideCupTileHeight = 96;
Sample WideCupTile(float x, float y) {
  return Cup(x * kCupTileScale, y * kCupHeight / kWideCupTileHeight);
}

float WideCupTileCalm(float x, float y) {
  constexpr float kStretch = kCupHeight / kWideCupTileHeight;
  return CupCalm(x * kCupTileScale, y * kStretch) / kStretch;
}

// A wall piece's outline: as tall as a piece shows (40 times its width), with rounded ends.
constexpr float kWallPictureWidth = 48, kWallPictureHeight = 1920;
float WallDistance(float x, float y) {
  const float w = kWallPictureWidth;
  return ProceduralTextures::RoundedBoxDistance(x, y, {1, 1, w - 2, kWallPictureHeight - 2},
                                                w / 2 - 1);
}

// The face of a wall: its luminance at a point of the piece (pixels of a 48 px wide piece) that
// lies `d` pixels from its outline (negative inside).
using WallFace = float (*)(float x, float y, float d);

// A wall of bricks: courses of two bricks, every other course shifted by half a brick, lines of
// mortar between.
float BrickFace(float x, float y, float) {
  constexpr float kCourse = 18, kBrick = 24, kMortar = 2.5f;
  const int course = static_cast<int>(y / kCourse);
  const float along = std::fmod(x + (course % 2 ? kBrick / 2 : 0), kBrick);
  if (std::fmod(y, kCourse) < kMortar || along < kMortar) return 0.62f;
  return course % 3 == 1 ? 0.92f : 1.0f;
}

// A rubber bumper: a capsule with a light line down each side.
float RubberFace(float, float, float d) { return d > -9 && d < -5 ? 1.0f : 0.72f; }

// Ice: pale, with slanting frost streaks and a bright edge.
float IceFace(float x, float y, float d) {
  if (d > -4) return 1.0f;
  const float streak = std::fmod(y - x * 1.4f + 4000, 90.0f);
  if (streak < 6) return 1.0f;
  if (streak < 30) return 0.9f;
  return 0.8f;
}

// Wood: boards along the wall with dark seams, a wavy grain and a knot now and then.
float WoodFace(float x, float y, float d) {
  if (d > -3) return 0.55f;
  constexpr float kBoard = 160;
  const float along = std::fmod(y, kBoard);
  if (along < 4) return 0.48f;
  const int board = static_cast<int>(y / kBoard);
  const float knotY = std::floor(y / kBoard) * kBoard + 40 + static_cast<float>(board % 3) * 30;
  if (Dist(x * 1.6f, y, 24 * 1.6f, knotY) < 9) return 0.6f;
  const float grain = std::fmod(x + 5 * std::sin(y * 0.05f + static_cast<float>(board)), 9.0f);
  return grain < 2 ? 0.8f : 0.95f;
}

// A laser: a white-hot core in a coloured glow.
float LaserFace(float x, float, float d) {
  const float fromCentre = std::abs(x - kWallPictureWidth / 2);
  if (fromCentre < 5) return 1.0f;
  return std::clamp(0.85f + d * 0.03f, 0.35f, 0.85f);
}

// A face's calm at a point inside the piece: its features along the piece's own x and y are
// drawn `stretch` times as large as the picture's pixels at most; `d` is in the picture's.
using FaceCalm = float (*)(float x, float y, float d, float stretch);

float BrickCalm(float x, float y, float, float stretch) {
  constexpr float kCourse = 18, kBrick = 24, kMortar = 2.5f;
  const int course = static_cast<int>(y / kCourse);
  return std::min(PeriodicCalmOf(y, kCourse, {kMortar}),
                  PeriodicCalmOf(x + (course % 2 ? kBrick / 2 : 0), kBrick, {kMortar})) /
         stretch;
}

float RubberCalm(float, float, float d, float) { return CalmOf(d, {-9, -5}); }

float IceCalm(float x, float y, float d, float stretch) {
  const float calm = CalmOf(d, {-4});
  if (d > -4) return calm;
  return std::min(calm,
                  PeriodicCalmOf(y - x * 1.4f + 4000, 90, {6, 30}, std::sqrt(2.96f)) / stretch);
}

float WoodCalm(float x, float y, float d, float stretch) {
  float calm = CalmOf(d, {-3});
  if (d > -3) return calm;
  constexpr float kBoard = 160;
  calm = std::min(calm, PeriodicCalmOf(y, kBoard, {4}) / stretch);
  if (std::fmod(y, kBoard) < 4) return calm;
  const int board = static_cast<int>(y / kBoard);
  const float knotY = std::floor(y / kBoard) * kBoard + 40 + static_cast<float>(board % 3) * 30;
  const float fromKnot = Dist(x * 1.6f, y, 24 * 1.6f, knotY);
  calm = std::min(calm, CalmOf(fromKnot, {9}, 1.6f) / stretch);
  if (fromKnot < 9) return calm;
  // The grain's lines: x + 5 sin(y / 20 + board) at 2 and at each 9 (all of it below 0 is
  // one tone).
  const float grain = x + 5 * std::sin(y * 0.05f + static_cast<float>(board));
  const float slope = std::sqrt(1 + 0.25f * 0.25f);
  const float lines = grain < 0 ? (2 - grain) / slope : PeriodicCalmOf(grain, 9, {2}, slope);
  return std::min(calm, lines / stretch);
}

float LaserCalm(float x, float, float d, float stretch) {
  const float fromCentre = std::abs(x - kWallPictureWidth / 2);
  const float core = CalmOf(fromCentre, {5}) / stretch;
  if (fromCentre < 5) return core;
  // The glow changes with d until it reaches its darkest, 0.35.
  const float glow = 0.85f + d * 0.03f;
  if (glow > 0.35f) return 0;
  return std::min(core, (0.35f - glow) / 0.03f);
}

template <WallFace Face>
Sample Wall(float x, float y) {
  const float d = WallDistance(x, y);
  return d > 0 ? kClear : Sample{Face(x, y, d), 1};
}

template <FaceCalm Calm>
float WallCalm(float x, float y) {
  const float d = WallDistance(x, y);
  return d > 0 ? d : std::min(-d, Calm(x, y, d, 1));
}

// The store's picture of a wall set: two short pieces of it standing side by side.
constexpr int kWallTileSize = 128;
template <WallFace Face>
Sample WallTile(float x, float y) {
  constexpr float kPiece = 40, kGap = 128 - 2 * 8 - 2 * kPiece;
  for (float left : {8.0f, 8 + kPiece + kGap}) {
    const engine::Rect piece{left, 6, kPiece, 116};
    const float d = ProceduralTextures::RoundedBoxDistance(x, y, piece, kPiece / 2);
    if (d <= 0) return {Face((x - left) * kWallPictureWidth / kPiece, y * 4, d), 1};
  }
  return kClear;
}

template <FaceCalm Calm>
float WallTileCalm(float x, float y) {
  constexpr float kPiece = 40, kGap = 128 - 2 * 8 - 2 * kPiece;
  float calm = std::numeric_limits<float>::max();
  for (float left : {8.0f, 8 + kPiece + kGap}) {
    const engine::Rect piece{left, 6, kPiece, 116};
    const float d = ProceduralTextures::RoundedBoxDistance(x, y, piece, kPiece / 2);
    if (d <= 0) return std::min(-d, Calm((x - left) * kWallPictureWidth / kPiece, y * 4, d, 4));
    calm = std::min(calm, d);
  }
  return calm;
}

// No walls: a ring crossed out.
Sample NoWall(float x, float y) {
  const float r = Dist(x, y, 64, 64);
  if (r > 60) return kClear;
  if (r > 48) return {1, 1};
  const float across = std::abs((x - 64) - (y - 64)) / std::sqrt(2.0f);
  return across < 7 ? Sample{1, 1} : kClear;
}

float NoWallCalm(float x, float y) {
  const float across = std::abs((x - 64) - (y - 64)) / std::sqrt(2.0f);
  return std::min(CalmOf(Dist(x, y, 64, 64), {60, 48}), CalmOf(across, {7}));
}

// Balls: a shaded disc like the engine's "circle" with a pattern in it; the ball's rim and glint
// are drawn over it.
template <typename Pattern>
Sample BallOf(float x, float y, Pattern pattern) {
  const float r = Dist(x, y, 64, 64);
  if (r > 62) return kClear;
  const float light = std::clamp(1 - Dist(x, y, 46, 44) / 90, 0.0f, 1.0f);
  return {pattern(x - 64, y - 64, r) * (0.8f + 0.2f * light), 1};
}

// A ball's pattern: its luminance at (dx, dy) from the centre, r away from it; and its calm
// there, good for points within a pixel's reach (ProceduralTextures::kSampleReach).
using Pattern = float (*)(float dx, float dy, float r);

// Broad slanting bands, a beach ball's.
float StripesPattern(float dx, float dy, float) {
  return std::fmod(dx * 0.8f + dy + 200, 44.0f) < 22 ? 1.0f : 0.5f;
}
float StripesPatternCalm(float dx, float dy, float) {
  return PeriodicCalmOf(dx * 0.8f + dy + 200, 44, {22}, std::sqrt(1.64f));
}

// Polka dots on a hexagonal grid.
constexpr float kDotStep = 30;
float DotsPattern(float dx, float dy, float) {
  const float row = std::round(dy / kDotStep);
  const float shift = std::fmod(std::abs(row), 2.0f) * kDotStep / 2;
  const float col = std::round((dx - shift) / kDotStep);
  const float ddx = dx - shift - col * kDotStep, ddy = dy - row * kDotStep;
  return ddx * ddx + ddy * ddy < 9.0f * 9.0f ? 1.0f : 0.56f;
}
// The dot's outline and the lines where the nearest row and column change.
float DotsPatternCalm(float dx, float dy, float) {
  const float row = std::round(dy / kDotStep);
  const float shift = std::fmod(std::abs(row), 2.0f) * kDotStep / 2;
  const float col = std::round((dx - shift) / kDotStep);
  const float fromDot = std::sqrt((dx - shift - col * kDotStep) * (dx - shift - col * kDotStep) +
                                  (dy - row * kDotStep) * (dy - row * kDotStep));
  constexpr float kAbove = 3 * kDotStep + kDotStep / 2;  // keeps the values above 0
  return std::min({CalmOf(fromDot, {9}), PeriodicCalmOf(dy + kAbove, kDotStep, {}),
                   PeriodicCalmOf(dx - shift + kAbove, kDotStep, {})});
}

// A dark ball with a white disc in its middle, like a pool ball.
float PoolPattern(float dx, float dy, float) {
  const float r = Dist(dx, dy, 0, -4);
  if (r < 20) return 1.0f;
  if (r < 23) return 0.5f;
  return 0.16f;
}
float PoolPatternCalm(float dx, float dy, float) { return CalmOf(Dist(dx, dy, 0, -4), {20, 23}); }

// The slope of a quantity that turns `perTurn` times a turn round the centre and grows by
// `perPixel` a pixel outwards, over a pixel's reach of a point r from the centre.
float TurningSlope(float r, float perTurn, float perPixel) {
  const float nearest = r - ProceduralTextures::kSampleReach;
  return nearest > 1 ? perTurn / nearest + perPixel : std::numeric_limits<float>::infinity();
}

// Two spiral arms.
float SwirlPattern(float dx, float dy, float r) {
  const float turn = std::atan2(dy, dx) + r * 0.075f;
  return std::sin(2 * turn) > 0 ? 1.0f : 0.55f;
}
float SwirlPatternCalm(float dx, float dy, float r) {
  // The arms' edges are where 2 turn is a multiple of pi.
  const float turn = std::atan2(dy, dx) + r * 0.075f;
  const float fromEdge = std::abs(std::remainder(2 * turn, 3.14159265f));
  return fromEdge / TurningSlope(r, 2, 2 * 0.075f);
}

// A five-pointed sparkle in the middle of a warm disc.
float StarOutline(float dx, float dy) {
  const float angle = std::atan2(dy, dx) + 1.5707963f;
  const float spike = 0.5f + 0.5f * std::cos(5 * angle);
  return 16 + 22 * spike * spike;
}
float StarPattern(float dx, float dy, float r) { return r < StarOutline(dx, dy) ? 1.0f : 0.7f; }
float StarPatternCalm(float dx, float dy, float r) {
  // The outline's radius turns by at most 22 * 2 * 5 / 2 a radian.
  return std::abs(r - StarOutline(dx, dy)) / TurningSlope(r, 110, 1);
}

template <Pattern P>
Sample Ball(float x, float y) {
  return BallOf(x, y, P);
}
float BallCalm(float x, float y) { return std::max(Dist(x, y, 64, 64) - 62, 0.0f); }

// A ball's pixel: where its pattern is the same all over the pixel it is worked out once, and
// only the shading is sampled.
template <Pattern P, Pattern Calm>
auto BallPixel(Sample (*ball)(float, float), float x, float y) {
  const float dx = x - 64, dy = y - 64, r = Dist(x, y, 64, 64);
  const bool steady = Calm(dx, dy, r) > ProceduralTextures::kSampleReach;
  const float value = steady ? P(dx, dy, r) : 0;
  return [ball, steady, value](float sx, float sy) {
    return steady ? BallOf(sx, sy, [value](float, float, float) { return value; }) : ball(sx, sy);
  };
}

template <Pattern P, Pattern Calm>
void RegisterBall(ProceduralTextures& textures, const char* name) {
  textures.Register(name, kRoundSize, kRoundSize, Ball<P>, BallCalm, BallPixel<P, Calm>,
                    ProceduralTextures::Making::AfterStart);
}

// Where balls come from: the mouth of a pipe seen from below, a dark opening inside a light
// lip that is shaded darker along its lower edge. Twice as wide as tall.
constexpr int kHoleWidth = 128, kHoleHeight = 64;
Sample BallHole(float x, float y) {
  const float lip = EllipseDistance(x, y, 64, 30, 61, 27);
  if (lip > 1) return kClear;
  const float opening = EllipseDistance(x, y, 64, 27, 47, 17);
  if (opening <= 1) return {0.10f + 0.12f * std::clamp((y - 12) / 30, 0.0f, 1.0f), 1};
  // The lip: light above, a little darker below the opening.
  return {y > 38 ? 0.78f : 1.0f, 1};
}
float BallHoleCalm(float x, float y) {
  const float lipCalm = EllipseCalm(x, y, 64, 30, 61, 27);
  if (EllipseDistance(x, y, 64, 30, 61, 27) > 1) return lipCalm;
  if (EllipseDistance(x, y, 64, 27, 47, 17) <= 1) return 0;  // shaded from top to bottom
  return std::min({lipCalm, EllipseCalm(x, y, 64, 27, 47, 17), CalmOf(y, {38})});
}

// A hit's pop: a soft light ring that grows and fades behind the ball.
constexpr int kPopSize = 64;
Sample HitPop(float x, float y) {
  const float fromRing = (Dist(x, y, 32, 32) - 24) / 5;
  return {1, std::exp(-fromRing * fromRing)};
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

// Each part's outline is a distance, so the nearest of them bounds where the picture changes.
float RectangleCalm(float x, float y, engine::Rect rect) {
  return std::abs(ProceduralTextures::RoundedBoxDistance(x, y, rect, 0));
}

float LockCalm(float x, float y) {
  return std::min({CalmOf(Dist(x, y, 48, 60), {7}), RectangleCalm(x, y, {45, 60, 6, 15}),
                   CalmOf(ProceduralTextures::RoundedBoxDistance(x, y, {18, 42, 60, 46}, 10), {0}),
                   CalmOf(y, {44}), CalmOf(Dist(x, y, 48, 42), {13, 22})});
}

// A house: a roof over a box, a chimney, the door cut out.
Sample Home(float x, float y) {
  if (x > 40 && x < 56 && y > 62) return kClear;
  const bool roof = y >= 12 && y <= 50 && std::abs(x - 48) <= (y - 12) * 42 / 38;
  const bool body = x >= 22 && x <= 74 && y >= 46 && y <= 86;
  const bool chimney = x >= 62 && x <= 72 && y >= 18 && y <= 40;
  return roof || body || chimney ? Sample{1, 1} : kClear;
}

float HomeCalm(float x, float y) {
  // The roof's sides: |x - 48| = (y - 12) * 42 / 38.
  constexpr float kRoofSlope = 42.0f / 38;
  const float roofSides =
      CalmOf(std::abs(x - 48) - (y - 12) * kRoofSlope, {0}, std::sqrt(1 + kRoofSlope * kRoofSlope));
  return std::min({RectangleCalm(x, y, {40, 62, 16, 1000}), CalmOf(y, {12, 50}), roofSides,
                   RectangleCalm(x, y, {22, 46, 52, 40}), RectangleCalm(x, y, {62, 18, 10, 22})});
}

}  // namespace

void RegisterGameTextures(ProceduralTextures& textures) {
  using Making = ProceduralTextures::Making;
  textures.Register(kCoinTexture, kRoundSize, kRoundSize, Coin, CoinCalm);
  textures.Register(kBallRimTexture, kRoundSize, kRoundSize, BallRim<kPlayRim>,
                    BallRimCalm<kPlayRim>);
  textures.Register(kBallTileRimTexture, kRoundSize, kRoundSize, BallRim<kTileRim>,
                    BallRimCalm<kTileRim>, Making::AfterStart);
  textures.Register(kCoinShineTexture, kRoundSize, kRoundSize, CoinShine, CoinShineCalm);
  // The large pictures of the store's looks are made when a level first shows them (under the
  // loading overlay), all but the first bucket's, which every new player sees in the first
  // level; that one and the small ones (balls, store pictures) are drawn off the main thread
  // after the start, so that the first level and the store open at once and the first menu
  // does not wait for them.
  constexpr Making kForTheStore = Making::AfterStart;
  const int cupWidth = static_cast<int>(kCupWidth), cupHeight = static_cast<int>(kCupHeight);
  textures.Register(kCupTexture, cupWidth, cupHeight, Cup, CupCalm, Making::AfterStart);
  textures.Register(kCupStripesTexture, cupWidth, cupHeight, CupStripes, CupStripesCalm,
                    Making::OnFirstUse);
  textures.Register(kCupPlanksTexture, cupWidth, cupHeight, CupPlanks, CupPlanksCalm,
                    Making::OnFirstUse);
  textures.Register(kCupNeonTexture, cupWidth, cupHeight, CupNeon, CupNeonCalm, Making::OnFirstUse);
  const int cupTileWidth = static_cast<int>(kCupWidth / kCupTileScale);
  const int cupTileHeight = static_cast<int>(kCupHeight / kCupTileScale);
  textures.Register(kCupTileTexture, cupTileWidth, cupTileHeight, CupTile<Cup>,
                    CupTileCalm<CupCalm>, kForTheStore);
  textures.Register(kWideCupTileTexture, cupTileWidth, static_cast<int>(kWideCupTileHeight),
                    WideCupTile, WideCupTileCalm, kForTheStore);
  textures.Register(kCupStripesTileTexture, cupTileWidth, cupTileHeight, CupTile<CupStripes>,
                    CupTileCalm<CupStripesCalm>, kForTheStore);
  textures.Register(kCupPlanksTileTexture, cupTileWidth, cupTileHeight, CupTile<CupPlanks>,
                    CupTileCalm<CupPlanksCalm>, kForTheStore);
  textures.Register(kCupNeonTileTexture, cupTileWidth, cupTileHeight, CupTile<CupNeon>,
                    CupTileCalm<CupNeonCalm>, kForTheStore);
  const int wallWidth = static_cast<int>(kWallPictureWidth);
  const int wallHeight = static_cast<int>(kWallPictureHeight);
  textures.Register(kBricksTexture, wallWidth, wallHeight, Wall<BrickFace>, WallCalm<BrickCalm>,
                    Making::OnFirstUse);
  textures.Register(kRubberWallTexture, wallWidth, wallHeight, Wall<RubberFace>,
                    WallCalm<RubberCalm>, Making::OnFirstUse);
  textures.Register(kIceWallTexture, wallWidth, wallHeight, Wall<IceFace>, WallCalm<IceCalm>,
                    Making::OnFirstUse);
  textures.Register(kWoodWallTexture, wallWidth, wallHeight, Wall<WoodFace>, WallCalm<WoodCalm>,
                    Making::OnFirstUse);
  textures.Register(kLaserWallTexture, wallWidth, wallHeight, Wall<LaserFace>, WallCalm<LaserCalm>,
                    Making::OnFirstUse);
  const int tile = kWallTileSize;
  textures.Register(kBricksTileTexture, tile, tile, WallTile<BrickFace>, WallTileCalm<BrickCalm>,
                    kForTheStore);
  textures.Register(kRubberTileTexture, tile, tile, WallTile<RubberFace>, WallTileCalm<RubberCalm>,
                    kForTheStore);
  textures.Register(kIceTileTexture, tile, tile, WallTile<IceFace>, WallTileCalm<IceCalm>,
                    kForTheStore);
  textures.Register(kWoodTileTexture, tile, tile, WallTile<WoodFace>, WallTileCalm<WoodCalm>,
                    kForTheStore);
  textures.Register(kLaserTileTexture, tile, tile, WallTile<LaserFace>, WallTileCalm<LaserCalm>,
                    kForTheStore);
  textures.Register(kNoWallTexture, tile, tile, NoWall, NoWallCalm, kForTheStore);
  RegisterBall<StripesPattern, StripesPatternCalm>(textures, kBallStripesTexture);
  RegisterBall<DotsPattern, DotsPatternCalm>(textures, kBallDotsTexture);
  RegisterBall<PoolPattern, PoolPatternCalm>(textures, kBallPoolTexture);
  RegisterBall<SwirlPattern, SwirlPatternCalm>(textures, kBallSwirlTexture);
  RegisterBall<StarPattern, StarPatternCalm>(textures, kBallStarTexture);
  // The play field's pictures are made when the first level shows them.
  textures.Register(kBallHoleTexture, kHoleWidth, kHoleHeight, BallHole, BallHoleCalm,
                    Making::OnFirstUse);
  textures.Register(kHitPopTexture, kPopSize, kPopSize, HitPop, Making::OnFirstUse);
  textures.Register(kLockTexture, kIconSize, kIconSize, Lock, LockCalm);
  textures.Register(kHomeTexture, kIconSize, kIconSize, Home, HomeCalm);
}

}  // namespace content
