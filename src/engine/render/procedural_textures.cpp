/*
 * Turns small formulas into textures. A shape maps a point in pixel coordinates to a brightness
 * and an opacity, and its calm tells how far around that point the answer stays the same. Add
 * keeps each picture's formula and drawing function as a recipe under its name. The pixels are
 * then drawn by CreateAll on several threads, by DrawAfterStart on a background thread that hands
 * them over through futures, or by Get on first use. Textures are made from finished pixels on the
 * calling thread and cached by name until the recipe or the surface is replaced. Image files are
 * cached separately, by path.
 */
#include "engine/render/procedural_textures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/threads.h"
#include "engine/render/graphics.h"

namespace engine {
namespace {

using Sample = ProceduralTextures::Sample;
using Shape = ProceduralTextures::Shape;

// Brightness 1 with opacity 0: clear, but still white.
constexpr Sample kEmpty{1, 0};

// A plain square root: hypot's care for overflow costs a library call per sample, and texture
// coordinates are small.
float Dist(float x, float y, float cx, float cy) {
  float dx = x - cx, dy = y - cy;
  return std::sqrt(dx * dx + dy * dy);
}

// Counts the sides crossed by a ray going right from the point; an odd count means inside. An
// empty list gives false, since the loop never runs.
bool InsidePolygon(float x, float y, const std::vector<Vec2>& poly) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 &a = poly[i], &b = poly[j];
    // One end must lie strictly above y and the other not, so a corner shared by two sides is
    // counted once. The same test skips level sides, for which the division by b.y - a.y would be
    // by zero.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// A filled polygon; its calm is the distance to its nearest side.
struct Polygon {
  std::vector<Vec2> points;
  Sample operator()(float x, float y) const {
    return InsidePolygon(x, y, points) ? Sample{1, 1} : kEmpty;
  }
};

// Neighbouring points must differ, because each side's squared length is a divisor. The distance
// is unsigned, so it holds inside and outside alike.
struct PolygonCalm {
  std::vector<Vec2> points;
  float operator()(float x, float y) const {
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Vec2 a = points[j], side{points[i].x - a.x, points[i].y - a.y};
      // Position of the closest point along the side, 0 at a and 1 at its other end. The clamp
      // keeps it on the side, so beyond an end the distance is taken to the corner and not to the
      // endless line.
      const float t = std::clamp(
          ((x - a.x) * side.x + (y - a.y) * side.y) / (side.x * side.x + side.y * side.y), 0.0f,
          1.0f);
      nearest = std::min(nearest, Dist(x, y, a.x + t * side.x, a.y + t * side.y));
    }
    return nearest;
  }
};

// A disc shaded from a bright upper left to a deeper lower right, so the tint reads as a round
// thing.
Sample Disc(float x, float y) {
  float r = Dist(x, y, 64, 64);
  if (r > 62) return kEmpty;
  // Light is 1 at (46, 44) and falls to 0 over 90 pixels. The farthest point of the disc lies
  // about 88.9 away (26.9 to the centre plus 62), so light is about 0.01 there and the brightness
  // about 0.78.
  float light = std::clamp(1 - Dist(x, y, 46, 44) / 90, 0.0f, 1.0f);
  return {0.78f + 0.22f * light, 1};
}

Sample Ring(float x, float y) {
  float r = Dist(x, y, 64, 64);
  return r >= 48 && r <= 62 ? Sample{1, 1} : kEmpty;
}

Sample RoundedBox(float x, float y) {
  float d = ProceduralTextures::RoundedBoxDistance(x, y, {2, 2, 124, 124}, 24);
  if (d > 0) return kEmpty;
  // The distance is negative inside the box, so the outer 6 pixels form a rim at 0.8 around a
  // full-bright middle.
  return {d > -6 ? 0.8f : 1.0f, 1};
}

Sample Stripes(float x, float) { return x < 32 ? Sample{1, 1} : kEmpty; }

// Two diagonal stripes a tile, drawn large enough to show a texel a pixel at a phone's size.
Sample Hatch(float x, float y) { return std::fmod(x + y, 64.0f) < 20 ? Sample{1, 1} : kEmpty; }

Sample Glow(float x, float y) {
  float t = std::clamp(1 - Dist(x, y, 32, 32) / 32, 0.0f, 1.0f);
  // The smoothstep curve flattens at both ends, so the glow has neither a peak at the centre nor a
  // visible edge at radius 32. Halfway out, t = 0.5 gives an opacity of 0.5.
  return {1, t * t * (3 - 2 * t)};
}

// Opaque at the top, clear at the bottom, with short solid ends so both tones are reached.
Sample Gradient(float, float y) { return {1, std::clamp(1.2f - 1.4f * y / 64, 0.0f, 1.0f)}; }

std::vector<Vec2> StarPoints() {
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    float radius = i % 2 == 0 ? 62.0f : 25.0f;
    // Corners lie 36 degrees apart, outer and inner in turn. With y growing downwards, -90 degrees
    // points up: the first corner is at (64, 4).
    float angle = (-90.0f + 36.0f * static_cast<float>(i)) * kDegToRad;
    points.push_back({64 + radius * std::cos(angle), 66 + radius * std::sin(angle)});
  }
  return points;
}

