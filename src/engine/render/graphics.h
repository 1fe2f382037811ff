#pragma once
// The drawing surface: an SDL renderer on the game window, or SDL's software renderer on an
// off-screen surface for headless runs. Both draw the same way, so a headless screenshot shows
// what the window shows; off screen, plain fills and textured triangles and rectangles are
// drawn into the surface by code of ours that writes the pixels SDL's would (soft_raster.h). Pixel
// coordinates here have their origin at the top-left corner. On a window the frame is drawn into a
// frame texture that Present copies to the screen, so between frames the surface still holds the
// last complete frame and SavePng reads exactly that (a window's own back buffer is undefined after
// presenting). Code that draws into a texture of its own must restore the previous target
// (SDL_GetRenderTarget) afterwards.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/status.h"
#include "engine/render/soft_raster.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace engine {

class Graphics;

/// A GPU (or software) texture owned by one Graphics.
class Texture {
 public:
  Texture(SDL_Texture* texture, int width, int height) : _texture(texture), _w(width), _h(height) {}
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  int width() const { return _w; }
  int height() const { return _h; }
  /// Null once the Graphics that made it is gone (its renderer took the texture with it).
  SDL_Texture* sdl() const { return _texture; }
  /// The colour of every pixel when the texture holds only one (a "white" sprite): quads of it
  /// are drawn as plain fills.
  const std::optional<Color>& plainColor() const { return _plainColor; }
  /// The colour every pixel of the region uvMin..uvMax (0..1, origin top-left; the pixels the
  /// region touches) shares, when that is the colour of the texture's centre pixel and the
  /// texture was made from pixels (a nine-slice's middle is drawn as a plain fill then).
  std::optional<Color> PlainColorIn(Vec2 uvMin, Vec2 uvMax) const;

 private:
  friend class Graphics;
  SDL_Texture* _texture;
  int _w, _h;
  std::optional<Color> _plainColor;
  // The centre pixel's colour, and per row the run of pixels of that colour through the centre
  // column, [start, end); empty for textures made from surfaces.
  Color _centre;
  std::vector<std::pair<int, int>> _centreRuns;
  // Off-screen: the pixels inside SDL's software texture (ARGB8888, or ABGR8888 with
  // _redLow), which Graphics draws itself; null when SDL draws the texture.
  const uint8_t* _pixels = nullptr;
  int _pitch = 0;
  bool _redLow = false;
  const Graphics* _maker = nullptr;  // the surface whose renderer holds those pixels
};

/// One corner of a drawn triangle: pixel position (top-left origin), colour, texture coordinate.
struct Vertex {
  Vec2 position;
  Color color;
  Vec2 uv;
};

class Graphics {
 public:
  /// Draws into the window through an accelerated (or fallback) SDL renderer with vsync.
  static std::unique_ptr<Graphics> ForWindow(SDL_Window* window);
  /// Draws into an off-screen surface of that size: SDL's software renderer, with textured
  /// triangles and rectangles drawn by our own rasteriser into the surface, pixel for pixel as
  /// SDL draws them (`sdlOnly`: all of it through SDL, to compare against).
  static std::unique_ptr<Graphics> Offscreen(int width, int height, bool sdlOnly = false);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  int width() const { return _width; }
  int height() const { return _height; }
  SDL_Renderer* renderer() const { return _renderer; }

  /// Makes a texture from RGBA pixels (row-major, 4 bytes a pixel, straight alpha).
  std::shared_ptr<Texture> CreateTexture(int width, int height, const std::vector<uint8_t>& rgba);
  /// Makes a texture from an SDL surface (text, loaded images); the surface is not freed.
  std::shared_ptr<Texture> CreateTexture(SDL_Surface* surface);

  void Clear(Color color);
  /// Draws triangles (three indices each); texture may be null for plain colour.
  void DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                     const std::vector<int>& indices);
  /// Draws a quad given its four corners in pixels (top-left origin): top-left, top-right,
  /// bottom-right, bottom-left, with the texture region uvMin..uvMax. An axis-aligned quad of
  /// one colour (no texture, or a texture with a plain colour) is drawn as a rectangle fill: the
  /// same pixels, at a fraction of a textured triangle's cost in the software renderer. The clip
  /// rectangle holds for both.
  void DrawQuad(const Texture* texture, const Vec2 corners[4], Color color, Vec2 uvMin = {0, 0},
                Vec2 uvMax = {1, 1});
  /// Fills an axis-aligned rectangle (pixels, top-left origin).
  void FillRect(Rect rect, Color color);
  /// Limits drawing to a rectangle (pixels, top-left origin; empty rect: no limit).
  void SetClip(Rect rect);
  /// Shows the frame on the window (nothing off-screen).
  void Present();
  /// Writes what was drawn last as a PNG file: the whole file, or a failure with the reason
  /// (an empty path or one with a NUL byte, a full disk, a device that refuses bytes), and then
  /// no half-written file is left. Between frames this is the last complete frame in both
  /// modes.
  Status SavePng(const std::string& path);
  /// True when a window's frames go through the frame texture (screenshots are exact).
  bool keepsFrame() const { return _surface != nullptr || _frame != nullptr; }

 private:
  Graphics() = default;
  /// Fills the pixel rectangle x0..x1, y0..y1 with the colour, blended.
  void FillPlain(float x0, float y0, float x1, float y1, Color color);
  /// Blends a colour over the off-screen surface's pixels x0..x1, y0..y1 within the clip.
  void BlendOntoSurface(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  /// Draws the textured triangles into the off-screen surface as SDL's software renderer
  /// would (its pairing of triangles into rectangle copies included); what it cannot match is
  /// handed to SDL piece by piece, in order.
  void DrawOntoSurface(const Texture& texture, const std::vector<int>& indices);
  /// Hands SDL the vertices (_vertices) of the given indices.
  void DrawThroughSdl(const Texture* texture, const int* indices, int count);
  SDL_Renderer* _renderer = nullptr;
  SDL_Surface* _surface = nullptr;  // off-screen target
  SDL_Window* _window = nullptr;
  SDL_Texture* _frame = nullptr;  // a window's frame, kept for screenshots
  SDL_Surface* _shot = nullptr;   // a window's frame read back for a screenshot, kept
  std::vector<uint8_t> _png;      // the last screenshot's file, its memory kept for the next
  // SDL's software renderer cuts every position to a whole pixel by truncation, and turns a
  // rectangle of two triangles into a blit whose start and width it truncates apart: a shape
  // starting at 176.96 and reaching the screen's edge stops one pixel short, and two cells of
  // a tiled texture sharing an edge leave a gap or an overlap between them. Positions are
  // therefore snapped to whole pixels (by pixel centre) before SDL sees them; the edge shared
  // by two shapes snaps to the same line for both.
  bool _snapToPixels = false;
  bool _ownRaster = false;  // off-screen textured drawing by our rasteriser
  int _width = 0, _height = 0;
  std::optional<detail::PixelRect> _clip;  // the clip rectangle, when one is set
  std::vector<SDL_Vertex> _vertices;       // the vertices of a draw, their memory kept
  std::vector<Vertex> _quad;               // DrawQuad's corners
  std::vector<int> _quadIndices;           // and its two triangles
  std::vector<uint32_t> _scratch;          // a smoothly scaled copy's stretched pixels
  // Textures still held elsewhere are released before the renderer goes.
  std::vector<std::weak_ptr<Texture>> _textures;
};

}  // namespace engine
