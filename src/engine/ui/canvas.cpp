/*
 * Keeps a canvas registered with the UI system while it is attached, and derives its size from the
 * screen's pixels and the scaler.
 */
#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::OnAttach() {
  Behaviour::OnAttach();
  // Added before registering, so the canvas has its RectTransform by the time AddCanvas receives
  // it.
  if (!object().Get<RectTransform>()) object().Add<RectTransform>();
  engine().ui().AddCanvas(*this);
}

void Canvas::OnDetach() {
  engine().ui().RemoveCanvas(*this);
  Behaviour::OnDetach();
}

Vec2 Canvas::screenSize() const {
  const ScreenInfo& s = engine().screen();
  return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

float Canvas::scaleFactor() const {
  CanvasScaler* s = scaler();
  return s && s->enabled() ? s->ComputeScaleFactor(screenSize()) : 1.0f;
}

// A 1920 x 1080 screen at a factor of 2 is 960 x 540 units.
Vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

CanvasScaler* Canvas::scaler() const { return object().Get<CanvasScaler>(); }

bool Canvas::isRoot() const {
  for (SceneObject* o = object().parent(); o; o = o->parent())
    if (o->Get<Canvas>()) return false;
  return true;
}

}  // namespace engine
