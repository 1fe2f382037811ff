#pragma once
// Sits on a text input field and clears the field's placeholder text once the player starts
// editing, so the hint does not stand beside what they type. The placeholder stays cleared.
// Add it after the field, so the field has taken the click (and the focus) when it hears it.
// Main thread only.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/ui/pointer_click_handler.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

class InputFieldHelper : public engine::Behaviour, public engine::PointerClickHandler {
 public:
  /// Takes the input field on this object and the text of its placeholder.
  void OnCreate() override;
  /// A click on the field: when the field accepts typed input now, the placeholder empties.
  void OnPointerClick(const engine::PointerEvent& event) override;

  std::string className() const override { return "InputFieldHelper"; }

 private:
  engine::Weak<engine::InputField> inputField;
  engine::Weak<engine::Text> txtPlaceHolder;
};
