#include "engine/render/soft_raster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::detail {
namespace {

inline uint32_t Load(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void Store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, sizeof v); }

/// A texel as ARGB8888.
inline uint32_t ToArgb(uint32_t p, bool redLow) {
  return redLow ? (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16) : p;
}

using Bytes = uint8_t __attribute__((vector_size(16)));   // four ARGB8888 pixels
using Words = uint16_t __attribute__((vector_size(32)));  // the same, a channel a lane

/// t / 255 in every lane, for t up to 255 x 255 (in place: a 32-byte vector is not passed by
/// value, whose calling convention differs between builds with and without AVX).
inline void DivideBy255(Words& t) { t = (t + 1 + (t >> 8)) >> 8; }

/// t / 255 for t up to 255 x 255.
inline uint32_t DivideBy255(uint32_t t) { return (t + 1 + (t >> 8)) >> 8; }

/// SDL's general blend of ARGB texels over ARGB pixels: the texel modulated by the colour,
/// premultiplied when translucent, then each channel (alpha too) c + d x (255 - a) / 255. SDL
/// skips the premultiplication of an opaque texel and the blend of a clear one; both come out
/// the same through the formula (c x 255 / 255 = c, d x 255 / 255 = d), so four pixels go
/// through it at once without a branch.
struct GeneralBlend {
  explicit GeneralBlend(Rgba8 c)
      : r(c.r),
        g(c.g),
        b(c.b),
        a(c.a),
        modulated(c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255) {
    for (int i = 0; i < 16; i += 4)
      mod[i] = c.b, mod[i + 1] = c.g, mod[i + 2] = c.r, mod[i + 3] = c.a;
  }
#if defined(__SSE2__)
  // Two pixels a register, a channel a 16-bit lane (SSE2, which every x86-64 has).
  static __m128i Div255(__m128i t) {
    t = _mm_add_epi16(t, _mm_add_epi16(_mm_set1_epi16(1), _mm_srli_epi16(t, 8)));
    return _mm_srli_epi16(t, 8);
  }
  /// Two texels (after modulation) over two pixels.
  static __m128i Over(__m128i s, __m128i d) {
    // Per pixel its alpha in every channel: 255 minus it multiplies the pixel under the
    // texel, and it multiplies the texel's colours (its own alpha by 255).
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    const __m128i by = _mm_or_si128(alpha, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    const __m128i over = Div255(_mm_mullo_epi16(s, by));
    const __m128i under = Div255(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
    return _mm_add_epi16(over, under);
  }
  /// Four texels (a register, as they were fetched) over the four pixels at out.
  void Four(__m128i s, uint8_t* out) const {
    const __m128i zero = _mm_setzero_si128();
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    __m128i lo = _mm_unpacklo_epi8(s, zero), hi = _mm_unpackhi_epi8(s, zero);
    if (modulated) {
      lo = Div255(_mm_mullo_epi16(lo, Modulation()));
      hi = Div255(_mm_mullo_epi16(hi, Modulation()));
    }
    lo = Over(lo, _mm_unpacklo_epi8(d, zero));
    hi = Over(hi, _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(lo, hi));
  }
  /// Four opaque texels (after modulation) onto the pixels at out: their colours replace them.
  void FourOpaque(__m128i s, uint8_t* out) const {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), Modulation()));
    const __m128i hi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), Modulation()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(lo, hi));
  }
  /// The colour's channels in the order of two pixels' bytes: B, G, R, A.
  __m128i Modulation() const {
    const auto b16 = static_cast<short>(b), g16 = static_cast<short>(g),
               r16 = static_cast<short>(r), a16 = static_cast<short>(a);
    return _mm_set_epi16(a16, r16, g16, b16, a16, r16, g16, b16);
  }
#else
  /// Four texels over the four pixels at out.
  void Four(const uint32_t texels[4], uint8_t* out) const {
    // Per pixel its alpha (after modulation) three times and 255 for the alpha channel, and
    // 255 - alpha four times: the multipliers of the texel and of the pixel under it.
    uint32_t by[4], inverse[4];
    for (int k = 0; k < 4; ++k) {
      uint32_t alpha = texels[k] >> 24;
      if (modulated) alpha = DivideBy255(alpha * a);
      by[k] = alpha * 0x010101u | 0xff000000u;
      inverse[k] = (255 - alpha) * 0x01010101u;
    }
    Bytes s, d, byBytes, inverseBytes;
    std::memcpy(&s, texels, sizeof s);
    std::memcpy(&d, out, sizeof d);
    std::memcpy(&byBytes, by, sizeof byBytes);
    std::memcpy(&inverseBytes, inverse, sizeof inverseBytes);
    Words sw = __builtin_convertvector(s, Words);
    if (modulated) {
      sw *= mod;
      DivideBy255(sw);
    }
    Words over = sw * __builtin_convertvector(byBytes, Words);
    DivideBy255(over);
    Words under = __builtin_convertvector(d, Words) * __builtin_convertvector(inverseBytes, Words);
    DivideBy255(under);
    const Bytes result = __builtin_convertvector(over + under, Bytes);
    std::memcpy(out, &result, sizeof result);
  }
  /// Four opaque texels (after modulation) onto the pixels at out: their colours replace them.
  void FourOpaque(const uint32_t texels[4], uint8_t* out) const {
    Bytes s;
    std::memcpy(&s, texels, sizeof s);
    Words sw = __builtin_convertvector(s, Words) * mod;
    DivideBy255(sw);
    const Bytes result = __builtin_convertvector(sw, Bytes);
    std::memcpy(out, &result, sizeof result);
  }
