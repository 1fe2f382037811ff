/*
 * Draws shapes, text and pictures onto an off-screen surface that each canvas owns. Lines, text
 * and pictures all end up as four-cornered shapes: a line as a plain coloured one, text and
 * pictures as a texture made for that one call and dropped afterwards. Text is rendered in white
 * and takes its colour when drawn, while pictures are first resampled to their final size. A
 * canvas comes from Make, which hands one out only with a working surface, so the drawing methods
 * use the surface without checking it.
 */
#include "drawing/canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "engine/render/graphics.h"
#include "engine/ui/font_library.h"

namespace drawing {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Renders in white so that the colour given at drawing time tints the text. The result is null for
// empty text, a missing font or a failed rendering or conversion, and callers then draw nothing.
SurfacePtr RenderText(const std::string& utf8, int pixelSize, bool bold) {
  if (utf8.empty()) return nullptr;
  TTF_Font* font = engine::FontLibrary::Get(bold, pixelSize);
  if (!font) return nullptr;
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0));
  SDL_FreeSurface(s);
  return rgba;
}

/// The picture shrunk (or grown) to w x h by averaging the source pixels each target pixel
/// covers, so a large screenshot stays smooth as a small tile.
std::vector<uint8_t> Resample(SDL_Surface* source, int w, int h) {
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  const auto* px = static_cast<const uint8_t*>(source->pixels);
  const float sx = static_cast<float>(source->w) / static_cast<float>(w);
  const float sy = static_cast<float>(source->h) / static_cast<float>(h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Each target pixel covers the source columns from x0 up to but not including x1. Shrinking
      // 10 columns to 4 gives steps of 2.5 and the ranges 0-2, 2-5, 5-7 and 7-10, so no column is
      // skipped or counted twice. When growing, both ends can fall on the same column; the max
      // then keeps one, so 2 columns grown to 4 are read as 0, 0, 1, 1.
      const int x0 = static_cast<int>(std::floor(static_cast<float>(x) * sx));
      const int y0 = static_cast<int>(std::floor(static_cast<float>(y) * sy));
      const int x1 = std::max(x0 + 1, static_cast<int>(std::floor(static_cast<float>(x + 1) * sx)));
      const int y1 = std::max(y0 + 1, static_cast<int>(std::floor(static_cast<float>(y + 1) * sy)));
      float sum[4] = {0, 0, 0, 0};
      int n = 0;
      // The ends are clamped to the picture in case float rounding carries them past its edge.
      // Rows are stepped by pitch because they may be padded beyond w * 4 bytes.
      for (int yy = y0; yy < std::min(y1, source->h); ++yy)
        for (int xx = x0; xx < std::min(x1, source->w); ++xx, ++n)
          for (int c = 0; c < 4; ++c) sum[c] += px[yy * source->pitch + xx * 4 + c];
      for (int c = 0; c < 4; ++c)
        out[(static_cast<size_t>(y) * w + x) * 4 + c] =
            static_cast<uint8_t>(n ? std::lround(sum[c] / static_cast<float>(n)) : 0);
    }
  return out;
}

}  // namespace

engine::Expected<std::unique_ptr<Canvas>> Canvas::Make(int width, int height) {
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<Canvas> canvas(new Canvas());
  canvas->_graphics = engine::Graphics::Offscreen(width, height);
  if (!canvas->_graphics)
    return engine::Status::Failure(std::string("cannot make an off-screen surface: ") +
                                   SDL_GetError());
  return canvas;
}

// Defined here because the header only declares Graphics, and destroying the unique_ptr needs the
// complete type.
Canvas::~Canvas() = default;

int Canvas::width() const { return _graphics->width(); }
int Canvas::height() const { return _graphics->height(); }

void Canvas::Clear(engine::Color color) { _graphics->Clear(color); }

void Canvas::Fill(engine::Rect rect, engine::Color color) { _graphics->FillRect(rect, color); }

void Canvas::Line(engine::Vec2 from, engine::Vec2 to, float thickness, engine::Color color) {
  const engine::Vec2 d{to.x - from.x, to.y - from.y};
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // A line without length has no direction, and the next step would divide by zero.
  if (length <= 0) return;
  // Half the thickness at right angles to the line. From (0, 0) to (10, 0) with thickness 4 this
  // is (0, 2), so the shape spans y from -2 to 2 and ends flush with both points.
  const engine::Vec2 n{-d.y / length * thickness / 2, d.x / length * thickness / 2};
  const engine::Vec2 corners[4] = {{from.x + n.x, from.y + n.y},
                                   {to.x + n.x, to.y + n.y},
                                   {to.x - n.x, to.y - n.y},
                                   {from.x - n.x, from.y - n.y}};
  _graphics->DrawQuad(nullptr, corners, color);
}

void Canvas::DashedLine(engine::Vec2 from, engine::Vec2 to, float thickness, float dash,
                        engine::Color color) {
  const engine::Vec2 d{to.x - from.x, to.y - from.y};
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // With a dash of zero the loop below would never advance.
  if (length <= 0 || dash <= 0) return;
  // Each step passes one dash and one gap, and the last dash is cut at the end point: a length of
  // 25 with dashes of 10 draws 0-10 and 20-25.
  for (float at = 0; at < length; at += 2 * dash) {
    const float end = std::min(length, at + dash);
    Line({from.x + d.x * at / length, from.y + d.y * at / length},
         {from.x + d.x * end / length, from.y + d.y * end / length}, thickness, color);
  }
}

