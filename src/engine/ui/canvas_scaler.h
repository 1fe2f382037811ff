#pragma once
// Decides how many screen pixels one UI unit covers on its Canvas. The game sets both the
// scale factor and the reference resolution; the mode picks which one counts.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode {
    /// One UI unit is scaleFactor pixels, whatever the screen.
    ConstantPixelSize,
    /// The UI is designed for referenceResolution and scaled to the screen, matching its width
    /// (matchWidthOrHeight 0), its height (1) or a blend in between.
    ScaleWithScreenSize,
  };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  /// Pixels per UI unit in ConstantPixelSize mode; must be above 0 (others count as 1).
  float scaleFactor = 1;
  /// The design resolution in pixels (width, height) for ScaleWithScreenSize.
  Vec2 referenceResolution{800, 600};
  /// 0 matches the width, 1 the height; blended logarithmically in between (clamped to 0..1).
  float matchWidthOrHeight = 0;

  /// Pixels per UI unit for a screen of this size (pixels). Invalid settings fall back to 1
  /// with a warning, so a bad value never collapses the UI to nothing.
  float ComputeScaleFactor(Vec2 screenSize) const;

  std::string className() const override { return "CanvasScaler"; }

 private:
  mutable bool _warned = false;
  float Invalid(const char* what) const;
};

}  // namespace engine
