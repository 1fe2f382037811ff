/*
 * Turns a pointer click into an onClick raise while the button is interactable.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent& /*event*/) { Click(); }

void Button::Click() {
  if (IsInteractable()) onClick.Raise();
}

}  // namespace engine
