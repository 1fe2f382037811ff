#pragma once
// Keeps at most one of its toggles on. With allowSwitchOff clear, the toggle that is on stays
// on until another is turned on.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff = false;

  /// The toggles of the group, in joining order (destroyed ones left out).
  std::vector<Toggle*> toggles() const;
  /// The toggles that are on (at most one, except right after SetAllTogglesOff is undone).
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const;
  /// Turns every toggle off, whatever allowSwitchOff says (raising their events).
  void SetAllTogglesOff();

  std::string className() const override { return "ToggleGroup"; }

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  /// toggle was turned on: the others go off.
  void NotifyToggleOn(Toggle& toggle, bool notify);
  std::vector<Weak<Toggle>> _toggles;
};

}  // namespace engine
