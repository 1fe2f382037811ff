#pragma once
// An on/off control. A click flips it; in a ToggleGroup turning one on turns the others off,
// and (unless the group allows it) the one that is on cannot be switched off. The checkmark
// graphic is shown exactly while it is on.

#include <string>

#include "engine/core/callback_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  /// Shown while on (the selected state's visual).
  Weak<Graphic> graphic;
  /// Raised with the new value whenever isOn changes (also when a group switches it off).
  CallbackList<bool> onValueChanged;

  bool isOn() const { return _isOn; }
  /// Sets the value (group rules apply) and raises onValueChanged if it changed.
  void SetIsOn(bool on);
  /// Sets the value without raising onValueChanged (group rules still apply).
  void SetIsOnWithoutNotify(bool on);

  ToggleGroup* group() const { return _group.get(); }
  /// Joins a group (nullptr leaves it). Joining while on turns the group's other toggles off.
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(const PointerEvent& event) override;
  void UpdateVisual(bool groupsInteractable) override;

  std::string className() const override { return "Toggle"; }

 protected:
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  bool _isOn = false;
  Weak<ToggleGroup> _group;
};

}  // namespace engine
