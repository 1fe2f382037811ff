#include "engine/render/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"
#include "engine/io/file_write.h"

namespace engine {
namespace {

// ---- an SDL stream into memory, so that the PNG is encoded first and written checked ----

std::vector<uint8_t>& Buffer(SDL_RWops* rw) {
  return *static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
}
// The encoder only appends; the position is always the end.
Sint64 SDLCALL BufferSize(SDL_RWops* rw) { return static_cast<Sint64>(Buffer(rw).size()); }
Sint64 SDLCALL BufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  const Sint64 end = BufferSize(rw);
  const bool toEnd = (whence == RW_SEEK_CUR && offset == 0) ||
                     (whence == RW_SEEK_END && offset == 0) ||
                     (whence == RW_SEEK_SET && offset == end);
  return toEnd ? end : SDL_SetError("a PNG buffer cannot seek back");
}
size_t SDLCALL BufferRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t SDLCALL BufferWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  Buffer(rw).insert(Buffer(rw).end(), bytes, bytes + size * count);
  return count;
}
int SDLCALL BufferClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

/// The surface encoded as PNG, or SDL's reason.
// Encodes into `png` (emptied first; its pages stay from one shot to the next).
Status EncodePng(SDL_Surface* surface, std::vector<uint8_t>& png) {
  png.clear();
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return Status::Failure(SDL_GetError());
  rw->size = BufferSize;
  rw->seek = BufferSeek;
  rw->read = BufferRead;
  rw->write = BufferWrite;
  rw->close = BufferClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &png;
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) return Status::Failure(SDL_GetError());
  return Status();
}