#endif
  /// One texel over one pixel, as SDL writes it.
  uint32_t operator()(uint32_t s, uint32_t d) const {
    uint32_t sa = s >> 24, sr = (s >> 16) & 255, sg = (s >> 8) & 255, sb = s & 255;
    if (modulated) {
      sr = DivideBy255(sr * r);
      sg = DivideBy255(sg * g);
      sb = DivideBy255(sb * b);
      sa = DivideBy255(sa * a);
    }
    if (sa == 0) return d;
    if (sa == 255) return 0xff000000u | (sr << 16) | (sg << 8) | sb;
    sr = DivideBy255(sr * sa);
    sg = DivideBy255(sg * sa);
    sb = DivideBy255(sb * sa);
    const uint32_t inv = 255 - sa;
    const uint32_t da = sa + DivideBy255(inv * (d >> 24));
    const uint32_t dr = sr + DivideBy255(inv * ((d >> 16) & 255));
    const uint32_t dg = sg + DivideBy255(inv * ((d >> 8) & 255));
    const uint32_t db = sb + DivideBy255(inv * (d & 255));
    return (da << 24) | (dr << 16) | (dg << 8) | db;
  }
  uint32_t r, g, b, a;
  Words mod{};
  bool modulated;
};

/// Blends n texels, taken in turn from fetch() as ARGB, over the pixels at out with SDL's
/// general blend, four at a time; four clear texels leave their pixels alone, and four opaque
/// ones (the draw's alpha whole) replace them with their modulated colours.
template <typename Fetch>
inline void GeneralSpan(uint8_t* out, int n, const GeneralBlend& blend, Fetch&& fetch) {
  int i = 0;
  for (; i + 4 <= n; i += 4, out += 16) {
    uint32_t t[4];
    for (uint32_t& v : t) v = fetch();
    if (((t[0] | t[1] | t[2] | t[3]) >> 24) == 0) continue;
    const bool opaque = blend.a == 255 && ((t[0] & t[1] & t[2] & t[3]) >> 24) == 255;
#if defined(__SSE2__)
    // Built in a register: four stores to memory and a load of all four would wait for them.
    const __m128i texels = _mm_set_epi32(static_cast<int>(t[3]), static_cast<int>(t[2]),
                                         static_cast<int>(t[1]), static_cast<int>(t[0]));
    if (!opaque)
      blend.Four(texels, out);
    else if (blend.modulated)
      blend.FourOpaque(texels, out);
    else
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), texels);
#else
    if (!opaque)
      blend.Four(t, out);
    else if (blend.modulated)
      blend.FourOpaque(t, out);
    else
      std::memcpy(out, t, sizeof t);
#endif
  }
  for (; i < n; ++i, out += 4) Store(out, blend(fetch(), Load(out)));
}

/// SDL's blend for an unmodulated ARGB8888 texture copied plainly (its MMX blitter): each
/// product shifted down by 8 instead of divided by 255, alpha as a x 255 >> 8.
inline uint32_t ShiftBlend(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const uint32_t inv = 255 - a;
  auto ch = [&](int shift, uint32_t mul) {
    return ((((s >> shift) & 255) * mul) >> 8) + ((((d >> shift) & 255) * inv) >> 8);
  };
  return (ch(24, 255) << 24) | (ch(16, a) << 16) | (ch(8, a) << 8) | ch(0, a);
}

