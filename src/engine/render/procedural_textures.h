#pragma once
// Pictures drawn by code, so a game looks finished without image files: white shapes that
// renderers tint. The engine draws a plain square, a shaded disc, rings, rounded
// boxes, stripes and hatching that tile, chevrons and an arrow head, a star, a soft glow and a
// fade; a game registers pictures of its own (Register) on the same footing. Made on a Graphics
// and cached by name; images that content adds later load from PNG files through the same cache.
//
// The engine's names: "white", "circle", "ring", "rounded_box", "stripes", "hatch", "chevrons",
// "arrow", "star", "glow", "gradient".

#include <functional>
#include <map>
#include <memory>
#include <string>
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
  /// A picture as the sample at each point, in pixels from the picture's top-left corner. It is
  /// called many times a pixel, so it should depend on the point alone.
  using Shape = std::function<Sample(float x, float y)>;

  /// Textures go to that surface; without one (game logic tests) sprites keep their sizes
  /// but have no texture. Starts with the engine's pictures.
  explicit ProceduralTextures(Graphics* graphics);
  ProceduralTextures(const ProceduralTextures&) = delete;
  ProceduralTextures& operator=(const ProceduralTextures&) = delete;

  /// When a registered picture's texture is made: at once (and by CreateAll), so no frame pays
  /// for it later; or on its first Get, for a large picture that many runs never show (a
  /// store look not in use), so that start-up does not pay for it.
  enum class Making { AtStart, OnFirstUse };

  /// Adds the named picture of width x height pixels, or replaces the picture of that name (its
  /// texture is made again; sprites made before keep the old one). With a surface its texture
  /// is made now, unless `making` puts it off to the first use. An empty name, a size not above
  /// 0 or an empty shape is refused with an error and leaves the table as it was.
  void Register(const std::string& name, int width, int height, Shape shape,
                Making making = Making::AtStart);

  /// Every name Generate knows: the engine's in a fixed order, then registered ones in the order
  /// they were first registered.
  std::vector<std::string> Names() const;
  /// Draws the named picture; an empty image for an unknown name.
  Image Generate(const std::string& name) const;

  /// Makes every named texture now (at start-up) so no frame pays for it later, but those
  /// registered to be made on first use.
  void CreateAll();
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
  static float RoundedBoxDistance(float x, float y, Rect box, float radius);

 private:
  struct Recipe {
    std::string name;
    int width = 0, height = 0;
    Shape shape;
    Making making = Making::AtStart;
  };
  const Recipe* FindRecipe(const std::string& name) const;

  Graphics* _graphics;
  std::vector<Recipe> _recipes;
  std::map<std::string, std::shared_ptr<Texture>> _textures;
  std::map<std::string, std::shared_ptr<Texture>> _files;
};

}  // namespace engine
