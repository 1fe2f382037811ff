#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

float CanvasScaler::Invalid(const char* what) const {
  if (!_warned) Log::Warning("CanvasScaler: {}; using a scale of 1", what);
  _warned = true;
  return 1;
}

float CanvasScaler::ComputeScaleFactor(Vec2 screenSize) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) {
    if (!(scaleFactor > 0) || !std::isfinite(scaleFactor))
      return Invalid("scale factor not above 0");
    return scaleFactor;
  }
  if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0))
    return Invalid("reference resolution not above 0");
  if (!(screenSize.x > 0) || !(screenSize.y > 0)) return Invalid("screen has no size");
  float match =
      std::clamp(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.0f, 0.0f, 1.0f);
  // A logarithmic blend keeps a screen twice as wide and half as tall at a scale of 1 when
  // matching half-way, which a linear blend would not.
  float logWidth = std::log2(screenSize.x / referenceResolution.x);
  float logHeight = std::log2(screenSize.y / referenceResolution.y);
  return std::exp2(Lerp(logWidth, logHeight, match));
}

}  // namespace engine
