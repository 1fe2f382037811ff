#pragma once
// Pictures drawn by code, so a game looks finished without image files: white shapes that
// renderers tint. The engine draws a plain square, a shaded disc, rings, rounded
// boxes, stripes and hatching that tile, chevrons and an arrow head, a star, a soft glow and a
// fade; a game registers pictures of its own (Register) on the same footing. Made on a Graphics
// and cached by name; images that content adds later load from PNG files through the same cache.
//
// The engine's names: "white", "circle", "ring", "rounded_box", "stripes", "hatch", "chevrons",
// "arrow", "star", "glow", "gradient".

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <future>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {

class Graphics;
class Texture;

class ProceduralTextures {
 public:
  /// Straight-alpha RGBA pixels, row-major from the top-left.
  struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    /// Components of one pixel from 0 to 1; precondition: inside the image.
    Color At(int x, int y) const;
  };

  /// One sample of a picture: the luminance the tint multiplies (1 is white) and the coverage
  /// (0 clear, 1 opaque).
  struct Sample {
    float lum = 1, alpha = 0;
  };

 private:
  template <typename F>
  static constexpr bool SampleFunction = std::is_invocable_r_v<Sample, const F&, float, float>;
  template <typename C>
  static constexpr bool CalmFunction = std::is_invocable_r_v<float, const C&, float, float>;
  template <typename P>
  static constexpr bool PixelFunction = !std::is_enum_v<P>;
  /// No calm: every pixel is sampled.
  struct NoCalm {
    float operator()(float, float) const { return 0; }
  };
  /// A pixel sampled by the shape itself.
  struct PixelAsIs {
    template <typename F>
    const F& operator()(const F& shape, float, float) const {
      return shape;
    }
  };

 public:
  /// A picture as the sample at each point, in pixels from the picture's top-left corner. It is
  /// called many times a pixel, so it should depend on the point alone.
  using Shape = std::function<Sample(float x, float y)>;

  /// Each pixel is the mean of 4x4 samples of its shape (luminance averaged over the covered
  /// samples). The farthest of them lies 0.53 pixels from the pixel's centre; kSampleReach adds
  /// room for the rounding of a shape's own distances (kRounding).
  static constexpr float kRounding = 1.0f / 64;
  static constexpr float kSampleReach = 0.375f * 1.41421356f + kRounding;

  /// Textures go to that surface; without one (game logic tests) sprites keep their sizes
  /// but have no texture. Starts with the engine's pictures.
  explicit ProceduralTextures(Graphics* graphics);
  ProceduralTextures(const ProceduralTextures&) = delete;
  ProceduralTextures& operator=(const ProceduralTextures&) = delete;

  /// When a registered picture's texture is made: at once (and by CreateAll), so no frame pays
  /// for it later; after the start, its picture drawn off the main thread once CreateAll has
  /// made those at start (a Get before it is drawn waits for it), for pictures the first screen
  /// does not show but a later one must show at once (the store's); or on its first Get, for a
  /// large picture that many runs never show (a store look not in use), so that start-up does
  /// not pay for it. Where there are no threads, after the start is at start.
  enum class Making { AtStart, AfterStart, OnFirstUse };
  ~ProceduralTextures();

  /// Adds the named picture of width x height pixels, or replaces the picture of that name (its
  /// texture is made again; sprites made before keep the old one). With a surface its texture
  /// is made now, unless `making` puts it off to the first use. An empty name, a size not above
  /// 0 or an empty shape is refused with an error and leaves the table as it was.
  void Register(const std::string& name, int width, int height, Shape shape,
                Making making = Making::AtStart);
  /// The same for a sample function the drawing calls directly (no call through a Shape for
  /// each sample).
  template <typename F>
  requires SampleFunction<F>
  void Register(const std::string& name, int width, int height, F shape,
                Making making = Making::AtStart) {
    Register(name, width, height, shape, NoCalm{}, PixelAsIs{}, making);
  }
  /// A shape with its calm: `calm(x, y)` is a distance in pixels around (x, y) within which the
  /// shape's sample is the one at (x, y) (0 where it changes smoothly). Where the calm covers
  /// every sample of a block of pixels, the block is drawn from one sample; the picture is the
  /// same as drawn sample by sample.
  template <typename F, typename C>
  requires SampleFunction<F> && CalmFunction<C>
  void Register(const std::string& name, int width, int height, F shape, C calm,
                Making making = Making::AtStart) {
    Register(name, width, height, shape, calm, PixelAsIs{}, making);
  }
  /// Also with a pixel's own sampler: `pixel(shape, x, y)` answers, for the pixel centred at
  /// (x, y), a sample function equal to the shape within kSampleReach of that centre but
  /// cheaper (a pattern worked out once for the pixel, the shading still sampled).
  template <typename F, typename C, typename P>
  requires SampleFunction<F> && CalmFunction<C> && PixelFunction<P>
  void Register(const std::string& name, int width, int height, F shape, C calm, P pixel,
                Making making = Making::AtStart) {
    Add(
        name, width, height, Shape(shape),
        [shape, calm, pixel](Image& image) { DrawPicture(image, shape, calm, pixel); }, making);
  }

  /// Every name Generate knows: the engine's in a fixed order, then registered ones in the order
  /// they were first registered.
  std::vector<std::string> Names() const;
  /// Draws the named picture; an empty image for an unknown name.
  Image Generate(const std::string& name) const;
  /// The same picture drawn from 16 samples of its shape at every pixel, without the calm or
  /// the pixel samplers it was registered with: what Generate must equal, byte for byte.
  Image GenerateBySamples(const std::string& name) const;

  /// Makes every named texture now (at start-up) so no frame pays for it later, but those
  /// registered to be made on first use. The pictures are drawn side by side on the machine's
  /// cores (where it has threads), the textures then made from them in order.
  void CreateAll();
  /// Runs `registrations` (calls of Register) with the making of their textures held back, then
  /// makes those registered to be made at start together, as CreateAll does.
  void RegisterTogether(const std::function<void()>& registrations);
  /// The named texture, made on first use; nullptr without a surface or for an unknown name
  /// (logged).
  std::shared_ptr<Texture> Get(const std::string& name);
  /// A sprite of the whole named picture. With pixelsPerUnit 0 the sprite is one world unit
  /// wide, its height by the picture's aspect; scale the object for other sizes. For an
  /// unknown name the empty sprite (logged).
  Sprite MakeSprite(const std::string& name, float pixelsPerUnit = 0, Vec2 pivot = {0.5f, 0.5f});

  /// A PNG (or other SDL_image format) from a file, cached by path. A missing or unreadable
  /// file is logged and answers nullptr; so does a call without a surface.
  std::shared_ptr<Texture> LoadImage(const std::string& path);

  Graphics* graphics() const { return _graphics; }
  /// Moves to another surface (or none): every cached texture and image is dropped and made
  /// again on use (or by CreateAll) on the new one; registered pictures are kept.
  void SetGraphics(Graphics* graphics);

  /// Signed distance in pixels from (x, y) to a rounded rectangle of the given corner radius,
  /// negative inside: the outline that boxes and shapes cut from boxes are drawn with.
  static float RoundedBoxDistance(float x, float y, Rect box, float radius) {
    float hx = box.width / 2 - radius, hy = box.height / 2 - radius;
    Vec2 c = box.center();
    float qx = std::abs(x - c.x) - hx, qy = std::abs(y - c.y) - hy;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    float outside = std::sqrt(ox * ox + oy * oy);
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  }

 private:
  /// The sums a pixel's value is made of, added in the order of its 16 samples.
  struct PixelSum {
    float covered = 0, lum = 0;
    void Add(Sample s) {
      covered += s.alpha;
      lum += s.lum * s.alpha;
    }
  };
  static constexpr int kSamples = 4;
  static void Store(Image& image, int x, int y, const PixelSum& sum);
  static void Fill(Image& image, int x0, int y0, int x1, int y1, const PixelSum& sum);

  template <typename F, typename C, typename P>
  static void DrawPicture(Image& image, const F& shape, const C& calm, const P& pixel) {
    // Blocks of 16 pixels a side, split while the calm at a block's centre does not cover all
    // its samples, down to single pixels.
    constexpr int kBlock = 16;
    for (int y = 0; y < image.height; y += kBlock)
      for (int x = 0; x < image.width; x += kBlock)
        DrawBlock(image, shape, calm, pixel, x, y, std::min(x + kBlock, image.width),
                  std::min(y + kBlock, image.height));
  }

  template <typename F, typename C, typename P>
  static void DrawBlock(Image& image, const F& shape, const C& calm, const P& pixel, int x0, int y0,
                        int x1, int y1) {
    const float cx = static_cast<float>(x0 + x1) / 2, cy = static_cast<float>(y0 + y1) / 2;
    if constexpr (!std::is_same_v<C, NoCalm>) {
      // The block's outermost samples lie 1/8 of a pixel inside its edges.
      const float hx = static_cast<float>(x1 - x0) / 2 - 0.125f;
      const float hy = static_cast<float>(y1 - y0) / 2 - 0.125f;
      const float reach = std::sqrt(hx * hx + hy * hy) + kRounding;
      if (calm(cx, cy) > reach) {
        PixelSum sum;
        const Sample s = shape(cx, cy);
        for (int i = 0; i < kSamples * kSamples; ++i) sum.Add(s);
        Fill(image, x0, y0, x1, y1, sum);
        return;
      }
    }
    if (x1 - x0 == 1 && y1 - y0 == 1) {
      const auto& local = pixel(shape, cx, cy);
      PixelSum sum;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          sum.Add(local(static_cast<float>(x0) + (sx + 0.5f) / kSamples,
                        static_cast<float>(y0) + (sy + 0.5f) / kSamples));
      Store(image, x0, y0, sum);
      return;
    }
    const int mx = x1 - x0 > 1 ? (x0 + x1) / 2 : x1, my = y1 - y0 > 1 ? (y0 + y1) / 2 : y1;
    DrawBlock(image, shape, calm, pixel, x0, y0, mx, my);
    if (mx < x1) DrawBlock(image, shape, calm, pixel, mx, y0, x1, my);
    if (my < y1) DrawBlock(image, shape, calm, pixel, x0, my, mx, y1);
    if (mx < x1 && my < y1) DrawBlock(image, shape, calm, pixel, mx, my, x1, y1);
  }

  struct Recipe {
    std::string name;
    int width = 0, height = 0;
    Shape shape;
    std::function<void(Image&)> draw;
    Making making = Making::AtStart;
  };
  void Add(const std::string& name, int width, int height, Shape shape,
           std::function<void(Image&)> draw, Making making);
  const Recipe* FindRecipe(const std::string& name) const;

  /// Draws the pictures of those recipes after the start, on a thread of their own.
  void DrawAfterStart(const std::vector<const Recipe*>& recipes);

  /// A picture drawn after the start: ready once its thread has drawn it.
  struct Later {
    std::string name;
    std::shared_future<Image> image;
  };

  Graphics* _graphics;
  bool _holding = false;
  std::vector<Later> _later;
  std::vector<std::thread> _laterThreads;
  std::shared_ptr<std::atomic<bool>> _stopLater = std::make_shared<std::atomic<bool>>(false);
  std::vector<Recipe> _recipes;
  std::map<std::string, std::shared_ptr<Texture>> _textures;
  std::map<std::string, std::shared_ptr<Texture>> _files;
};

/// For the calms of shapes (ProceduralTextures::Register): how far a point is, at least, from
/// the nearest of the boundaries at `edges` of a quantity `value` there, which changes by at
/// most `slope` a pixel.
inline float CalmOf(float value, std::initializer_list<float> edges, float slope = 1) {
  float nearest = std::numeric_limits<float>::max();
  for (float edge : edges) nearest = std::min(nearest, std::abs(value - edge));
  return nearest / slope;
}
/// The same for a quantity that repeats every `period` (0 <= value): its boundaries at
/// `edges` within a period and at every start of one.
inline float PeriodicCalmOf(float value, float period, std::initializer_list<float> edges,
                            float slope = 1) {
  const float within = std::fmod(value, period);
  float nearest = std::min(std::abs(within), std::abs(period - within));
  for (float edge : edges) nearest = std::min(nearest, std::abs(within - edge));
  return nearest / slope;
}

}  // namespace engine