SDL_Color ToSdl(Color c) {
  auto byte = [](float v) {
    return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : static_cast<int>(v * 255.0f + 0.5f));
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

/// The colour all `pixels` RGBA pixels share, if they do.
std::optional<Color> PlainColor(const std::vector<uint8_t>& rgba, int pixels) {
  for (int i = 1; i < pixels; ++i)
    if (!std::equal(rgba.begin(), rgba.begin() + 4, rgba.begin() + 4 * i)) return std::nullopt;
  return Color{rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
}

/// Positions (pixels) past which a draw is left to SDL rather than cut to whole pixels here.
constexpr float kFarOff = 1 << 24;

/// A plain quad narrower than this in either direction is left to the triangle rasteriser,
/// whose coverage of slivers under a pixel differs from the rectangle fill's.
constexpr float kSmallestFill = 2;

/// The whole-pixel line a pixel edge snaps to: pixels whose centres lie at or right of x
/// start there, so a shape covers exactly the pixels whose centres it covers.
float SnapToPixel(float x) { return std::ceil(x - 0.5f); }

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

Texture::~Texture() {
  if (_texture) SDL_DestroyTexture(_texture);
}

std::unique_ptr<Graphics> Graphics::ForWindow(SDL_Window* window) {
  std::unique_ptr<Graphics> g(new Graphics());
  g->_window = window;
  g->_renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!g->_renderer) g->_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!g->_renderer) {
    Log::Error("Cannot create a renderer for the window: {}", SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(g->_renderer, SDL_BLENDMODE_BLEND);
  g->_snapToPixels = IsSoftware(g->_renderer);
  SDL_GetRendererOutputSize(g->_renderer, &g->_width, &g->_height);
  if (SDL_RenderTargetSupported(g->_renderer))
    g->_frame = SDL_CreateTexture(g->_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  g->_width, g->_height);
  if (g->_frame && SDL_SetRenderTarget(g->_renderer, g->_frame) != 0) {
    SDL_DestroyTexture(g->_frame);
    g->_frame = nullptr;
  }
  if (!g->_frame)
    Log::Warning("No frame texture ({}); screenshots of the window may miss the frame",
                 SDL_GetError());
  else
    SDL_SetTextureBlendMode(g->_frame, SDL_BLENDMODE_NONE);
  return g;
}

std::unique_ptr<Graphics> Graphics::Offscreen(int width, int height, bool sdlOnly) {
  std::unique_ptr<Graphics> g(new Graphics());
  g->_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!g->_surface) {
    Log::Error("Cannot create an off-screen surface of {}x{}: {}", width, height, SDL_GetError());
    return nullptr;
  }
  g->_renderer = SDL_CreateSoftwareRenderer(g->_surface);
  if (!g->_renderer) {
    Log::Error("Cannot create a software renderer: {}", SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(g->_renderer, SDL_BLENDMODE_BLEND);
  g->_snapToPixels = true;
  g->_ownRaster = !sdlOnly;
  g->_width = width;
  g->_height = height;
  return g;
}

Graphics::~Graphics() {
  for (auto& weak : _textures)
    if (auto texture = weak.lock()) {
      if (texture->_texture) SDL_DestroyTexture(texture->_texture);
      texture->_texture = nullptr;
      texture->_pixels = nullptr;
    }
  if (_frame) SDL_DestroyTexture(_frame);
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_surface) SDL_FreeSurface(_surface);
  if (_shot) SDL_FreeSurface(_shot);
}

std::shared_ptr<Texture> Graphics::CreateTexture(int width, int height,
                                                 const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    Log::Error("Cannot make a {}x{} texture from {} bytes", width, height, rgba.size());
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error("Cannot wrap pixels in a surface: {}", SDL_GetError());
    return nullptr;
  }
  auto texture = CreateTexture(surface);
  SDL_FreeSurface(surface);
  if (texture) {
    texture->_plainColor = PlainColor(rgba, width * height);
    auto at = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; };
    const int cx = width / 2;
    const uint8_t* centre = at(cx, height / 2);
    texture->_centre = {centre[0] / 255.0f, centre[1] / 255.0f, centre[2] / 255.0f,
                        centre[3] / 255.0f};
    auto same = [&](int x, int y) { return std::equal(centre, centre + 4, at(x, y)); };
    texture->_centreRuns.resize(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
      int from = cx, to = cx;
      if (same(cx, y)) {
        while (from > 0 && same(from - 1, y)) --from;
        while (to < width && same(to, y)) ++to;
      }
      texture->_centreRuns[static_cast<size_t>(y)] = {from, to};
    }
  }
  return texture;
}

std::optional<Color> Texture::PlainColorIn(Vec2 uvMin, Vec2 uvMax) const {
  if (_plainColor) return _plainColor;
  if (_centreRuns.empty()) return std::nullopt;
  // The pixels the region touches, a pixel more at an edge that falls inside one.
  auto span = [](float a, float b, int size, int& from, int& to) {
    from = std::max(0, static_cast<int>(std::floor(std::min(a, b) * static_cast<float>(size))));
    to = std::min(size, static_cast<int>(std::ceil(std::max(a, b) * static_cast<float>(size))));
    if (to <= from) to = std::min(size, from + 1);
  };
  int x0, x1, y0, y1;
  span(uvMin.x, uvMax.x, _w, x0, x1);
  span(uvMin.y, uvMax.y, _h, y0, y1);
  if (x0 >= x1 || y0 >= y1) return std::nullopt;
  for (int y = y0; y < y1; ++y) {
    auto [from, to] = _centreRuns[static_cast<size_t>(y)];
    if (from > x0 || to < x1) return std::nullopt;
  }
  return _centre;
}

