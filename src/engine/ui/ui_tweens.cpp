/*
 * Each helper hands Tweens a target, a getter, a setter, an end value and a duration, and returns
 * the tween for further setup. The closures work on the live field, so the element changes as the
 * tween runs.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Raw pointers in the closures are safe: each animation drops once its target is destroyed.

Tween& FadeTo(PanelGroup& group, float alpha, float duration) {
  PanelGroup* g = &group;
  return group.engine().tweens().To<float>(
      g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration);
}

Tween& FadeTo(Graphic& graphic, float alpha, float duration) {
  Graphic* g = &graphic;
  return graphic.engine().tweens().To<float>(
      g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration);
}

// Writes all four channels, so it competes with a FadeTo running on the same graphic, which sets
// the same alpha.
Tween& ColorTo(Graphic& graphic, Color color, float duration) {
  Graphic* g = &graphic;
  return graphic.engine().tweens().To<Color>(
      g, [g] { return g->color; }, [g](Color c) { g->color = c; }, color, duration);
}

// The target is the scene object, not the rect, so it shares its key with the object's other
// animations.
Tween& MoveAnchoredTo(RectTransform& rect, Vec2 position, float duration) {
  RectTransform* r = &rect;
  return rect.engine().tweens().To<Vec2>(
      TweenTarget(&rect.object()), [r] { return r->anchoredPosition; },
      [r](Vec2 p) { r->anchoredPosition = p; }, position, duration);
}

}  // namespace engine
