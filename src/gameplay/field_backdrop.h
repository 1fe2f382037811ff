#pragma once
// Depth for the play field, over the band's colour that the camera clears the screen with: a
// soft light at the top, and a vignette that darkens towards the bottom and the sides' lower
// half, most in the bottom corners (to 0.85 of the band's colour at the darkest, so the balls' dark
// outlines stand out on all of it). Drawn first, over the whole screen, as translucent plain fills
// of white and black, each a 255th of opacity from the next, so no step shows: fills are by far the
// cheapest thing to draw (a full-screen picture would cost more than the rest of a frame of
// play), and they leave the middle of the field as it is. Worked out once for a screen size.

#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace gameplay {

class FieldBackdrop : public engine::Renderer {
 public:
  /// The shading at a point, u and v from 0 to 1 across and down the screen: the share of
  /// white over the top, and of black over the bottom and over the sides (their lower half).
  static float TopLight(float v);
  static float BottomDark(float v);
  static float SideDark(float u, float v);

  /// How many fills a frame takes (worked out on the first draw).
  size_t fillCount() const { return _fills.size(); }

  engine::Rect bounds() const override;
  void Draw(engine::RenderContext& context) const override;

 private:
  struct Fill {
    engine::Rect rect;
    engine::Color color;
  };
  void Prepare(int width, int height) const;
  mutable std::vector<Fill> _fills;
  mutable int _width = 0, _height = 0;
};

}  // namespace gameplay
