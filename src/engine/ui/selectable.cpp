/*
 * Works out whether a control may react, from its own flags and the groups up the tree, and shows
 * the outcome as a tint.
 */
#include "engine/ui/selectable.h"

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/panel_group.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (SceneObject* o = &object(); o; o = o->parent()) {
    PanelGroup* group = o->Get<PanelGroup>();
    // One enabled group that says no is enough, however far up; a disabled group is passed over.
    if (group && group->enabled() && !group->interactable) return false;
  }
  return true;
}

Graphic* Selectable::target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return object().Get<Graphic>();
}

void Selectable::UpdateVisual(bool groupsInteractable) {
  Graphic* g = target();
  if (!g) return;
  bool usable = groupsInteractable && interactable && enabled();
  // The disabled colour wins over the pressed one.
  g->SetStateTint(!usable ? disabledColor : _pressed ? pressedColor : normalColor);
}

}  // namespace engine
