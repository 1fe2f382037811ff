#pragma once
// Base of the controls (button, toggle, input field): the interactable flag, the graphic that
// shows the control's state, and its state colours. A control reacts only when it is
// interactable, enabled, active, and every panel group above it is interactable.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_click_handler.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour, public PointerClickHandler {
 public:
  bool interactable = true;
  /// The graphic tinted by the state; the Graphic on the same object when none is set.
  Weak<Graphic> targetGraphic;
  Color normalColor = Color::White();
  /// Darker while a finger holds the control down.
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  /// Would react to a touch now (flags, active state and the panel groups above).
  bool IsInteractable() const;
  /// A finger that went down on this control is still down.
  bool pressed() const { return _pressed; }

  void OnPointerPressChanged(bool down) override { _pressed = down; }
  /// Shows the current state on the target graphic; groupsInteractable says whether the
  /// panel groups above allow interaction (the tree walk knows it).
  virtual void UpdateVisual(bool groupsInteractable);
  /// The graphic that shows the state, or nullptr.
  Graphic* target() const;

 protected:
  void OnDeactivated() override { _pressed = false; }

 private:
  bool _pressed = false;
};

}  // namespace engine
