#pragma once
// Animations of UI elements, built on Tweens: the opacity of a panel group, the colour and
// opacity of an image or text, and the anchored position of a UI rectangle. Colour and opacity
// animations are keyed by their component; position animations by the element's scene object,
// like its scale and rotation animations, so Tweens::KillAll(&rect.object()) stops them all.

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class Graphic;
class PanelGroup;
class RectTransform;

/// Fades a panel group's opacity (which multiplies through its subtree).
Tween& FadeTo(PanelGroup& group, float alpha, float duration);
/// Fades an image's or text's opacity (its colour's alpha).
Tween& FadeTo(Graphic& graphic, float alpha, float duration);
/// Changes an image's or text's colour, alpha included.
Tween& ColorTo(Graphic& graphic, Color color, float duration);
/// Moves a UI rectangle's anchored position (UI units).
Tween& MoveAnchoredTo(RectTransform& rect, Vec2 position, float duration);

}  // namespace engine
