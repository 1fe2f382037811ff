#pragma once
// A picture drawn off-screen with the engine's software surface and saved with its PNG
// writer: filled rectangles, lines, text in the game's fonts and other PNG files scaled into
// place. The level bot's chart and the level previews' contact sheet are drawn on it.
// Pixel coordinates have their origin at the top-left corner.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/status.h"

namespace engine {
class Graphics;
}

namespace drawing {

enum class Align { Left, Centre, Right };

class Canvas {
 public:
  /// A canvas of that size, or a failure when the surface cannot be made.
  static engine::Expected<std::unique_ptr<Canvas>> Make(int width, int height);
  ~Canvas();

  int width() const;
  int height() const;
  void Clear(engine::Color color);
  void Fill(engine::Rect rect, engine::Color color);
  /// A straight line `thickness` pixels wide.
  void Line(engine::Vec2 from, engine::Vec2 to, float thickness, engine::Color color);
  /// A dashed line: `dash` pixels drawn, then as many left out.
  void DashedLine(engine::Vec2 from, engine::Vec2 to, float thickness, float dash,
                  engine::Color color);
  /// One line of text whose top edge is at y, aligned on x; answers its width in pixels.
  int Text(const std::string& utf8, engine::Vec2 at, int pixelSize, bool bold, engine::Color color,
           Align align = Align::Left);
  /// Text broken into lines no wider than `width`, at most `maxLines` (the last one cut with
  /// an ellipsis); answers the height used.
  int WrappedText(const std::string& utf8, engine::Rect box, int pixelSize, bool bold,
                  engine::Color color, int maxLines);
  /// Text turned a quarter turn counter-clockwise (an axis label), centred on `centre`.
  void VerticalText(const std::string& utf8, engine::Vec2 centre, int pixelSize, bool bold,
                    engine::Color color);
  /// A PNG file scaled smoothly into the rectangle; a failure when it cannot be read.
  engine::Status Image(const std::string& path, engine::Rect into);
  engine::Status SavePng(const std::string& path);

 private:
  Canvas() = default;
  std::unique_ptr<engine::Graphics> _graphics;
};

}  // namespace drawing
