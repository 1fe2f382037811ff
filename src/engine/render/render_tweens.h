#pragma once
// Animations of a sprite's colour and opacity, built on Tweens. They are keyed by the renderer,
// so Tweens::KillAll(&renderer) stops them, and they drop once the renderer is destroyed.

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class SpriteRenderer;

/// Fades the sprite's opacity (its colour's alpha) to `alpha`.
Tween& FadeTo(SpriteRenderer& renderer, float alpha, float duration);
/// Changes the sprite's whole colour, alpha included.
Tween& ColorTo(SpriteRenderer& renderer, Color color, float duration);

}  // namespace engine