/// SDL's blend for an unmodulated ABGR8888 texture copied plainly onto ARGB8888: red and blue
/// swapped and blended together in one word, d + (s - d) x a >> 8.
inline uint32_t SwapShiftBlend(uint32_t s, uint32_t d) {
  const uint32_t alpha = s >> 24;
  if (alpha == 0) return d;
  uint32_t s1 = s & 0xff00ffu;
  s1 = (s1 >> 16) | (s1 << 16);
  s &= 0xff00u;
  if (alpha == 255) return 0xff000000u | s | s1;
  uint32_t dalpha = d >> 24;
  uint32_t d1 = d & 0xff00ffu;
  d1 = (d1 + (((s1 - d1) * alpha) >> 8)) & 0xff00ffu;
  d &= 0xff00u;
  d = (d + (((s - d) * alpha) >> 8)) & 0xff00u;
  dalpha = alpha + ((dalpha * (alpha ^ 0xffu)) >> 8);
  return d1 | d | (dalpha << 24);
}

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

int Cross(PixelPoint a, PixelPoint b, int cx, int cy) {
  return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

bool IsTopLeft(PixelPoint a, PixelPoint b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

/// SDL_IntersectRect's answer, empty (w or h <= 0) when they do not meet.
PixelRect Intersect(PixelRect a, PixelRect b) {
  if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) return {a.x, a.y, 0, 0};
  int x0 = std::max(a.x, b.x), x1 = std::min(a.x + a.w, b.x + b.w);
  int y0 = std::max(a.y, b.y), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

/// A texel coordinate's step a pixel along a span: numerator / divisor grows by `step` / divisor,
/// kept as a whole step and a remainder step (0 <= dr < divisor).
struct TexelStep {
  TexelStep(int64_t step, int64_t divisor)
      : dq(static_cast<uint32_t>(FloorDiv(step, divisor))),
        dr(static_cast<uint32_t>(step - FloorDiv(step, divisor) * divisor)) {
    // Four pixels' step: 4 dq + (4 dr) / divisor whole, (4 dr) mod divisor over.
    const uint64_t four = 4 * static_cast<uint64_t>(dr);
    dr4 = static_cast<uint32_t>(four % static_cast<uint64_t>(divisor));
    dq4 = static_cast<uint32_t>(4 * dq + four / static_cast<uint64_t>(divisor));
  }
  /// The next pixel's quotient q and remainder r (r < divisor before and after).
  void Next(uint32_t& q, uint32_t& r, uint32_t divisor) const {
    r += dr;
    const uint32_t carry = r >= divisor ? 1u : 0u;
    q += dq + carry;
    r -= divisor & (0u - carry);
  }
  uint32_t dq, dr, dq4 = 0, dr4 = 0;
};

/// floor(n / d) for every n under 2^31 as a product and a shift (d under 2^31): with
/// 2^l >= d, m = ceil(2^(31 + l) / d) is within 2^l / d of the exact reciprocal, which no
/// numerator under 2^31 can turn into a wrong quotient.
struct Reciprocal {
  explicit Reciprocal(uint32_t d) {
    int l = 0;
    while ((uint64_t{1} << l) < d) ++l;
    shift = 31 + l;
    m = ((uint64_t{1} << shift) + d - 1) / d;
  }
  uint32_t Of(uint32_t n) const { return static_cast<uint32_t>((n * m) >> shift); }
  uint64_t m = 1;
  int shift = 0;
};

/// floor(v / d) for a v that grows by `step` a row (d > 0), kept with its remainder.
struct SteppedFloor {
  SteppedFloor() = default;
  SteppedFloor(int64_t v, int64_t step, int64_t d)
      : q(FloorDiv(v, d)), r(v - FloorDiv(v, d) * d), dq(FloorDiv(step, d)), d(d) {
    dr = step - dq * d;
  }
  void Next() {
    q += dq;
    r += dr;
    if (r >= d) {
      r -= d;
      ++q;
    }
  }
  int64_t q = 0, r = 0, dq = 0, dr = 0, d = 1;
};

/// The texels of a triangle's span, pixel by pixel: quotient and remainder of both texel
/// numerators over the triangle's area, stepped.
struct TexelWalk {
  const uint8_t* pixels;
  size_t pitch;
  TexelStep du, dv;
  uint32_t divisor;
  uint32_t u = 0, ru = 0, v = 0, rv = 0;
  void Start(uint32_t numeratorU, uint32_t numeratorV, const Reciprocal& byDivisor) {
    u = byDivisor.Of(numeratorU), ru = numeratorU - u * divisor;
    v = byDivisor.Of(numeratorV), rv = numeratorV - v * divisor;
  }
  uint32_t Next() {
    const uint32_t s = Load(pixels + static_cast<size_t>(v) * pitch + static_cast<size_t>(u) * 4);
    du.Next(u, ru, divisor);
    dv.Next(v, rv, divisor);
    return s;
  }
};

/// A triangle's span of n pixels at out, its texels walked from `from` (a copy, kept in
/// registers).
template <bool RedLow>
void WalkSpanByPixel(uint8_t* out, int n, const GeneralBlend& blend, TexelWalk from) {
  TexelWalk walk = from;
  GeneralSpan(out, n, blend, [&walk] { return ToArgb(walk.Next(), RedLow); });
}

#if defined(__SSE2__)
/// The same, four pixels a step: the four texels' quotients and remainders side by side, each
/// stepped by four pixels' worth (a remainder of at most 2^31 stays a signed lane), their
/// places in the texture worked out together (rows under 2^16 texels), then four loads and the
/// blend of four.
template <bool RedLow>
void WalkSpan(uint8_t* out, int n, const GeneralBlend& blend, TexelWalk walk) {
  const size_t stride = walk.pitch / 4;
  if (walk.pitch % 4 != 0 || stride >= 65536) {
    WalkSpanByPixel<RedLow>(out, n, blend, walk);
    return;
  }
  alignas(16) uint32_t lane[4][4];  // u, ru, v, rv of four pixels in turn
  for (int k = 0; k < 4; ++k) {
    lane[0][k] = walk.u, lane[1][k] = walk.ru, lane[2][k] = walk.v, lane[3][k] = walk.rv;
    walk.du.Next(walk.u, walk.ru, walk.divisor);
    walk.dv.Next(walk.v, walk.rv, walk.divisor);
  }
  // Four pixels a step: a lane's remainder r goes to r + dr4, less D with a carry; so
  // t = r - (D - dr4) is negative exactly when there is no carry.
  auto fourSteps = [&](const TexelStep& step, __m128i& whole, __m128i& under) {
    whole = _mm_set1_epi32(static_cast<int>(step.dq4 + 1));
    under = _mm_set1_epi32(static_cast<int>(walk.divisor - step.dr4));
  };
  __m128i wholeU, underU, wholeV, underV;
  fourSteps(walk.du, wholeU, underU);
  fourSteps(walk.dv, wholeV, underV);
  const __m128i divisor = _mm_set1_epi32(static_cast<int>(walk.divisor));
  const __m128i rowTexels = _mm_set1_epi32(static_cast<int>(stride));
  auto load = [&](int k) { return _mm_load_si128(reinterpret_cast<const __m128i*>(lane[k])); };
  __m128i u = load(0), ru = load(1), v = load(2), rv = load(3);
  auto step = [&](__m128i& q, __m128i& r, __m128i whole, __m128i under) {
    const __m128i t = _mm_sub_epi32(r, under);
    const __m128i noCarry = _mm_srai_epi32(t, 31);
    r = _mm_add_epi32(t, _mm_and_si128(divisor, noCarry));
    q = _mm_add_epi32(_mm_add_epi32(q, whole), noCarry);
  };
  const auto* texels = reinterpret_cast<const uint32_t*>(walk.pixels);
  // Four texels' places: v x row + u, v and the row under 2^16, their product from its two
  // 16-bit halves; then the next four pixels' texels.
  auto places = [&](uint32_t index[4]) {
    const __m128i low = _mm_mullo_epi16(v, rowTexels), high = _mm_mulhi_epu16(v, rowTexels);
    const __m128i at = _mm_add_epi32(_mm_or_si128(low, _mm_slli_epi32(high, 16)), u);
    _mm_store_si128(reinterpret_cast<__m128i*>(index), at);
    step(u, ru, wholeU, underU);
    step(v, rv, wholeV, underV);
  };
  auto argb = [](uint32_t t0, uint32_t t1, uint32_t t2, uint32_t t3) {
    __m128i four = _mm_set_epi32(static_cast<int>(t3), static_cast<int>(t2), static_cast<int>(t1),
                                 static_cast<int>(t0));
    if (RedLow) {
      // ABGR to ARGB: red and blue change places.
      const __m128i byte = _mm_set1_epi32(0xff);
      four = _mm_or_si128(_mm_and_si128(four, _mm_set1_epi32(static_cast<int>(0xff00ff00u))),
                          _mm_or_si128(_mm_and_si128(_mm_srli_epi32(four, 16), byte),
                                       _mm_slli_epi32(_mm_and_si128(four, byte), 16)));
    }
    return four;
  };
  int i = 0;
  for (; i + 4 <= n; i += 4, out += 16) {
    alignas(16) uint32_t index[4];
    places(index);
    const uint32_t t0 = texels[index[0]], t1 = texels[index[1]], t2 = texels[index[2]],
                   t3 = texels[index[3]];
    if (((t0 | t1 | t2 | t3) >> 24) == 0) continue;
    const __m128i four = argb(t0, t1, t2, t3);
    if (blend.a == 255 && ((t0 & t1 & t2 & t3) >> 24) == 255) {
      if (blend.modulated)
        blend.FourOpaque(four, out);
      else
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), four);
      continue;
    }
    blend.Four(four, out);
  }
  if (i == n) return;
  // The last pixels: the texels past the span's end are not read (they may lie outside the
  // texture) but taken as clear, and the pixels blended in a copy, of which only those of the
  // span go back.
  const auto count = static_cast<size_t>(n - i);
  alignas(16) uint32_t index[4];
  places(index);
  uint32_t t[4] = {0, 0, 0, 0};
  for (size_t k = 0; k < count; ++k) t[k] = texels[index[k]];
  alignas(16) uint8_t partial[16];
  std::memcpy(partial, out, count * 4);
  blend.Four(argb(t[0], t[1], t[2], t[3]), partial);
  std::memcpy(out, partial, count * 4);
}
#else
template <bool RedLow>
void WalkSpan(uint8_t* out, int n, const GeneralBlend& blend, TexelWalk walk) {
  WalkSpanByPixel<RedLow>(out, n, blend, walk);
}
#endif