// How far a point is from a shape's outline (positive outside) or from anything else that
// changes its sample.
float DiscCalm(float x, float y) { return std::max(Dist(x, y, 64, 64) - 62, 0.0f); }
// The limits repeat those in Ring. A shape and its calm must be changed together, or the calm
// would promise one tone across an edge.
float RingCalm(float x, float y) { return CalmOf(Dist(x, y, 64, 64), {48, 62}); }
float RoundedBoxCalm(float x, float y) {
  return CalmOf(ProceduralTextures::RoundedBoxDistance(x, y, {2, 2, 124, 124}, 24), {0, -6});
}
float StripesCalm(float x, float) { return CalmOf(x, {32}); }
// Moving one pixel straight across the stripes changes x + y by the square root of 2, hence the
// last argument.
float HatchCalm(float x, float y) { return PeriodicCalmOf(x + y, 64, {20}, std::sqrt(2.0f)); }
// Zero throughout the glow, where the opacity keeps changing; only the clear area outside has any
// calm.
float GlowCalm(float x, float y) { return std::max(Dist(x, y, 32, 32) - 32, 0.0f); }
// The gradient is solid above y 9.1 and clear below y 54.9.
float GradientCalm(float, float y) {
  constexpr float kSlope = 1.4f / 64;
  // The opacity before clamping. Its excess beyond 0..1, divided by the slope, is the distance in
  // pixels to where the fade begins: at y = 0 it is 1.2, and 0.2 / 0.021875 gives about 9.1.
  const float a = 1.2f - 1.4f * y / 64;
  return a > 1 ? (a - 1) / kSlope : a < 0 ? -a / kSlope : 0;
}
// For a picture of one tone, where no change is ever near.
float Nowhere(float, float) { return std::numeric_limits<float>::max(); }

template <typename F, typename C>
void RegisterBuiltIn(ProceduralTextures& textures, const char* name, int size, F shape, C calm) {
  textures.Register(name, size, size, shape, calm);
}