int Canvas::Text(const std::string& utf8, engine::Vec2 at, int pixelSize, bool bold,
                 engine::Color color, Align align) {
  SurfacePtr s = RenderText(utf8, pixelSize, bold);
  if (!s) return 0;
  auto texture = _graphics->CreateTexture(s.get());
  if (!texture) return 0;
  const auto w = static_cast<float>(s->w), h = static_cast<float>(s->h);
  // For text 40 px wide at x = 100, the left edge lands at 100, 80 or 60 for Left, Centre and
  // Right.
  const float x = align == Align::Left ? at.x : align == Align::Centre ? at.x - w / 2 : at.x - w;
  const engine::Vec2 corners[4] = {{x, at.y}, {x + w, at.y}, {x + w, at.y + h}, {x, at.y + h}};
  _graphics->DrawQuad(texture.get(), corners, color);
  return s->w;
}

// Fills each line with as many words as fit. Words are split at whitespace, so line breaks and
// repeated spaces in the input are not kept. The box's height is not consulted; callers learn the
// height used from the result, which is 0 for blank text.
int Canvas::WrappedText(const std::string& utf8, engine::Rect box, int pixelSize, bool bold,
                        engine::Color color, int maxLines) {
  std::istringstream words(utf8);
  std::vector<std::string> lines;
  std::string word, line;
  const int width = static_cast<int>(box.width);
  bool cut = false;
  while (words >> word) {
    const std::string longer = line.empty() ? word : line + " " + word;
    // The first word of a line is taken unmeasured; otherwise a word wider than the box would push
    // an empty line ahead of it.
    if (line.empty() || engine::FontLibrary::Measure(longer, bold, pixelSize) <= width) {
      line = longer;
      continue;
    }
    lines.push_back(line);
    line = word;
    // A word is still waiting here, so reaching the limit means that text is left over. With
    // maxLines 2, text that fills exactly two lines ends the loop with the second still in line
    // and gets no ellipsis.
    if (static_cast<int>(lines.size()) == maxLines) {
      cut = true;
      break;
    }
  }
  if (!cut && !line.empty()) lines.push_back(line);
  if (cut) {
    std::string& last = lines.back();
    while (!last.empty() && engine::FontLibrary::Measure(last + "…", bold, pixelSize) > width)
      last.pop_back();
    last += "…";
  }
  const int skip = engine::FontLibrary::LineSkip(bold, pixelSize);
  for (size_t i = 0; i < lines.size(); ++i)
    Text(lines[i], {box.x, box.y + static_cast<float>(i) * static_cast<float>(skip)}, pixelSize,
         bold, color);
  return static_cast<int>(lines.size()) * skip;
}

void Canvas::VerticalText(const std::string& utf8, engine::Vec2 centre, int pixelSize, bool bold,
                          engine::Color color) {
  SurfacePtr s = RenderText(utf8, pixelSize, bold);
  if (!s) return;
  auto texture = _graphics->CreateTexture(s.get());
  if (!texture) return;
  // The turn swaps the sides: text of 60 x 20 centred on (100, 100) covers x from 90 to 110 and y
  // from 70 to 130, starting at the bottom.
  const float hw = static_cast<float>(s->w) / 2, hh = static_cast<float>(s->h) / 2;
  // The text's top-left corner goes to the bottom-left, its top-right to the top-left.
  const engine::Vec2 corners[4] = {{centre.x - hh, centre.y + hw},
                                   {centre.x - hh, centre.y - hw},
                                   {centre.x + hh, centre.y - hw},
                                   {centre.x + hh, centre.y + hw}};
  // Each corner is paired with its point of the unturned texture, and this pairing does the
  // turning; changing the order of one list alone would twist or mirror the text.
  std::vector<engine::Vertex> v = {{corners[0], color, {0, 0}},
                                   {corners[1], color, {1, 0}},
                                   {corners[2], color, {1, 1}},
                                   {corners[3], color, {0, 1}}};
  _graphics->DrawTriangles(texture.get(), v, {0, 1, 2, 0, 2, 3});
}

// Width and height are scaled independently, so a rectangle of another shape stretches the
// picture. On failure nothing is drawn.
engine::Status Canvas::Image(const std::string& path, engine::Rect into) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return engine::Status::Failure("cannot read " + path + ": " + IMG_GetError());
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
  SDL_FreeSurface(loaded);
  if (!rgba) return engine::Status::Failure("cannot convert " + path + ": " + SDL_GetError());
  // Size and position are rounded to whole pixels so that the resampled picture is drawn one to
  // one and not scaled again. A width of 99.6 becomes 100, and one that rounds to zero still gives
  // 1.
  const int w = std::max(1, static_cast<int>(std::lround(into.width)));
  const int h = std::max(1, static_cast<int>(std::lround(into.height)));
  SDL_LockSurface(rgba.get());
  std::vector<uint8_t> pixels = Resample(rgba.get(), w, h);
  SDL_UnlockSurface(rgba.get());
  auto texture = _graphics->CreateTexture(w, h, pixels);
  if (!texture) return engine::Status::Failure("cannot make a texture of " + path);
  const float x = std::round(into.x), y = std::round(into.y);
  const engine::Vec2 corners[4] = {{x, y},
                                   {x + static_cast<float>(w), y},
                                   {x + static_cast<float>(w), y + static_cast<float>(h)},
                                   {x, y + static_cast<float>(h)}};
  _graphics->DrawQuad(texture.get(), corners, engine::Color::White());
  return {};
}

engine::Status Canvas::SavePng(const std::string& path) { return _graphics->SavePng(path); }

}  // namespace drawing