/// SDL_UpperBlit's clipping of a plain copy of w x h texels at (sx, sy) to dst (dx, dy).
struct PlainCopy {
  int sx, sy, dx, dy, w, h;
};
/// One axis of it: the texel start s, pixel start d and length n, against the texture's size
/// and the clip's span [from, from + span).
void ClipAxis(int& s, int& d, int& n, int size, int from, int span) {
  if (s < 0) {
    n += s;
    d -= s;
    s = 0;
  }
  n = std::min(n, size - s);
  const int before = from - d;
  if (before > 0) {
    n -= before;
    d += before;
    s += before;
  }
  const int after = d + n - from - span;
  if (after > 0) n -= after;
}
PlainCopy ClipPlainCopy(int sx, int sy, int w, int h, int dx, int dy, int srcW, int srcH,
                        PixelRect clip) {
  ClipAxis(sx, dx, w, srcW, clip.x, clip.w);
  ClipAxis(sy, dy, h, srcH, clip.y, clip.h);
  return {sx, sy, dx, dy, w, h};
}

/// Copies w x h pixels at (dx, dy) from texels picked column by column (firstColumn, then
/// a 16.16 step; a step of 1 << 16 with a start of 0 is a plain copy) and row by row (rowOf),
/// with the blend SDL's blitter would use: the general one (`general`, or any modulation), else
/// the plain blitter of the texture's format.
template <typename RowOf>
void CopyWithBlitter(const TargetPixels& target, const SourcePixels& source, int dx, int dy, int w,
                     int h, int firstColumn, uint32_t columnStart, uint32_t columnStep, RowOf rowOf,
                     Rgba8 color, bool general) {
  const GeneralBlend blend(color);
  const bool redLow = source.redLow;
  const bool plain = !general && !blend.modulated;
  for (int j = 0; j < h; ++j) {
    const uint8_t* row = source.pixels + static_cast<size_t>(rowOf(j)) * source.pitch +
                         static_cast<size_t>(firstColumn) * 4;
    uint8_t* out =
        target.pixels + static_cast<size_t>(dy + j) * target.pitch + static_cast<size_t>(dx) * 4;
    uint32_t position = columnStart;
    auto next = [&] {
      const uint32_t t = Load(row + static_cast<size_t>(position >> 16) * 4);
      position += columnStep;
      return t;
    };
    if (plain && redLow) {
      for (int i = 0; i < w; ++i, out += 4) Store(out, SwapShiftBlend(next(), Load(out)));
    } else if (plain) {
      for (int i = 0; i < w; ++i, out += 4) Store(out, ShiftBlend(next(), Load(out)));
    } else if (redLow) {
      GeneralSpan(out, w, blend, [&] { return ToArgb(next(), true); });
    } else {
      GeneralSpan(out, w, blend, next);
    }
  }
}

}  // namespace

