/*
 * Holds the text of an entry field and its link to the keyboard focus. SetText and Backspace store
 * the new text and then call Changed, which refreshes the visuals and tells the listeners; Append
 * goes through SetText. Focus is requested from and handed back to the UiSystem.
 */
#include "engine/ui/input_field.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace engine {

bool InputField::SetText(const std::string& text) {
  if (!Utf8::IsValid(text)) {
    Log::Warning("InputField '{}': refused text that is not valid UTF-8", object().name());
    return false;
  }
  std::string clean = Utf8::StripControls(text);
  if (characterLimit > 0 && Utf8::Count(clean) > characterLimit)
    clean = Utf8::Prefix(clean, characterLimit);
  // Text that comes out the same, such as typing beyond the limit, counts as taken but raises no
  // event.
  if (clean == _text) return true;
  _text = std::move(clean);
  Changed();
  return true;
}

bool InputField::Append(const std::string& typed) {
  if (!Utf8::IsValid(typed)) {
    Log::Warning("InputField '{}': refused typed text that is not valid UTF-8", object().name());
    return false;
  }
  return SetText(_text + typed);
}

void InputField::Backspace() {
  if (_text.empty()) return;
  _text = Utf8::DropLast(_text);
  Changed();
}

void InputField::Changed() {
  // Comes before the event, so listeners find the Text and placeholder already up to date.
  UpdateVisual(true);
  onValueChanged.Raise(_text);
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || _focused) return;
  UiSystem::Install(Engine::Get()).Focus(this);
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  if (UiSystem* ui = UiSystem::Current()) ui->Focus(nullptr);
  // Cleared here as well, so the field ends unfocused even when there is no current UiSystem.
  _focused = false;
}

void InputField::OnPointerClick(const PointerEvent& /*event*/) { ActivateInputField(); }

void InputField::UpdateVisual(bool groupsInteractable) {
  Selectable::UpdateVisual(groupsInteractable);
  if (Text* t = textComponent.get()) t->text = _text;
  if (Graphic* p = placeholder.get()) p->SetShown(_text.empty());
}

void InputField::OnDeactivated() {
  Selectable::OnDeactivated();
  // Gives up the focus so that a deactivated field does not go on holding it.
  DeactivateInputField();
}

}  // namespace engine