std::shared_ptr<Texture> Graphics::CreateTexture(SDL_Surface* surface) {
  // Off-screen, a texture of the two formats our rasteriser reads is made as SDL would make it
  // (the surface's own format), but streaming: locking it shows where SDL keeps its pixels.
  const Uint32 format = surface->format->format;
  const bool ours = _ownRaster &&
                    (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888) &&
                    !SDL_HasColorKey(surface) && !SDL_MUSTLOCK(surface);
  SDL_Texture* t = nullptr;
  const uint8_t* pixels = nullptr;
  int pitch = 0;
  if (ours) {
    t = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    void* locked = nullptr;
    if (t && (SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch) != 0 ||
              SDL_LockTexture(t, nullptr, &locked, &pitch) != 0)) {
      SDL_DestroyTexture(t);
      t = nullptr;
    }
    if (t) {
      // The software renderer's texture is a surface: its pixels stay where they are.
      SDL_UnlockTexture(t);
      pixels = static_cast<const uint8_t*>(locked);
    }
  }
  if (!t) t = SDL_CreateTextureFromSurface(_renderer, surface);
  if (!t) {
    Log::Error("Cannot create a texture: {}", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  auto texture = std::make_shared<Texture>(t, surface->w, surface->h);
  texture->_pixels = pixels;
  texture->_pitch = pitch;
  texture->_maker = this;
  texture->_redLow = format == SDL_PIXELFORMAT_ABGR8888;
  if (_textures.size() >= 64 && _textures.size() == _textures.capacity())
    std::erase_if(_textures, [](const std::weak_ptr<Texture>& w) { return w.expired(); });
  _textures.push_back(texture);
  return texture;
}

void Graphics::Clear(Color color) {
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
  SDL_RenderClear(_renderer);
}

void Graphics::DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                             const std::vector<int>& indices) {
  if (vertices.empty()) return;
  _vertices.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    Vec2 p = vertices[i].position;
    if (_snapToPixels) p = {SnapToPixel(p.x), SnapToPixel(p.y)};
    SDL_Vertex& v = _vertices[i];
    v.position = {p.x, p.y};
    v.color = ToSdl(vertices[i].color);
    // SDL refuses the whole call when one coordinate strays outside 0..1, as a rounding
    // error of a computed edge point does.
    v.tex_coord = {std::clamp(vertices[i].uv.x, 0.0f, 1.0f),
                   std::clamp(vertices[i].uv.y, 0.0f, 1.0f)};
  }
  // What SDL would refuse (a count not in threes, an index out of range) it refuses itself.
  const int count = static_cast<int>(vertices.size());
  const bool drawable =
      indices.size() % 3 == 0 &&
      std::all_of(indices.begin(), indices.end(), [&](int i) { return i >= 0 && i < count; });
  if (texture && texture->_pixels && texture->_maker == this && _surface && count >= 3 &&
      drawable && !indices.empty()) {
    DrawOntoSurface(*texture, indices);
    return;
  }
  if (indices.empty()) {
    SDL_RenderGeometry(_renderer, texture ? texture->sdl() : nullptr, _vertices.data(), count,
                       nullptr, 0);
    return;
  }
  DrawThroughSdl(texture, indices.data(), static_cast<int>(indices.size()));
}

void Graphics::DrawThroughSdl(const Texture* texture, const int* indices, int count) {
  SDL_RenderGeometry(_renderer, texture ? texture->sdl() : nullptr, _vertices.data(),
                     static_cast<int>(_vertices.size()), indices, count);
}