bool TriangleInRange(const PixelPoint dst[3], const PixelPoint src[3]) {
  constexpr int kReach = 4096;  // pixels: edge functions then stay far inside 32 bits
  int maxTexel = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(dst[i].x) > kReach || std::abs(dst[i].y) > kReach) return false;
    if (src[i].x < 0 || src[i].y < 0 || src[i].x > 32767 || src[i].y > 32767) return false;
    maxTexel = std::max({maxTexel, src[i].x, src[i].y});
  }
  const int64_t area = 4 * (static_cast<int64_t>(dst[1].x - dst[0].x) * (dst[2].y - dst[0].y) -
                            static_cast<int64_t>(dst[1].y - dst[0].y) * (dst[2].x - dst[0].x));
  return std::abs(area) * maxTexel <= std::numeric_limits<int32_t>::max();
}

void BlitTriangle(const TargetPixels& target, const SourcePixels& source, const PixelPoint dst[3],
                  PixelPoint src[3], Rgba8 color) {
  // Half-pixel fixed point, as SDL keeps positions.
  const PixelPoint d0{dst[0].x * 2, dst[0].y * 2}, d1{dst[1].x * 2, dst[1].y * 2},
      d2{dst[2].x * 2, dst[2].y * 2};
  int area = Cross(d0, d1, d2.x, d2.y);
  if (area == 0) return;
  const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
  const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
  PixelRect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};

  // The interpolation reaches the largest texel coordinate itself: one less stays inside.
  {
    const int sMinX = std::min({src[0].x, src[1].x, src[2].x});
    const int sMaxX = std::max({src[0].x, src[1].x, src[2].x});
    const int sMinY = std::min({src[0].y, src[1].y, src[2].y});
    const int sMaxY = std::max({src[0].y, src[1].y, src[2].y});
    for (int i = 0; i < 3; ++i) {
      if (sMaxX > sMinX && src[i].x == sMaxX) --src[i].x;
      if (sMaxY > sMinY && src[i].y == sMaxY) --src[i].y;
    }
  }
  box = Intersect(box, {0, 0, target.width, target.height});
  box = Intersect(box, target.clip);
  if (box.w <= 0 || box.h <= 0) return;

  const bool clockwise = area > 0;
  area = std::abs(area);
  const int sign = clockwise ? 1 : -1;
  // Steps of the three edge functions a pixel right, and a pixel down.
  const int64_t stepX[3] = {sign * ((d1.y - d2.y) * 2), sign * ((d2.y - d0.y) * 2),
                            sign * ((d0.y - d1.y) * 2)};
  const int64_t stepY[3] = {sign * ((d2.x - d1.x) * 2), sign * ((d0.x - d2.x) * 2),
                            sign * ((d1.x - d0.x) * 2)};
  const int px = box.x * 2 + 1, py = box.y * 2 + 1;
  int64_t row[3] = {sign * Cross(d1, d2, px, py), sign * Cross(d2, d0, px, py),
                    sign * Cross(d0, d1, px, py)};
  const int64_t bias[3] = {IsTopLeft(d1, d2, clockwise) ? 0 : -1,
                           IsTopLeft(d2, d0, clockwise) ? 0 : -1,
                           IsTopLeft(d0, d1, clockwise) ? 0 : -1};

  const int64_t s2s0x = src[0].x - src[2].x, s2s1x = src[1].x - src[2].x;
  const int64_t s2s0y = src[0].y - src[2].y, s2s1y = src[1].y - src[2].y;
  const int64_t baseU = static_cast<int64_t>(src[2].x) * area;
  const int64_t baseV = static_cast<int64_t>(src[2].y) * area;
  const int64_t stepU = stepX[0] * s2s0x + stepX[1] * s2s1x;
  const int64_t stepV = stepX[0] * s2s0y + stepX[1] * s2s1y;

  // Inside the triangle every edge function lies in [0, area] and the texel numerators
  // w0 s0 + w1 s1 + w2 s2 in [0, area x largest texel], which TriangleInRange keeps under 2^31:
  // along a span they are stepped in 32 bits, quotient and remainder, without a division or a
  // branch a pixel.
  const auto divisor = static_cast<uint32_t>(area);
  constexpr int kPrefetchRows = 2;
  const TexelStep du(stepU, area), dv(stepV, area);
  const GeneralBlend blend(color);
  const bool redLow = source.redLow;
  const auto pitch = static_cast<size_t>(source.pitch);
  // The columns where an edge function (with its bias) v + i x step is at least zero start or
  // end at floor(v / |step|): each edge's quotient and remainder are stepped row by row.
  SteppedFloor edge[3];
  for (int e = 0; e < 3; ++e)
    if (stepX[e] != 0) edge[e] = SteppedFloor(row[e] + bias[e], stepY[e], std::abs(stepX[e]));
  const Reciprocal byArea(divisor);
  for (int y = 0; y < box.h; ++y) {
    int64_t lo = 0, hi = box.w - 1;
    for (int e = 0; e < 3; ++e) {
      if (stepX[e] == 0) {
        if (row[e] + bias[e] < 0) hi = -1;
      } else if (stepX[e] > 0) {
        lo = std::max(lo, -edge[e].q);
      } else {
        hi = std::min(hi, edge[e].q);
      }
    }
    if (lo <= hi) {
      const int64_t w0 = row[0] + lo * stepX[0], w1 = row[1] + lo * stepX[1];
      const auto numeratorU = static_cast<uint32_t>(w0 * s2s0x + w1 * s2s1x + baseU);
      const auto numeratorV = static_cast<uint32_t>(w0 * s2s0y + w1 * s2s1y + baseV);
      TexelWalk walk{source.pixels, pitch, du, dv, divisor};
      walk.Start(numeratorU, numeratorV, byArea);
      uint8_t* out = target.pixels + static_cast<size_t>(box.y + y) * target.pitch +
                     static_cast<size_t>(box.x + lo) * 4;
      const int n = static_cast<int>(hi - lo + 1);
      // The surface's rows a little further down are asked for now: a turned quad's rows
      // start on fresh cache lines, which would otherwise be waited for pixel by pixel.
      if (y + kPrefetchRows < box.h) {
        const uint8_t* ahead = out + static_cast<size_t>(kPrefetchRows) * target.pitch;
        for (int k = 0; k < n * 4 + 64; k += 64) __builtin_prefetch(ahead + k, 1);
      }
      if (redLow)
        WalkSpan<true>(out, n, blend, walk);
      else
        WalkSpan<false>(out, n, blend, walk);
    }
    for (int e = 0; e < 3; ++e) {
      row[e] += stepY[e];
      edge[e].Next();
    }
  }
}

