/*
 * Hands out one shared SDL_ttf font per weight, opened on first use and resized in place. The
 * measuring functions go through Get and fall back to estimates when it returns nullptr. Since the
 * font is shared, a pointer from an earlier call takes on the size of the latest one, so call Get
 * again before each use at a given size.
 */
#include "engine/ui/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Face {
  TTF_Font* font = nullptr;
  bool tried = false;
  int size = 0;
};

Face gFaces[2];

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
// once.
int CodepointCount(const std::string& s) {
  int n = 0;
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::string FontLibrary::Folder() { return CATCHFALL_FONT_DIR; }

TTF_Font* FontLibrary::Get(bool bold, int pixelSize) {
  static bool initialised = false;
  if (!initialised) {
    initialised = true;
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error("Cannot start SDL_ttf: {}", TTF_GetError());
  }
  Face& face = gFaces[bold ? 1 : 0];
  pixelSize = std::clamp(pixelSize, 1, 1000);
  if (!face.tried) {
    // Set before opening, so a missing font is tried and logged once, not on each call.
    face.tried = true;
    std::string path = Folder() + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    face.font = TTF_OpenFont(path.c_str(), pixelSize);
    face.size = pixelSize;
    if (!face.font) Log::Error("Cannot open the font {}: {}", path, TTF_GetError());
  }
  if (!face.font) return nullptr;
  if (face.size != pixelSize) {
    TTF_SetFontSize(face.font, pixelSize);
    face.size = pixelSize;
  }
  return face.font;
}

int FontLibrary::Measure(const std::string& utf8, bool bold, int pixelSize) {
  if (utf8.empty()) return 0;
  TTF_Font* font = Get(bold, pixelSize);
  int w = 0, h = 0;
  if (font && TTF_SizeUTF8(font, utf8.c_str(), &w, &h) == 0) return w;
  // Estimates 0.6 of the size per code point: 3 at size 11 give 19.8, rounded up to 20.
  return static_cast<int>(std::ceil(CodepointCount(utf8) * pixelSize * 0.6f));
}

int FontLibrary::LineSkip(bool bold, int pixelSize) {
  TTF_Font* font = Get(bold, pixelSize);
  return font ? TTF_FontLineSkip(font) : static_cast<int>(std::ceil(pixelSize * 1.2f));
}

int FontLibrary::Height(bool bold, int pixelSize) {
  TTF_Font* font = Get(bold, pixelSize);
  return font ? TTF_FontHeight(font) : static_cast<int>(std::ceil(pixelSize * 1.2f));
}

}  // namespace engine
