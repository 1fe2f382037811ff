#pragma once
// Draws the caught coins on their flight to the HUD's coin counter once more, over the HUD:
// the play field is drawn before the UI, so a coin reaching the counter would otherwise pass
// under the HUD's texts and icon. It sits on an element of the HUD above the other controls,
// takes no touches and draws each flying coin exactly where and as the play field does.
// Main thread only.

#include <string>

#include "engine/ui/graphic.h"

class FlyingCoinLayer : public engine::Graphic {
 public:
  FlyingCoinLayer() { raycastTarget = false; }

  void Draw(engine::Graphics& graphics, const engine::UiNode& node) override;
  bool HitTest(const engine::UiNode&, engine::Vec2) const override { return false; }

  std::string className() const override { return "FlyingCoinLayer"; }
};
