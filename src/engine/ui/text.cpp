/*
 * Turns a string into lines for the element's rect and draws them as textures. Relayout converts
 * the rect to pixels, tries the wanted font size, searches for a smaller one when autoSize is set,
 * and keeps the chosen lines, widths and pixel size. The getters lay out first through
 * UpdateLayout, so they can be asked before anything is drawn. Draw runs Relayout, then
 * MakeTextures, then places one quad for each line that has a texture. Layout values are in pixels
 * and are divided by _scale to get back to UI units.
 */
#include "engine/ui/text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/graphics.h"
#include "engine/ui/font_library.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_tree.h"
#include "engine/ui/utf8.h"

namespace engine {
namespace {

std::vector<std::string> Split(const std::string& s, char separator) {
  // Starts with one part, so an empty string gives one empty part, and two separators in a row
  // give an empty part between them; blank lines are kept that way.
  std::vector<std::string> parts(1);
  for (char c : s) {
    if (c == separator)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

int ToPixels(float units, float scale) {
  return std::max(1, static_cast<int>(std::lround(units * scale)));
}

}  // namespace

Text::Layout Text::LayoutAt(int px, float maxWidth, bool breakWords) const {
  Layout out;
  out.pixelSize = px;
  out.lineHeight = FontLibrary::Height(bold, px);
  // A line spacing that is zero, negative or not finite counts as 1.
  float spacing = std::isfinite(lineSpacing) && lineSpacing > 0 ? lineSpacing : 1.0f;
  out.lineStep = static_cast<int>(std::lround(FontLibrary::LineSkip(bold, px) * spacing));
  auto fits = [&](const std::string& s) { return FontLibrary::Measure(s, bold, px) <= maxWidth; };
  for (const std::string& paragraph : Split(text, '\n')) {
    if (!wrap || fits(paragraph)) {
      out.lines.push_back(paragraph);
      continue;
    }
    std::string line;
    // Greedy wrapping: a word joins the line while the result still fits, otherwise the line is
    // closed and the word starts the next one.
    for (const std::string& word : Split(paragraph, ' ')) {
      std::string candidate = line.empty() ? word : line + " " + word;
      if (fits(candidate)) {
        line = candidate;
        continue;
      }
      if (!line.empty()) out.lines.push_back(line);
      line = word;
      if (fits(word)) continue;
      out.brokeWord = true;
      // While sizes are being tried the long word stays whole, since brokeWord alone makes Fits
      // refuse this size.
      if (!breakWords) continue;
      // A word wider than the rect breaks between characters rather than leaving it.
      std::string piece;
      for (size_t i = 0; i < word.size();) {
        size_t next = Utf8::Next(word, i);
        std::string grown = piece + word.substr(i, next - i);
        // The test for an empty piece lets a single character wider than the rect have a line of
        // its own instead of pushing empty lines.
        if (!piece.empty() && !fits(grown)) {
          out.lines.push_back(piece);
          grown = word.substr(i, next - i);
        }
        piece = grown;
        i = next;
      }
      // The rest of the word stays open as the current line, so the next word can still join it.
      line = piece;
    }
    out.lines.push_back(line);
  }
  for (const std::string& l : out.lines) out.widths.push_back(FontLibrary::Measure(l, bold, px));
  return out;
}

bool Text::Fits(const Layout& layout, float maxWidth, float maxHeight) const {
  if (layout.brokeWord) return false;
  for (int w : layout.widths)
    if (w > maxWidth + 0.5f) return false;
  int n = static_cast<int>(layout.lines.size());
  // The last line counts with its full height, not its step: three lines with step 20 and height
  // 24 take 64. Half a pixel of slack is allowed in both directions.
  float height = n > 0 ? (n - 1) * layout.lineStep + layout.lineHeight : 0;
  return height <= maxHeight + 0.5f;
}

void Text::Relayout(const Rect& rect, float scale) {
  Key key{text,        fontSize, minFontSize, lineSpacing, rect.width,
          rect.height, scale,    bold,        wrap,        autoSize};
  // The key holds the inputs of the layout, so repeated calls with nothing changed cost one
  // comparison and do not repeat the warning below.
  if (_haveLayout && key == _key) return;
  _key = key;
  _haveLayout = true;
  // Never zero, because the getters and Draw divide by it.
  _scale = scale > 0 ? scale : 1;
  float maxW = std::max(0.0f, rect.width * _scale), maxH = std::max(0.0f, rect.height * _scale);
  int px = ToPixels(fontSize, _scale);
  Layout layout = LayoutAt(px, maxW, false);
  bool fits = Fits(layout, maxW, maxH);
  if (!fits && autoSize) {
    // The largest size that fits: fitting only gets easier as the size goes down.
    int lo = std::min(px, ToPixels(minFontSize, _scale)), hi = px - 1, best = -1;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      if (Fits(LayoutAt(mid, maxW, false), maxW, maxH)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    px = best > 0 ? best : std::min(px, ToPixels(minFontSize, _scale));
    fits = best > 0;
  }
  // Laid out once more with word breaking on, so text that fits at no allowed size is still broken
  // up to stay within the width.
  Layout final = LayoutAt(px, maxW, true);
  _overflow = !fits;
  if (_overflow)
    Log::Warning("Text '{}' does not fit its {}x{} rect even at size {}: \"{}\"", object().name(),
                 rect.width, rect.height, px / _scale, text);
  if (final.lines != _layout.lines || final.pixelSize != _layout.pixelSize) _textures.clear();
  _layout = std::move(final);
}

void Text::UpdateLayout() {
  UiNode node = UiTree::NodeOf(object());
  Relayout(node.local, node.canvasScale);
}

const std::vector<std::string>& Text::lines() {
  UpdateLayout();
  return _layout.lines;
}

float Text::resolvedFontSize() {
  UpdateLayout();
  return _layout.pixelSize / _scale;
}

bool Text::overflowing() {
  UpdateLayout();
  return _overflow;
}

Vec2 Text::textSize() {
  UpdateLayout();
  int n = static_cast<int>(_layout.lines.size());
  int w = n ? *std::max_element(_layout.widths.begin(), _layout.widths.end()) : 0;
  float h = n ? (n - 1) * _layout.lineStep + _layout.lineHeight : 0;
  return {w / _scale, h / _scale};
}

void Text::MakeTextures(Graphics& graphics) {
  // There is one entry per line, null for an empty line or a failed one. Null entries do not count
  // as invalid, so a line that cannot be rendered is not tried and logged again on every draw.
  bool valid = _texturesFor == &graphics && _textures.size() == _layout.lines.size();
  for (auto& t : _textures)
    if (t && !t->sdl()) valid = false;
  if (valid) return;
  _textures.clear();
  _texturesFor = &graphics;
  TTF_Font* font = FontLibrary::Get(bold, _layout.pixelSize);
  for (const std::string& line : _layout.lines) {
    std::shared_ptr<Texture> texture;
    if (font && !line.empty()) {
      // Rendered in white, because Draw passes the colour along with each quad; a new colour needs
      // no new texture.
      SDL_Surface* surface =
          TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
      if (surface) {
        texture = graphics.CreateTexture(surface);
        SDL_FreeSurface(surface);
      } else {
        Log::Warning("Text '{}': cannot render \"{}\": {}", object().name(), line, TTF_GetError());
      }
    }
    _textures.push_back(std::move(texture));
  }
}

void Text::Prepare(const UiNode& node) {
  if (EffectiveColor(node).a <= 0 || text.empty()) return;
  // Takes the same inputs as Draw, so the layout is already done when Draw follows with the same
  // node.
  Relayout(node.local, node.canvasScale);
}

void Text::Draw(Graphics& graphics, const UiNode& node) {
  Color c = EffectiveColor(node);
  if (c.a <= 0 || text.empty()) return;
  Relayout(node.local, node.canvasScale);
  MakeTextures(graphics);
  const Rect& r = node.local;
  int n = static_cast<int>(_layout.lines.size());
  float step = _layout.lineStep / _scale;
  float blockHeight = n > 0 ? (n - 1) * step + _layout.lineHeight / _scale : 0;
  // The alignment values run row by row, three to a row: value 5 is column 2 and row 1, the right
  // edge at middle height.
  int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  float top = row == 0   ? r.yMax()
              : row == 1 ? r.center().y + blockHeight / 2
                         : r.yMin() + blockHeight;
  for (int i = 0; i < n; ++i) {
    const Texture* texture = _textures[i].get();
    if (!texture) continue;
    float w = texture->width() / _scale, h = texture->height() / _scale;
    float x = column == 0 ? r.xMin() : column == 1 ? r.center().x - w / 2 : r.xMax() - w;
    // y points up, so later lines lie lower and a quad starts at its top less its height.
    float lineTop = top - i * step;
    UiDraw::Quad(graphics, texture, node, {x, lineTop - h, w, h}, c);
  }
}

}  // namespace engine
