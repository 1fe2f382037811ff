/*
 * Empties an input field's placeholder when a click finds the field focused.
 */
#include "ui/input_field_helper.h"

#include "engine/core/scene_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

void InputFieldHelper::OnCreate() {
  inputField.Reset(object().Get<engine::InputField>());
  engine::InputField* field = inputField.get();
  engine::Graphic* placeholder = field ? field->placeholder.get() : nullptr;
  // A missing field or placeholder, or one that is not a Text, gives null here, and clicks then
  // change nothing.
  txtPlaceHolder.Reset(dynamic_cast<engine::Text*>(placeholder));
}

void InputFieldHelper::OnPointerClick(const engine::PointerEvent& /*event*/) {
  engine::InputField* field = inputField.get();
  if (!field || !field->isFocused()) return;
  if (engine::Text* placeholder = txtPlaceHolder.get()) placeholder->text.clear();
}