namespace {

/// Whether a scaled copy reaches past the surface: SDL then scales it whole into a scratch
/// surface first.
bool PastTheSurface(const TargetPixels& target, PixelRect dst) {
  return dst.x < 0 || dst.y < 0 || dst.x + dst.w > target.width || dst.y + dst.h > target.height;
}

/// SDL's clipping of a scaled copy inside the surface to the clip rectangle: in double
/// precision, both rectangles rounded (fs the texels, fd the pixels); false when nothing is left.
bool ClipScaledCopy(const TargetPixels& target, const SourcePixels& source, PixelRect src,
                    PixelRect dst, PixelRect& fs, PixelRect& fd) {
  const PixelRect& clip = target.clip;
  // One axis: texels s0..s1 on pixels d0..d1 (relative to the clip's start), cut to the clip's
  // span; the rounded texel and pixel start and length come out.
  struct Span {
    int s, sn, d, dn;
  };
  auto clipAxis = [](double s0, double s1, double d0, double d1, int from, int span, double scale) {
    if (d0 < 0) {
      s0 -= d0 / scale;
      d0 = 0;
    }
    if (d1 > span) {
      s1 -= (d1 - span) / scale;
      d1 = span;
    }
    auto round = [](double v) { return static_cast<int>(std::round(v)); };
    return Span{round(s0), round(s1 - s0), round(d0 + from), round(d1 - d0)};
  };
  const Span x = clipAxis(src.x, src.x + src.w, dst.x - clip.x, dst.x + dst.w - clip.x, clip.x,
                          clip.w, static_cast<double>(dst.w) / src.w);
  const Span y = clipAxis(src.y, src.y + src.h, dst.y - clip.y, dst.y + dst.h - clip.y, clip.y,
                          clip.h, static_cast<double>(dst.h) / src.h);
  fs = Intersect({0, 0, source.width, source.height}, {x.s, y.s, x.sn, y.sn});
  fd = Intersect(clip, {x.d, y.d, x.dn, y.dn});
  return fd.w > 0 && fd.h > 0 && fs.w > 0 && fs.h > 0;
}

/// Copies a scratch picture of w x h pixels (the source's format) plainly onto the surface at
/// (x, y), clipped, with the blitter SDL picks for a fresh surface.
void CopyScratch(const TargetPixels& target, const SourcePixels& source,
                 const std::vector<uint32_t>& scratch, int w, int h, int x, int y, Rgba8 color) {
  SourcePixels picture;
  picture.pixels = reinterpret_cast<const uint8_t*>(scratch.data());
  picture.pitch = w * 4;
  picture.width = w;
  picture.height = h;
  picture.redLow = source.redLow;
  PlainCopy c = ClipPlainCopy(0, 0, w, h, x, y, w, h, target.clip);
  if (c.w <= 0 || c.h <= 0) return;
  CopyWithBlitter(
      target, picture, c.dx, c.dy, c.w, c.h, c.sx, 0, 1u << 16, [&](int j) { return c.sy + j; },
      color, false);
}

/// SDL's own bilinear stretch (SDL_SoftStretchLinear) of the texels src onto a w x h scratch
/// picture: its SSE2 code is quick, and the picture is SDL's by construction. False when SDL
/// refuses it.
/// The scratch picture's memory is kept for the next stretch while it is small (the UI's
/// buttons and icons, drawn every frame); a large one (a disc growing over the whole screen
/// is 8 MB at 1080x1920) is given back at once rather than held for the rest of the game.
void KeepSmall(std::vector<uint32_t>& scratch) {
  constexpr size_t kKeptPixels = 256 * 1024;  // 1 MB
  if (scratch.capacity() > kKeptPixels) std::vector<uint32_t>().swap(scratch);
}

bool StretchSmooth(const SourcePixels& source, PixelRect src, int w, int h,
                   std::vector<uint32_t>& scratch) {
  // A larger picture than the last is made afresh: growing the old one would hold both.
  const size_t needed = static_cast<size_t>(w) * h;
  if (scratch.capacity() < needed) std::vector<uint32_t>().swap(scratch);
  scratch.resize(needed);
  const Uint32 format = source.redLow ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888;
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(source.pixels), source.width, source.height, 32, source.pitch, format);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(scratch.data(), w, h, 32, w * 4, format);
  const SDL_Rect rect{src.x, src.y, src.w, src.h};
  const bool stretched = from && to && SDL_SoftStretchLinear(from, &rect, to, nullptr) == 0;
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);
  return stretched;
}

}  // namespace

