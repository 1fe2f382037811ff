#include "engine/render/procedural_textures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "engine/render/graphics.h"

namespace engine {
namespace {

// One sample of a shape: luminance (the white the tint multiplies) and coverage.
struct Sample {
  float lum = 1, alpha = 0;
};
using Shape = std::function<Sample(float x, float y)>;

struct Recipe {
  std::string name;
  int width, height;
  Shape shape;
};

constexpr Sample kEmpty{1, 0};

float Dist(float x, float y, float cx, float cy) { return std::hypot(x - cx, y - cy); }

// Signed distance to a rounded rectangle (negative inside).
float RoundedBoxDistance(float x, float y, Rect box, float radius) {
  float hx = box.width / 2 - radius, hy = box.height / 2 - radius;
  Vec2 c = box.center();
  float qx = std::abs(x - c.x) - hx, qy = std::abs(y - c.y) - hy;
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

bool InsidePolygon(float x, float y, const std::vector<Vec2>& poly) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 &a = poly[i], &b = poly[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

Shape Polygon(std::vector<Vec2> points) {
  return [points](float x, float y) { return InsidePolygon(x, y, points) ? Sample{1, 1} : kEmpty; };
}

// A ball's body: a disc shaded from a bright upper left to a deeper lower right, so the tint
// reads as a round thing. Its edge lies under the ball's rim.
Sample Ball(float x, float y) {
  float r = Dist(x, y, 64, 64);
  if (r > 62) return kEmpty;
  float light = std::clamp(1 - Dist(x, y, 46, 44) / 90, 0.0f, 1.0f);
  return {0.78f + 0.22f * light, 1};
}

// What makes every ball read on every band: a dark outline outside, a light rim inside it and
// a glint at the upper left, drawn untinted over the ball's body.
Sample BallRim(float x, float y) {
  float r = Dist(x, y, 64, 64);
  if (r > 63) return kEmpty;
  if (r > 57.5f) return {0.12f, 1};
  if (r > 51) return {1, 1};
  float gx = (x - 45) / 11, gy = (y - 41) / 7;
  float glint = std::clamp(1.4f - (gx * gx + gy * gy), 0.0f, 1.0f);
  return {1, 0.85f * glint};
}

// Over a coin, whose picture brings its own darker ring: the dark outline and a white glint.
Sample CoinShine(float x, float y) {
  float r = Dist(x, y, 64, 64);
  if (r > 63) return kEmpty;
  if (r > 57.5f) return {0.12f, 1};
  float gx = (x - 44) / 10, gy = (y - 38) / 5;
  return {1, 0.9f * std::clamp(1.4f - (gx * gx + gy * gy), 0.0f, 1.0f)};
}

// A gold piece: a darker outer ring, an engraved inner ring and a small glint.
Sample Coin(float x, float y) {
  float r = Dist(x, y, 64, 64);
  if (r > 62) return kEmpty;
  float lum = r > 52 ? 0.68f : r > 46 ? 1.0f : (r > 38 && r < 42) ? 0.74f : 0.9f;
  float gx = (x - 46) / 12, gy = (y - 40) / 6;
  if (gx * gx + gy * gy < 1) lum = 1;
  return {lum, 1};
}

Sample Ring(float x, float y) {
  float r = Dist(x, y, 64, 64);
  return r >= 48 && r <= 62 ? Sample{1, 1} : kEmpty;
}

Sample RoundedBox(float x, float y) {
  float d = RoundedBoxDistance(x, y, {2, 2, 124, 124}, 24);
  if (d > 0) return kEmpty;
  return {d > -6 ? 0.8f : 1.0f, 1};
}

// A U drawn at about the size it shows on screen (480 x 320 for a 2.4 x 1.6 bucket at 1080
// pixels across), so its curves stay sharp: a rounded box with a rounded hole that opens
// through the top edge, a slightly darker band along the outside for a crisp edge. The sides
// and floor are 1/8 of the picture thick, their centres 0.39 of it from the middle.
constexpr float kCupWidth = 480, kCupHeight = 320;
Sample Cup(float x, float y) {
  const float w = kCupWidth, h = kCupHeight;
  const Rect outer{w * 6 / 128, h * 6 / 128, w * 116 / 128, h * 116 / 128};
  const Rect hole{w * 22 / 128, -h, w * 84 / 128, h + h * 106 / 128};
  float d = RoundedBoxDistance(x, y, outer, h * 0.22f);
  if (d > 0 || RoundedBoxDistance(x, y, hole, h * 0.09f) <= 0) return kEmpty;
  return {d > -4 ? 0.82f : 1.0f, 1};
}

// A wall of bricks as tall as a wall piece shows (40 times its width), with rounded ends:
// courses of two bricks, every other course shifted by half a brick, lines of mortar between.
constexpr float kWallPictureWidth = 48, kWallPictureHeight = 1920;
Sample Bricks(float x, float y) {
  const float w = kWallPictureWidth;
  if (RoundedBoxDistance(x, y, {1, 1, w - 2, kWallPictureHeight - 2}, w / 2 - 1) > 0) return kEmpty;
  constexpr float kCourse = 18, kBrick = 24, kMortar = 2.5f;
  const int course = static_cast<int>(y / kCourse);
  const float along = std::fmod(x + (course % 2 ? kBrick / 2 : 0), kBrick);
  if (std::fmod(y, kCourse) < kMortar || along < kMortar) return {0.62f, 1};
  return {course % 3 == 1 ? 0.92f : 1.0f, 1};
}

// A rubber bumper as tall as a wall piece shows: a capsule with a light line down each side.
Sample RubberWall(float x, float y) {
  const float w = kWallPictureWidth;
  float d = RoundedBoxDistance(x, y, {1, 1, w - 2, kWallPictureHeight - 2}, w / 2 - 1);
  if (d > 0) return kEmpty;
  return {d > -9 && d < -5 ? 1.0f : 0.72f, 1};
}

Sample Stripes(float x, float) { return x < 32 ? Sample{1, 1} : kEmpty; }

// Two diagonal stripes a tile, drawn large enough to show a texel a pixel at the game's size.
Sample Hatch(float x, float y) { return std::fmod(x + y, 64.0f) < 20 ? Sample{1, 1} : kEmpty; }

Sample Glow(float x, float y) {
  float t = std::clamp(1 - Dist(x, y, 32, 32) / 32, 0.0f, 1.0f);
  return {1, t * t * (3 - 2 * t)};
}

// Opaque at the top, clear at the bottom, with short solid ends so both tones are reached.
Sample Gradient(float, float y) { return {1, std::clamp(1.2f - 1.4f * y / 64, 0.0f, 1.0f)}; }

std::vector<Vec2> StarPoints() {
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    float radius = i % 2 == 0 ? 62.0f : 25.0f;
    float angle = (-90.0f + 36.0f * static_cast<float>(i)) * kDegToRad;
    points.push_back({64 + radius * std::cos(angle), 66 + radius * std::sin(angle)});
  }
  return points;
}

const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = {
      {"white", 4, 4,
       [](float, float) {
         return Sample{1, 1};
       }},
      {"circle", 128, 128, Ball},
      {"coin", 128, 128, Coin},
      {"ring", 128, 128, Ring},
      {"rounded_box", 128, 128, RoundedBox},
      {"ball_rim", 128, 128, BallRim},
      {"coin_shine", 128, 128, CoinShine},
      {"cup", static_cast<int>(kCupWidth), static_cast<int>(kCupHeight), Cup},
      {"bricks", static_cast<int>(kWallPictureWidth), static_cast<int>(kWallPictureHeight), Bricks},
      {"rubber_wall", static_cast<int>(kWallPictureWidth), static_cast<int>(kWallPictureHeight),
       RubberWall},
      {"stripes", 64, 64, Stripes},
      {"hatch", 128, 128, Hatch},
      {"chevrons", 128, 128,
       Polygon({{20, 14}, {62, 14}, {108, 64}, {62, 114}, {20, 114}, {66, 64}})},
      {"arrow", 128, 128, Polygon({{16, 12}, {116, 64}, {16, 116}, {36, 64}})},
      {"star", 128, 128, Polygon(StarPoints())},
      {"glow", 64, 64, Glow},
      {"gradient", 64, 64, Gradient},
  };
  return recipes;
}

const Recipe* FindRecipe(const std::string& name) {
  for (const Recipe& r : Recipes())
    if (r.name == name) return &r;
  return nullptr;
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Color ProceduralTextures::Image::At(int x, int y) const {
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

const std::vector<std::string>& ProceduralTextures::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Recipe& r : Recipes()) out.push_back(r.name);
    return out;
  }();
  return names;
}

ProceduralTextures::Image ProceduralTextures::Generate(const std::string& name) {
  const Recipe* recipe = FindRecipe(name);
  if (!recipe) return {};
  // 4x4 samples a pixel smooth the edges; luminance is averaged over the covered samples so
  // edge pixels keep the shape's own tone (no dark fringe when blended).
  constexpr int kSamples = 4;
  Image image{recipe->width, recipe->height, {}};
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      float covered = 0, lum = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          Sample s = recipe->shape(static_cast<float>(x) + (sx + 0.5f) / kSamples,
                                   static_cast<float>(y) + (sy + 0.5f) / kSamples);
          covered += s.alpha;
          lum += s.lum * s.alpha;
        }
      float l = covered > 0 ? lum / covered : 1;
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      p[0] = p[1] = p[2] = Byte(l);
      p[3] = Byte(covered / (kSamples * kSamples));
    }
  return image;
}

