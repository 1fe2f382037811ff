/*
 * Supplies the default hit area, the node's own, and the tinted colour.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/ui/ui_node.h"

namespace engine {

bool Graphic::HitTest(const UiNode& node, Vec2 screenPoint) const {
  return node.Contains(screenPoint);
}

Color Graphic::EffectiveColor(const UiNode& node) const {
  Color c{color.r * _stateTint.r, color.g * _stateTint.g, color.b * _stateTint.b,
          color.a * _stateTint.a * node.alpha};
  // Only alpha is clamped; the other channels keep the plain product.
  c.a = std::clamp(c.a, 0.0f, 1.0f);
  return c;
}

}  // namespace engine