void RegisterBuiltIns(ProceduralTextures& textures) {
  RegisterBuiltIn(
      textures, "white", 4,
      [](float, float) {
        return Sample{1, 1};
      },
      Nowhere);
  RegisterBuiltIn(textures, "circle", 128, Disc, DiscCalm);
  RegisterBuiltIn(textures, "ring", 128, Ring, RingCalm);
  RegisterBuiltIn(textures, "rounded_box", 128, RoundedBox, RoundedBoxCalm);
  RegisterBuiltIn(textures, "stripes", 64, Stripes, StripesCalm);
  RegisterBuiltIn(textures, "hatch", 128, Hatch, HatchCalm);
  const std::vector<Vec2> chevrons{{20, 14}, {62, 14}, {108, 64}, {62, 114}, {20, 114}, {66, 64}};
  const std::vector<Vec2> arrow{{16, 12}, {116, 64}, {16, 116}, {36, 64}};
  const std::vector<Vec2> star = StarPoints();
  for (const auto& [name, points] :
       {std::pair{"chevrons", chevrons}, std::pair{"arrow", arrow}, std::pair{"star", star}})
    RegisterBuiltIn(textures, name, 128, Polygon{points}, PolygonCalm{points});
  RegisterBuiltIn(textures, "glow", 64, Glow, GlowCalm);
  RegisterBuiltIn(textures, "gradient", 64, Gradient, GradientCalm);
}

