#pragma once
// How well every ball look stands out, measured on drawn pixels: each look in play over each
// band's field (the backdrop with its vignette, at the middle and near the corners, where it
// is darkest) and on its own store tile. A ball's figure against a background is the WCAG
// contrast ratio between its edge and the colour around it, taken all round it: in each of 32
// sectors, the pixel of the ball's outer fifth (short of the antialiased last pixel) that
// differs most from the mean colour of the ring 1.5 to 3.5 pixels outside the ball; the figure
// is the least of the 32. A ball with a figure of 3 or more has an unbroken line round it that
// reads against what is around it. docs/looks.md holds the table the tool writes.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/status.h"

namespace engine {
class Engine;
class Graphics;
}  // namespace engine

namespace looks {

/// The relative luminance of a display colour (WCAG), and the contrast ratio of two of them.
float Luminance(engine::Color c);
float Contrast(float a, float b);

/// A drawn picture's pixels, top-left origin, read back from a surface.
struct Pixels {
  int width = 0, height = 0;
  std::vector<engine::Color> colors;
  engine::Color At(int x, int y) const { return colors[static_cast<size_t>(y) * width + x]; }
  /// Reads the whole surface as the last frame left it.
  static Pixels Read(engine::Graphics& graphics);
};

/// The figure of a round thing drawn at `centre` (pixels, top-left origin) with that radius:
/// the least, over 32 sectors, of the largest contrast between a pixel of its outer fifth and
/// the mean colour just outside it. Sectors that reach past the picture are left out; 0 when
/// none is left.
float EdgeContrast(const Pixels& pixels, engine::Vec2 centre, float radius);

struct Measure {
  std::string look;        // the item's name, or "Coin" for the coin ball
  std::string background;  // "EASY", "NORMAL", "HARD" (in play) or "store tile"
  int width = 0, height = 0;
  float contrast = 0;  // the least over the places it was measured
};

/// Every ball look (and the coin ball) in play on every band's field on a game drawn at the
/// graphics' size, and every ball look on its store tile; the game must have been started on
/// that graphics (tools::ToolGame::Start). A failure when a part of the game is missing.
engine::Expected<std::vector<Measure>> MeasureBalls(engine::Engine& engine,
                                                    engine::Graphics& graphics);

}  // namespace looks
