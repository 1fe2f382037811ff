/*
 * Each function gives the engine's Tweens a getter, a setter and an end value, with the renderer
 * as key.
 */
#include "engine/render/render_tweens.h"

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"

namespace engine {

Tween& FadeTo(SpriteRenderer& renderer, float alpha, float duration) {
  SpriteRenderer* r = &renderer;  // the animation drops when the renderer is destroyed
  // The setter rereads the colour at each step, so red, green and blue changed during a fade are
  // kept.
  return renderer.engine().tweens().To<float>(
      r, [r] { return r->color().a; }, [r](float a) { r->SetColor(r->color().WithAlpha(a)); },
      alpha, duration);
}

Tween& ColorTo(SpriteRenderer& renderer, Color color, float duration) {
  SpriteRenderer* r = &renderer;
  return renderer.engine().tweens().To<Color>(
      r, [r] { return r->color(); }, [r](Color c) { r->SetColor(c); }, color, duration);
}

}  // namespace engine
