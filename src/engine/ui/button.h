#pragma once
// A control that runs its listeners when clicked: a finger goes down on it and comes up over
// it again while it is interactable.

#include <string>

#include "engine/core/callback_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  /// Raised on every click. A screen binds its handler (`onClick.Add(this,
  /// &PauseController::OnClickResume)`) on entering and removes that same one on leaving.
  CallbackList<> onClick;

  void OnPointerClick(const PointerEvent& event) override;
  /// Clicks the button as a finger would (nothing when it is not interactable).
  void Click();

  std::string className() const override { return "Button"; }
};

}  // namespace engine
