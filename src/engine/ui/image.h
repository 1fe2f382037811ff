#pragma once
// A picture or a plain colour filling the element's rect, tinted by its colour. Filled images
// show only a part of the rect (fillAmount 0..1): from one side (HUD bars) or as a sweep around
// the centre. Sliced images keep the sprite's borders at their size (rounded panels).

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_sprite.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  /// Where the fill starts: Left or Right for horizontal fills, Bottom or Top for vertical
  /// ones; for radial fills the direction from the centre where the sweep starts.
  enum class FillOrigin { Left, Right, Bottom, Top };

  /// The picture; without one the image is a plain rect of its colour.
  UiSprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  /// Part shown by a filled image, 0..1 (clamped where used).
  float fillAmount = 1;
  /// Radial fills sweep clockwise (on screen) when set.
  bool fillClockwise = true;
  /// Simple and filled images keep the sprite's aspect, centred in the rect.
  bool preserveAspect = false;
  /// Multiplies the sprite's pixels per unit for sliced borders (2 halves the borders).
  float pixelsPerUnitMultiplier = 1;

  void Draw(Graphics& graphics, const UiNode& node) override;

  /// The rect that simple and filled images draw into (aspect applied), local UI units.
  Rect DrawRect(const Rect& rect) const;

  std::string className() const override { return "Image"; }

 private:
  struct Uv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  };
  Uv SpriteUv() const;
  void DrawFilled(Graphics& graphics, const UiNode& node, const Texture* texture, Rect rect,
                  Color color) const;
  void DrawRadial(Graphics& graphics, const UiNode& node, const Texture* texture, Rect rect,
                  Color color, float amount) const;
  void DrawSliced(Graphics& graphics, const UiNode& node, const Texture* texture, Rect rect,
                  Color color) const;
  bool _warnedNoTexture = false;
};

}  // namespace engine
