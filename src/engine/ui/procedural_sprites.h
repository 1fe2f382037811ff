#pragma once
// Pictures the UI draws itself: a white rounded box (sliced, for buttons, panels and tiles)
// and a white circle (dots, round buttons). Tint them with the Image colour. Each is made once
// per size and shared.

#include "engine/ui/ui_sprite.h"

namespace engine {

class ProceduralSprites {
 public:
  /// A white box with corners of that radius (texture pixels, 1..256), sliced so the corners
  /// keep their size; with pixelsPerUnit 1 the radius is in UI units.
  static UiSprite RoundedBox(int radius);
  /// A white disc of that diameter in texture pixels (2..1024), anti-aliased at the rim.
  static UiSprite Circle(int diameter = 128);
};

}  // namespace engine
