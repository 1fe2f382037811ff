#pragma once
// A single-line text entry. A click focuses it (one field at a time); while focused, the
// window's keyboard text reaches it through UiSystem::TypeText and UiSystem::Backspace, and the
// return key ends the editing as losing the focus does. Its Text child shows the text; the
// placeholder graphic is shown only while the text is empty.

#include <string>

#include "engine/core/callback_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

class InputField : public Selectable {
 public:
  /// Shows the text.
  Weak<Text> textComponent;
  /// Shown while the text is empty (usually a grey Text).
  Weak<Graphic> placeholder;
  /// Most code points the text may hold; 0 for no limit.
  int characterLimit = 0;
  /// Raised with the new text on every change.
  CallbackList<const std::string&> onValueChanged;
  /// Raised with the text when editing ends (focus lost).
  CallbackList<const std::string&> onEndEdit;

  const std::string& text() const { return _text; }
  /// Replaces the text (control characters dropped, cut to the limit). Invalid UTF-8 is
  /// refused with a warning and the text stays as it was; answers whether it was taken.
  bool SetText(const std::string& text);
  /// Adds typed text at the end, as far as the limit allows; same rules as SetText.
  bool Append(const std::string& typed);
  /// Removes the last code point.
  void Backspace();

  /// Accepting typed input now.
  bool isFocused() const { return _focused; }
  /// Focuses this field (the one focused before loses focus).
  void ActivateInputField();
  /// Ends editing (raises onEndEdit if it was focused).
  void DeactivateInputField();

  void OnPointerClick(const PointerEvent& event) override;
  void UpdateVisual(bool groupsInteractable) override;

  std::string className() const override { return "InputField"; }

 protected:
  void OnDeactivated() override;

 private:
  friend class UiSystem;
  void Changed();
  std::string _text;
  bool _focused = false;
};

}  // namespace engine