ProceduralTextures::ProceduralTextures(Graphics* graphics) : _graphics(graphics) {}

void ProceduralTextures::CreateAll() {
  for (const std::string& name : Names()) Get(name);
}

std::shared_ptr<Texture> ProceduralTextures::Get(const std::string& name) {
  auto it = _textures.find(name);
  if (it != _textures.end()) return it->second;
  if (!FindRecipe(name)) {
    Log::Warning("No procedural texture named '{}'", name);
    return nullptr;
  }
  if (!_graphics) return nullptr;
  Image image = Generate(name);
  auto texture = _graphics->CreateTexture(image.width, image.height, image.rgba);
  if (texture) _textures[name] = texture;
  return texture;
}

Sprite ProceduralTextures::MakeSprite(const std::string& name, float pixelsPerUnit, Vec2 pivot) {
  const Recipe* recipe = FindRecipe(name);
  if (!recipe) {
    Log::Warning("No procedural texture named '{}'", name);
    return Sprite();
  }
  Rect whole{0, 0, static_cast<float>(recipe->width), static_cast<float>(recipe->height)};
  if (pixelsPerUnit <= 0) pixelsPerUnit = whole.width;
  Sprite sprite(Get(name), whole, pixelsPerUnit, pivot);
  sprite.name = name;
  return sprite;
}

std::shared_ptr<Texture> ProceduralTextures::LoadImage(const std::string& path) {
  auto it = _files.find(path);
  if (it != _files.end()) return it->second;
  if (!_graphics) {
    Log::Warning("Image '{}' not loaded: nothing draws in this run", path);
    return nullptr;
  }
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (!surface) {
    Log::Error("Cannot load image '{}': {}", path, IMG_GetError());
    return nullptr;
  }
  auto texture = _graphics->CreateTexture(surface);
  SDL_FreeSurface(surface);
  if (texture) _files[path] = texture;
  return texture;
}

}  // namespace engine
