#pragma once
// Pictures drawn by code, so the game looks finished without image files: white shapes that
// renderers tint (a ball's shaded disc and the rim with outline and glint drawn over it, a coin
// with its ring and the outline and glint over it, rings, rounded boxes, a U-shaped cup, tall walls
// of bricks or rubber, stripes and hatching that tile, chevrons and an arrow head, a star, a soft
// glow and a fade). Made once on a Graphics and cached by name; images that content adds later load
// from PNG files through the same cache.
//
// Names: "white", "circle", "coin", "ring", "rounded_box", "ball_rim", "coin_shine", "cup",
// "bricks", "rubber_wall", "stripes", "hatch", "chevrons", "arrow", "star", "glow", "gradient".
// Most are square; "cup" is 3:2 like a bucket, the walls are 40 times as tall as wide.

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

  /// Textures go to that surface; without one (game logic tests) sprites keep their sizes
  /// but have no texture.
  explicit ProceduralTextures(Graphics* graphics);
  ProceduralTextures(const ProceduralTextures&) = delete;
  ProceduralTextures& operator=(const ProceduralTextures&) = delete;

  /// Every name Generate knows, in a fixed order.
  static const std::vector<std::string>& Names();
  /// Draws the named picture; an empty image for an unknown name.
  static Image Generate(const std::string& name);

  /// Makes every named texture now (at start-up) so no frame pays for it later.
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

 private:
  Graphics* _graphics;
  std::map<std::string, std::shared_ptr<Texture>> _textures;
  std::map<std::string, std::shared_ptr<Texture>> _files;
};

}  // namespace engine
