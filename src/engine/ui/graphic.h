#pragma once
// Base of everything the UI draws (images, texts): a colour, whether touches hit it, and a
// tint that controls (buttons, toggles) set to show their state.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class Graphics;
struct UiNode;

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  /// When false, touches pass through this element to whatever is under it.
  bool raycastTarget = true;

  /// Draws the element; node gives its place on screen and the groups' opacity.
  virtual void Draw(Graphics& graphics, const UiNode& node) = 0;
  /// Every frame, drawn or not, where Draw would run: settles what drawing derives that the
  /// game reads too (a text's layout and its warning when it does not fit).
  virtual void Prepare(const UiNode& /*node*/) {}
  /// The screen point (pixels, origin bottom-left) hits this element.
  virtual bool HitTest(const UiNode& node, Vec2 screenPoint) const;

  /// Shown or hidden by a control without touching the object's active flag (a toggle's
  /// checkmark); a hidden graphic is neither drawn nor hit.
  bool shown() const { return _shown; }
  void SetShown(bool shown) { _shown = shown; }
  /// The colour a control's state multiplies in (white when no control sets one).
  Color stateTint() const { return _stateTint; }
  void SetStateTint(Color tint) { _stateTint = tint; }

  /// color x state tint, with the groups' opacity applied.
  Color EffectiveColor(const UiNode& node) const;

 private:
  bool _shown = true;
  Color _stateTint = Color::White();
};

}  // namespace engine
