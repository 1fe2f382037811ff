#pragma once
// Textured triangles and rectangle copies drawn straight into an off-screen ARGB8888 surface,
// pixel for pixel as SDL's software renderer (SDL 2.26) draws them, without its per-pixel
// format decoding and divisions:
// - a triangle: SDL's edge functions on half-pixel fixed point with its top-left rule, its
//   nearest texel (the barycentric interpolation truncated), stepped span by span with an
//   exact quotient and remainder instead of two 64-bit divisions a pixel;
// - a rectangle copy: SDL's clipping of plain and scaled blits (the scaled one in double
//   precision, as SDL clips it), its 16.16 nearest stepping, and the blend formula of the
//   blitter SDL would pick for that texture and colour.
// Blending is SDL's straight-alpha formula in integers: colour and alpha modulated
// (c x m / 255), premultiplied when translucent, then c + d x (255 - a) / 255; an unmodulated
// plain copy uses SDL's shift-by-8 blitters instead (they differ by a unit now and then).
// Graphics decides which draws come here and leaves the rest to SDL.

#include <cstdint>
#include <vector>

namespace engine::detail {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct PixelPoint {
  int x = 0, y = 0;
};

struct Rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// A texture's pixels: four bytes each, alpha in the top byte; red in bits 16-23 (ARGB8888) or,
/// with redLow, in bits 0-7 (ABGR8888, the byte order R, G, B, A).
struct SourcePixels {
  const uint8_t* pixels = nullptr;
  int pitch = 0, width = 0, height = 0;
  bool redLow = false;
};

/// The ARGB8888 surface drawn into, and the clip rectangle (inside the surface).
struct TargetPixels {
  uint8_t* pixels = nullptr;
  int pitch = 0, width = 0, height = 0;
  PixelRect clip;
};

/// Whether a triangle of these corners (whole pixels) and texel corners stays inside the range
/// where SDL's own 32-bit arithmetic does not overflow; outside it is left to SDL.
bool TriangleInRange(const PixelPoint dst[3], const PixelPoint src[3]);

/// Draws one triangle: dst corners in whole pixels, src corners in texels (as SDL truncates
/// them from the texture coordinates), one colour for all three corners.
void BlitTriangle(const TargetPixels& target, const SourcePixels& source, const PixelPoint dst[3],
                  PixelPoint src[3], Rgba8 color);

/// Copies the texels src onto the pixels dst (both whole, src inside the texture), as SDL's
/// software renderer copies a texture rectangle with nearest sampling: a copy of the same size
/// unmodulated with the plain blitter of the texture's format, any other with the general one.
void CopyRect(const TargetPixels& target, const SourcePixels& source, PixelRect src, PixelRect dst,
              Rgba8 color);

/// The same copy with smooth scaling, as SDL makes it: SDL's own bilinear stretch
/// (SDL_SoftStretchLinear) into a scratch picture (`scratch`, its memory kept while small), then
/// our plain copy of that. False, with nothing drawn, for a stretch of texels under two wide or
/// high (SDL's stretch reads past them) or one SDL refuses.
bool CopyRectSmooth(const TargetPixels& target, const SourcePixels& source, PixelRect src,
                    PixelRect dst, Rgba8 color, std::vector<uint32_t>& scratch);

}  // namespace engine::detail