void CopyRect(const TargetPixels& target, const SourcePixels& source, PixelRect src, PixelRect dst,
              Rgba8 color) {
  if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
  if (src.w == dst.w && src.h == dst.h) {
    PlainCopy c = ClipPlainCopy(src.x, src.y, src.w, src.h, dst.x, dst.y, source.width,
                                source.height, target.clip);
    if (c.w <= 0 || c.h <= 0) return;
    CopyWithBlitter(
        target, source, c.dx, c.dy, c.w, c.h, c.sx, 0, 1u << 16, [&](int j) { return c.sy + j; },
        color, false);
    return;
  }
  if (PastTheSurface(target, dst)) {
    // SDL scales the whole rectangle into a scratch surface (nearest, no blending), then copies
    // that plainly onto the surface: with the plain blitter when nothing is modulated.
    const uint32_t incX = static_cast<uint32_t>((src.w << 16) / dst.w);
    const uint32_t incY = static_cast<uint32_t>((src.h << 16) / dst.h);
    PlainCopy c = ClipPlainCopy(0, 0, dst.w, dst.h, dst.x, dst.y, dst.w, dst.h, target.clip);
    if (c.w <= 0 || c.h <= 0) return;
    CopyWithBlitter(
        target, source, c.dx, c.dy, c.w, c.h, src.x, incX / 2 + static_cast<uint32_t>(c.sx) * incX,
        incX,
        [&](int j) {
          return src.y +
                 static_cast<int>((incY / 2 + static_cast<uint32_t>(c.sy + j) * incY) >> 16);
        },
        color, false);
    return;
  }
  // Inside the surface the clipped texels are stepped afresh.
  PixelRect fs, fd;
  if (!ClipScaledCopy(target, source, src, dst, fs, fd)) return;
  const uint32_t incX = static_cast<uint32_t>((fs.w << 16) / fd.w);
  const uint32_t incY = static_cast<uint32_t>((fs.h << 16) / fd.h);
  CopyWithBlitter(
      target, source, fd.x, fd.y, fd.w, fd.h, fs.x, incX / 2, incX,
      [&](int j) {
        return fs.y + static_cast<int>((incY / 2 + static_cast<uint32_t>(j) * incY) >> 16);
      },
      color, true);
}

