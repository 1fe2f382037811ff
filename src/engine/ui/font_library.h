#pragma once
// The UI's fonts: DejaVu Sans regular and bold from the font folder, opened once and resized
// per use. Works without a window or renderer (TTF needs neither). When a font cannot be
// opened, the error is logged once and sizes are estimated so layout still works; nothing is
// drawn for such text.

#include <string>

struct _TTF_Font;

namespace engine {

class FontLibrary {
 public:
  /// The font at that size in pixels (1..1000), or nullptr when it cannot be opened.
  static _TTF_Font* Get(bool bold, int pixelSize);
  /// Width in pixels of one line of UTF-8 text at that size.
  static int Measure(const std::string& utf8, bool bold, int pixelSize);
  /// Distance between the tops of two lines, pixels.
  static int LineSkip(bool bold, int pixelSize);
  /// Height of one rendered line (ascent + descent), pixels.
  static int Height(bool bold, int pixelSize);
  /// The folder the fonts are read from.
  static std::string Folder();
};

}  // namespace engine