void Graphics::DrawOntoSurface(const Texture& texture, const std::vector<int>& indices) {
  // What SDL's software renderer queued so far lands first, so the order of drawing holds.
  SDL_RenderFlush(_renderer);
  const detail::PixelRect whole{0, 0, _surface->w, _surface->h};
  detail::TargetPixels target;
  target.pixels = static_cast<uint8_t*>(_surface->pixels);
  target.pitch = _surface->pitch;
  target.width = _surface->w;
  target.height = _surface->h;
  target.clip = whole;
  if (_clip) {
    const detail::PixelRect& c = *_clip;
    int x0 = std::max(c.x, 0), y0 = std::max(c.y, 0);
    int x1 = std::min(c.x + c.w, whole.w), y1 = std::min(c.y + c.h, whole.h);
    target.clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  detail::SourcePixels source;
  source.pixels = texture._pixels;
  source.pitch = texture._pitch;
  source.width = texture.width();
  source.height = texture.height();
  source.redLow = texture._redLow;
  const float texW = static_cast<float>(texture.width()),
              texH = static_cast<float>(texture.height());
  auto same = [](SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  auto rgba = [](SDL_Color c) { return detail::Rgba8{c.r, c.g, c.b, c.a}; };

  // One triangle, as SDL_SW_BlitTriangle draws it.
  auto triangle = [&](const int k[3]) {
    const SDL_Vertex &a = _vertices[static_cast<size_t>(k[0])],
                     &b = _vertices[static_cast<size_t>(k[1])],
                     &c = _vertices[static_cast<size_t>(k[2])];
    detail::PixelPoint dst[3], src[3];
    const SDL_Vertex* corner[3] = {&a, &b, &c};
    // Far-off corners (whole pixels beyond any int) stay SDL's.
    for (const SDL_Vertex* v : corner)
      if (!(std::fabs(v->position.x) < kFarOff && std::fabs(v->position.y) < kFarOff)) {
        DrawThroughSdl(&texture, k, 3);
        return;
      }
    for (int i = 0; i < 3; ++i) {
      dst[i] = {static_cast<int>(corner[i]->position.x), static_cast<int>(corner[i]->position.y)};
      src[i] = {static_cast<int>(corner[i]->tex_coord.x * texW),
                static_cast<int>(corner[i]->tex_coord.y * texH)};
    }
    if (!same(a.color, b.color) || !same(a.color, c.color) || !detail::TriangleInRange(dst, src)) {
      DrawThroughSdl(&texture, k, 3);
      return;
    }
    detail::BlitTriangle(target, source, dst, src, rgba(a.color));
  };

  // Two triangles that make an axis-aligned rectangle of one colour, as SDL copies it: top
  // left A, bottom right B, the colour of the second triangle's first corner.
  auto rectangle = [&](const int pair[6], int a, int b, int first) {
    const SDL_FPoint pa = _vertices[static_cast<size_t>(a)].position;
    const SDL_FPoint pb = _vertices[static_cast<size_t>(b)].position;
    const SDL_FPoint ua = _vertices[static_cast<size_t>(a)].tex_coord;
    const SDL_FPoint ub = _vertices[static_cast<size_t>(b)].tex_coord;
    const SDL_Color color = _vertices[static_cast<size_t>(first)].color;
    detail::PixelRect s;
    s.x = static_cast<int>(ua.x * texW);
    s.y = static_cast<int>(ua.y * texH);
    s.w = static_cast<int>(ub.x * texW - static_cast<float>(s.x));
    s.h = static_cast<int>(ub.y * texH - static_cast<float>(s.y));
    const float dx = pa.x, dy = pa.y, dw = pb.x - pa.x, dh = pb.y - pa.y;
    if (s.w == 0 || s.h == 0) {
      // SDL fills such a rectangle with the plain colour (a region under one texel wide).
      if (dw != 0 && dh != 0) DrawThroughSdl(&texture, pair, 6);
      return;
    }
    if (s.w < 0 || s.h < 0) {
      // Mirrored: SDL's own rotating copy.
      DrawThroughSdl(&texture, pair, 6);
      return;
    }
    detail::PixelRect real{std::max(s.x, 0), std::max(s.y, 0), 0, 0};
    real.w = std::min(s.x + s.w, texture.width()) - real.x;
    real.h = std::min(s.y + s.h, texture.height()) - real.y;
    if (real.w <= 0 || real.h <= 0) return;
    // Off the surface altogether (SDL_HasIntersectionF with the viewport).
    auto meets = [](float a0, float aw, float size) {
      return aw > 0 && std::min(a0 + aw, size) > std::max(a0, 0.0f);
    };
    if (!meets(dx, dw, static_cast<float>(_surface->w)) ||
        !meets(dy, dh, static_cast<float>(_surface->h)))
      return;
    if (!(std::fabs(dx) < kFarOff && std::fabs(dy) < kFarOff && dw < kFarOff && dh < kFarOff) ||
        real.w > 32767 || real.h > 32767) {
      DrawThroughSdl(&texture, pair, 6);
      return;
    }
    const detail::PixelRect d{static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(dw),
                              static_cast<int>(dh)};
    const bool scaled = real.w != d.w || real.h != d.h;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    if (scaled) SDL_GetTextureScaleMode(texture.sdl(), &mode);
    if (scaled && (d.w > 32767 || d.h > 32767)) {
      DrawThroughSdl(&texture, pair, 6);  // a size SDL refuses to scale
      return;
    }
    if (mode == SDL_ScaleModeNearest)
      detail::CopyRect(target, source, real, d, rgba(color));
    else if (!detail::CopyRectSmooth(target, source, real, d, rgba(color), _scratch))
      DrawThroughSdl(&texture, pair, 6);
  };

  // SDL_SW_RenderGeometryRaw's walk: each triangle with the one before it, as a rectangle when
  // they make one, otherwise the earlier one alone.
  int prev[3] = {-1, -1, -1};
  const size_t n = indices.size();
  for (size_t i = 0; i < n; i += 3) {
    const int k0 = indices[i], k1 = indices[i + 1], k2 = indices[i + 2];
    if (prev[0] == -1) {
      prev[0] = k0, prev[1] = k1, prev[2] = k2;
      continue;
    }
    int shared = 0;
    for (int p : prev) shared += (p == k0 || p == k1 || p == k2) ? 1 : 0;
    bool quad = shared == 2;
    int a = -1, b = -1;
    if (quad) {
      auto at = [&](int k) { return _vertices[static_cast<size_t>(k)].position; };
      const float x0 = at(k0).x, y0 = at(k0).y, x1 = at(k1).x, y1 = at(k1).y, x2 = at(k2).x,
                  y2 = at(k2).y;
      if (x0 <= x1 && y0 <= y1)
        a = (x0 <= x2 && y0 <= y2) ? k0 : k2;
      else
        a = (x1 <= x2 && y1 <= y2) ? k1 : k2;
      if (x0 >= x1 && y0 >= y1)
        b = (x0 >= x2 && y0 >= y2) ? k0 : k2;
      else
        b = (x1 >= x2 && y1 >= y2) ? k1 : k2;
      const int c = (k0 != a && k0 != b) ? k0 : (k1 != a && k1 != b) ? k1 : k2;
      const int c2 = (prev[0] != a && prev[0] != b)   ? prev[0]
                     : (prev[1] != a && prev[1] != b) ? prev[1]
                                                      : prev[2];
      const SDL_FPoint pa = at(a), pb = at(b);
      auto right = [&](SDL_FPoint pc) {
        return (pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x);
      };
      auto colour = [&](int k) { return _vertices[static_cast<size_t>(k)].color; };
      quad = right(at(c)) && right(at(c2)) && same(colour(a), colour(b)) &&
             same(colour(a), colour(c)) && same(colour(a), colour(c2));
    }
    if (quad) {
      const int pair[6] = {prev[0], prev[1], prev[2], k0, k1, k2};
      rectangle(pair, a, b, k0);
      prev[0] = -1;
    } else {
      triangle(prev);
      prev[0] = k0, prev[1] = k1, prev[2] = k2;
    }
  }
  if (prev[0] != -1) triangle(prev);
}

void Graphics::DrawQuad(const Texture* texture, const Vec2 corners[4], Color color, Vec2 uvMin,
                        Vec2 uvMax) {
  Vec2 c[4] = {corners[0], corners[1], corners[2], corners[3]};
  // SDL's software renderer rasterises a textured triangle through a scratch surface as large
  // as the triangle, on screen or not: an axis-aligned quad far larger than the screen (a
  // dimmer, a backdrop) would cost hundreds of megabytes a frame. Clip such quads first.
  bool axisAligned = c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x;
  if (axisAligned && _width > 0 && _height > 0) {
    float x0 = c[0].x, x1 = c[1].x, y0 = c[0].y, y1 = c[3].y;
    if (x0 == x1 || y0 == y1) return;
    float cx0 = std::clamp(std::min(x0, x1), 0.0f, static_cast<float>(_width));
    float cx1 = std::clamp(std::max(x0, x1), 0.0f, static_cast<float>(_width));
    float cy0 = std::clamp(std::min(y0, y1), 0.0f, static_cast<float>(_height));
    float cy1 = std::clamp(std::max(y0, y1), 0.0f, static_cast<float>(_height));
    if (cx0 >= cx1 || cy0 >= cy1) return;  // wholly off screen
    bool plain = !texture || texture->plainColor();
    if (plain && cx1 - cx0 >= kSmallestFill && cy1 - cy0 >= kSmallestFill) {
      Color tint = texture ? *texture->plainColor() : Color::White();
      FillPlain(cx0, cy0, cx1, cy1,
                {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a});
      return;
    }
    auto u = [&](float x) { return uvMin.x + (uvMax.x - uvMin.x) * (x - x0) / (x1 - x0); };
    auto v = [&](float y) { return uvMin.y + (uvMax.y - uvMin.y) * (y - y0) / (y1 - y0); };
    float nx0 = x0 < x1 ? cx0 : cx1, nx1 = x0 < x1 ? cx1 : cx0;
    float ny0 = y0 < y1 ? cy0 : cy1, ny1 = y0 < y1 ? cy1 : cy0;
    Vec2 newMin{u(nx0), v(ny0)}, newMax{u(nx1), v(ny1)};
    c[0] = {nx0, ny0};
    c[1] = {nx1, ny0};
    c[2] = {nx1, ny1};
    c[3] = {nx0, ny1};
    uvMin = newMin;
    uvMax = newMax;
  }
  // The quad's corners and triangles go through vectors kept for the next quad.
  _quad = {{c[0], color, {uvMin.x, uvMin.y}},
           {c[1], color, {uvMax.x, uvMin.y}},
           {c[2], color, {uvMax.x, uvMax.y}},
           {c[3], color, {uvMin.x, uvMax.y}}};
  if (_quadIndices.empty()) _quadIndices = {0, 1, 2, 0, 2, 3};
  DrawTriangles(texture, _quad, _quadIndices);
}

void Graphics::FillPlain(float x0, float y0, float x1, float y1, Color color) {
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
  if (_snapToPixels) {
    x0 = SnapToPixel(x0), y0 = SnapToPixel(y0), x1 = SnapToPixel(x1), y1 = SnapToPixel(y1);
    if (x0 >= x1 || y0 >= y1) return;
  }
  if (c.a < 255 && _surface && _snapToPixels) {
    BlendOntoSurface(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                     static_cast<int>(y1), c.r, c.g, c.b, c.a);
    return;
  }
  SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
  // An opaque fill blends to exactly its own colour; without the blend SDL's software renderer
  // fills a full screen several times faster (a backdrop behind a full-screen panel).
  bool opaque = c.a == 255;
  if (opaque) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_RenderFillRectF(_renderer, &r);
  if (opaque) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void Graphics::FillRect(Rect rect, Color color) {
  Vec2 corners[4] = {{rect.x, rect.y},
                     {rect.x + rect.width, rect.y},
                     {rect.x + rect.width, rect.y + rect.height},
                     {rect.x, rect.y + rect.height}};
  DrawQuad(nullptr, corners, color);
}

void Graphics::BlendOntoSurface(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b,
                                uint8_t a) {
  // What SDL's software renderer queued so far lands first, so the order of drawing holds.
  SDL_RenderFlush(_renderer);
  SDL_Rect clip{0, 0, _width, _height};
  if (SDL_RenderIsClipEnabled(_renderer)) SDL_RenderGetClipRect(_renderer, &clip);
  x0 = std::max({x0, clip.x, 0});
  y0 = std::max({y0, clip.y, 0});
  x1 = std::min({x1, clip.x + clip.w, _surface->w});
  y1 = std::min({y1, clip.y + clip.h, _surface->h});
  if (x0 >= x1 || y0 >= y1) return;
  // The blend of SDL's own rectangle fill, to the bit: the colour premultiplied by its alpha,
  // then each channel (alpha too) as colour + channel x (255 - alpha) / 255 on the ARGB8888
  // surface (bytes B, G, R, A in memory). t / 255 is (t + 1 + t / 256) / 256 for every byte
  // product t, which fits 16 bits: four pixels go through one vector of sixteen.
  using Bytes = uint8_t __attribute__((vector_size(16)));
  using Words = uint16_t __attribute__((vector_size(32)));
  auto div255 = [](int t) { return (t + 1 + (t >> 8)) >> 8; };
  const uint16_t inv = static_cast<uint16_t>(255 - a);
  const uint16_t pr = static_cast<uint16_t>(div255(r * a)),
                 pg = static_cast<uint16_t>(div255(g * a)),
                 pb = static_cast<uint16_t>(div255(b * a));
  const Words add = {pb, pg, pr, a, pb, pg, pr, a, pb, pg, pr, a, pb, pg, pr, a};
  auto* base = static_cast<uint8_t*>(_surface->pixels);
  for (int y = y0; y < y1; ++y) {
    uint8_t* p = base + static_cast<size_t>(y) * _surface->pitch + static_cast<size_t>(x0) * 4;
    int x = x0;
    for (; x + 4 <= x1; x += 4, p += 16) {
      Bytes px;
      std::memcpy(&px, p, sizeof px);
      Words t = __builtin_convertvector(px, Words) * inv;
      t = ((t + 1 + (t >> 8)) >> 8) + add;
      Bytes out = __builtin_convertvector(t, Bytes);
      std::memcpy(p, &out, sizeof out);
    }
    for (; x < x1; ++x, p += 4)
      for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(div255(p[k] * inv) + add[k]);
  }
}

void Graphics::SetClip(Rect rect) {
  if (rect.width <= 0 || rect.height <= 0) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clip.reset();
    return;
  }
  SDL_Rect r{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
             static_cast<int>(rect.height)};
  SDL_RenderSetClipRect(_renderer, &r);
  _clip = detail::PixelRect{r.x, r.y, r.w, r.h};
}

void Graphics::Present() {
  if (!_window) return;
  if (!_frame) {
    SDL_RenderPresent(_renderer);
    return;
  }
  SDL_SetRenderTarget(_renderer, nullptr);
  SDL_RenderCopy(_renderer, _frame, nullptr, nullptr);
  SDL_RenderPresent(_renderer);
  SDL_SetRenderTarget(_renderer, _frame);
}

Status Graphics::SavePng(const std::string& path) {
  if (Status named = CheckFilePath(path); !named) return named;
  SDL_Surface* shot = _surface;
  if (shot) {
    // Off-screen the surface is the frame: what SDL queued lands, and it is encoded in place.
    SDL_RenderFlush(_renderer);
  } else {
    // A window's frame is read into a surface made once and kept for the next shot.
    if (_shot && (_shot->w != _width || _shot->h != _height)) {
      SDL_FreeSurface(_shot);
      _shot = nullptr;
    }
    if (!_shot)
      _shot = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!_shot) return Status::Failure(SDL_GetError());
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, _shot->pixels,
                             _shot->pitch) != 0)
      return Status::Failure(SDL_GetError());
    shot = _shot;
  }
  if (Status encoded = EncodePng(shot, _png); !encoded) return encoded;
  return WriteWholeFile(path, _png);
}

}  // namespace engine