bool CopyRectSmooth(const TargetPixels& target, const SourcePixels& source, PixelRect src,
                    PixelRect dst, Rgba8 color, std::vector<uint32_t>& scratch) {
  if (src.w == dst.w && src.h == dst.h) {
    CopyRect(target, source, src, dst, color);
    return true;
  }
  if (src.w < 2 || src.h < 2) return false;
  if (src.w <= 0 || dst.w <= 0 || dst.h <= 0) return true;
  if (PastTheSurface(target, dst)) {
    // The whole rectangle stretched into a scratch surface, then copied plainly.
    if (!StretchSmooth(source, src, dst.w, dst.h, scratch)) return false;
    CopyScratch(target, source, scratch, dst.w, dst.h, dst.x, dst.y, color);
    KeepSmall(scratch);
    return true;
  }
  // The clipped rectangle stretched into a scratch surface, then copied plainly.
  PixelRect fs, fd;
  if (!ClipScaledCopy(target, source, src, dst, fs, fd)) return true;
  if (fs.w < 2 || fs.h < 2 || !StretchSmooth(source, fs, fd.w, fd.h, scratch)) return false;
  CopyScratch(target, source, scratch, fd.w, fd.h, fd.x, fd.y, color);
  KeepSmall(scratch);
  return true;
}

}  // namespace engine::detail