// Clamping first keeps the cast in range, and adding 0.5 rounds to the nearest step: 0.5 becomes
// 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// The caller keeps x and y inside the picture; nothing is checked here.
Color ProceduralTextures::Image::At(int x, int y) const {
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

ProceduralTextures::ProceduralTextures(Graphics* graphics) : _graphics(nullptr) {
  // Registered without a surface, so that their textures wait for CreateAll or their first use.
  RegisterBuiltIns(*this);
  _graphics = graphics;
}

// The drawing function holds its own copy of the shape, so it can run on another thread without
// reaching back into the recipe.
void ProceduralTextures::Register(const std::string& name, int width, int height, Shape shape,
                                  Making making) {
  Add(
      name, width, height, shape,
      [shape](Image& image) { DrawPicture(image, shape, NoCalm{}, PixelAsIs{}); }, making);
}

// A known name is replaced in its place, so the order of Names stays the same. Textures already
// handed out live on with their holders and keep the old picture.
void ProceduralTextures::Add(const std::string& name, int width, int height, Shape shape,
                             std::function<void(Image&)> draw, Making making) {
  if (name.empty() || width <= 0 || height <= 0 || !shape) {
    Log::Error(
        "Procedural texture '{}' refused: it needs a name, a size above 0 ({}x{}) and a shape",
        name, width, height);
    return;
  }
  Recipe recipe{name, width, height, std::move(shape), std::move(draw), making};
  auto same = std::find_if(_recipes.begin(), _recipes.end(),
                           [&](const Recipe& r) { return r.name == name; });
  if (same != _recipes.end())
    *same = std::move(recipe);
  else
    _recipes.push_back(std::move(recipe));
  _textures.erase(name);
  // A picture of the old recipe may still be in the making. Dropping its future means the result
  // is never collected, so it cannot turn up under the new recipe's name.
  std::erase_if(_later, [&](const Later& l) { return l.name == name; });
  // Without a surface, or inside RegisterTogether, only the recipe is kept; CreateAll or Get draws
  // it later.
  if (!_graphics || _holding) return;
  if (making == Making::AtStart) {
    Get(name);
  } else if (making == Making::AfterStart) {
    const Recipe* added = FindRecipe(name);
    DrawAfterStart({added});
  }
}

// The pointer is for short use: a later Add under the same name overwrites the recipe it points
// to.
const ProceduralTextures::Recipe* ProceduralTextures::FindRecipe(const std::string& name) const {
  for (const Recipe& r : _recipes)
    if (r.name == name) return &r;
  return nullptr;
}

std::vector<std::string> ProceduralTextures::Names() const {
  std::vector<std::string> names;
  for (const Recipe& r : _recipes) names.push_back(r.name);
  return names;
}

void ProceduralTextures::Store(Image& image, int x, int y, const PixelSum& sum) {
  // Brightness is averaged over the covered part only, while opacity is averaged over all samples.
  // With 4 of 16 samples covered at 0.8, the sum 3.2 / 4 stays 0.8 (byte 204) and the opacity is
  // 0.25 (byte 64). With nothing covered the pixel is clear white.
  const float l = sum.covered > 0 ? sum.lum / sum.covered : 1;
  uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  p[0] = p[1] = p[2] = Byte(l);
  p[3] = Byte(sum.covered / (kSamples * kSamples));
}

// Converts the sum once and copies the bytes over x0..x1, y0..y1, ends excluded. The rectangle
// must hold at least one pixel, because the first is written before the loops test anything.
void ProceduralTextures::Fill(Image& image, int x0, int y0, int x1, int y1, const PixelSum& sum) {
  Store(image, x0, y0, sum);
  const uint8_t* first = &image.rgba[(static_cast<size_t>(y0) * image.width + x0) * 4];
  const uint8_t pixel[4] = {first[0], first[1], first[2], first[3]};
  for (int y = y0; y < y1; ++y) {
    uint8_t* row = &image.rgba[(static_cast<size_t>(y) * image.width + x0) * 4];
    for (int x = x0; x < x1; ++x, row += 4) std::copy(pixel, pixel + 4, row);
  }
}

// An unknown name gives an empty image.
ProceduralTextures::Image ProceduralTextures::Generate(const std::string& name) const {
  const Recipe* recipe = FindRecipe(name);
  if (!recipe) return {};
  Image image{recipe->width, recipe->height, {}};
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  recipe->draw(image);
  return image;
}

// Evaluates the shape at every sample and ignores the recipe's drawing function, so it shows what
// the formula alone yields.
ProceduralTextures::Image ProceduralTextures::GenerateBySamples(const std::string& name) const {
  const Recipe* recipe = FindRecipe(name);
  if (!recipe) return {};
  // 4x4 samples a pixel smooth the edges; luminance is averaged over the covered samples so
  // edge pixels keep the shape's own tone (no dark fringe when blended).
  Image image{recipe->width, recipe->height, {}};
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      float covered = 0, lum = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of a 4x4 grid: pixel 0 is read at 0.125, 0.375, 0.625 and
          // 0.875.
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

// Cached textures belong to the previous surface, so both caches are emptied. Recipes and pictures
// still waiting in _later are plain data and stay; the textures are made again by CreateAll or
// Get.
void ProceduralTextures::SetGraphics(Graphics* graphics) {
  _graphics = graphics;
  _textures.clear();
  _files.clear();
}

ProceduralTextures::~ProceduralTextures() {
  // Pictures not begun are not drawn; the one being drawn is finished.
  *_stopLater = true;
  // Destroying a std::thread that has not been joined ends the program.
  for (std::thread& thread : _laterThreads) thread.join();
}

void ProceduralTextures::CreateAll() {
  if (!_graphics) return;
  auto isLater = [&](const Recipe& r) {
    return std::any_of(_later.begin(), _later.end(),
                       [&](const Later& l) { return l.name == r.name; });
  };
  std::vector<const Recipe*> missing, afterStart;
  for (const Recipe& r : _recipes) {
    // Pictures already made or under way are skipped, so repeated calls draw only what is new.
    if (_textures.count(r.name) || isLater(r)) continue;
    const bool now =
        r.making == Making::AtStart || (r.making == Making::AfterStart && !kThreadsAvailable);
    if (now)
      missing.push_back(&r);
    else if (r.making == Making::AfterStart)
      afterStart.push_back(&r);
  }
  // Each worker takes the next picture not yet taken; the calling thread works too. The
  // pictures' memory is taken here, on the calling thread: memory a worker took would stay
  // with that thread's own heap, resident, for the rest of the game.
  std::vector<Image> images(missing.size());
  for (size_t i = 0; i < missing.size(); ++i) {
    images[i] = {missing[i]->width, missing[i]->height, {}};
    images[i].rgba.resize(static_cast<size_t>(images[i].width) * images[i].height * 4);
  }
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic counter gives each index to one thread, and each picture has its own slot, so no
    // lock is needed. Drawing functions run side by side here and must not change anything they
    // share.
    for (size_t i; (i = next++) < missing.size();) missing[i]->draw(images[i]);
  };
  std::vector<std::thread> workers;
  if constexpr (kThreadsAvailable) {
    constexpr unsigned kMostWorkers = 7;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // The calling thread takes one core, and a worker is added only per two pictures: 10 pictures
    // on 8 cores give min(7, 7, 5) = 5 workers, a single picture none. An unknown core count,
    // reported as 0, was raised to 1 and also gives none.
    const size_t count = std::min<size_t>({cores - 1, kMostWorkers, missing.size() / 2});
    for (size_t i = 0; i < count; ++i) workers.emplace_back(work);
  }
  work();
  for (std::thread& worker : workers) worker.join();
  for (size_t i = 0; i < missing.size(); ++i) {
    auto texture = _graphics->CreateTexture(images[i].width, images[i].height, images[i].rgba);
    // A failed texture is not cached, so the next Get tries again.
    if (texture) _textures[missing[i]->name] = texture;
  }
  if (!afterStart.empty()) DrawAfterStart(afterStart);
}

void ProceduralTextures::DrawAfterStart(const std::vector<const Recipe*>& recipes) {
  if constexpr (!kThreadsAvailable) {
    for (const Recipe* r : recipes) Get(r->name);
    return;
  }
  struct Job {
    Image picture;
    std::function<void(Image&)> draw;
    std::promise<Image> image;
  };
  // The pictures' memory is taken here, as in CreateAll, not on the drawing thread.
  auto jobs = std::make_shared<std::vector<Job>>();
  for (const Recipe* r : recipes) {
    Image picture{r->width, r->height, {}};
    picture.rgba.resize(static_cast<size_t>(r->width) * r->height * 4);
    jobs->push_back({std::move(picture), r->draw, {}});
    // The future is taken before the thread starts, and stays tied to its promise when the growing
    // vector moves the job.
    _later.push_back({r->name, jobs->back().image.get_future().share()});
  }
  // The thread shares ownership of the jobs and the stop flag, so both outlast this call. The job
  // list is not touched here once the thread runs.
  _laterThreads.emplace_back([jobs, stop = _stopLater] {
    for (Job& job : *jobs) {
      // After a stop the remaining promises are still fulfilled, with no pixels, so a waiting
      // future is never left broken.
      if (*stop)
        job.picture.rgba.clear();
      else
        job.draw(job.picture);
      job.image.set_value(std::move(job.picture));
    }
  });
}

void ProceduralTextures::RegisterTogether(const std::function<void()>& registrations) {
  // Remembering the earlier value allows nesting: an inner call puts back true and draws nothing,
  // and the outermost one draws everything together.
  const bool holding = _holding;
  _holding = true;
  registrations();
  _holding = holding;
  if (!_holding) CreateAll();
}

std::shared_ptr<Texture> ProceduralTextures::Get(const std::string& name) {
  auto it = _textures.find(name);
  if (it != _textures.end()) return it->second;
  if (!FindRecipe(name)) {
    Log::Warning("No procedural texture named '{}'", name);
    return nullptr;
  }
  if (!_graphics) return nullptr;
  Image image;
  auto later =
      std::find_if(_later.begin(), _later.end(), [&](const Later& l) { return l.name == name; });
  if (later != _later.end()) {
    image = later->image.get();  // waits for the drawing, if it is not done yet
    // The entry is used up even if making the texture fails; the next Get then draws the picture
    // anew.
    _later.erase(later);
  } else {
    image = Generate(name);
  }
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
  // A scale of 0 or less makes the picture's width one unit: 128 pixels at 128 per unit.
  if (pixelsPerUnit <= 0) pixelsPerUnit = whole.width;
  Sprite sprite(Get(name), whole, pixelsPerUnit, pivot);
  sprite.name = name;
  return sprite;
}

// Only successes are remembered, so a file that failed to load is tried again on the next call.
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
  // CreateTexture leaves the surface to its caller, so it is freed here whether or not a texture
  // came of it.
  SDL_FreeSurface(surface);
  if (texture) _files[path] = texture;
  return texture;
}

}  // namespace engine
