/*
 * Holds weak references to the toggles that joined and enforces the single choice by calling back
 * into Toggle::Set, which in turn asks ActiveToggles whether a toggle may go off.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (const Weak<Toggle>& t : _toggles)
    if (Toggle* toggle = t.get()) out.push_back(toggle);
  return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::SetAllTogglesOff() {
  bool allow = allowSwitchOff;
  // Set refuses to switch off the last toggle that is on while this is false, so it is raised for
  // the loop and then restored.
  allowSwitchOff = true;
  for (Toggle* t : toggles()) t->SetIsOn(false);
  allowSwitchOff = allow;
}

void ToggleGroup::Register(Toggle& toggle) {
  for (const Weak<Toggle>& t : _toggles)
    if (t.get() == &toggle) return;
  _toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  // Entries of destroyed toggles are dropped here too.
  std::erase_if(_toggles, [&](const Weak<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  for (Toggle* t : toggles())
    if (t != &toggle && t->isOn()) {
      // The newly-on toggle is on, so the other may go off even without allowSwitchOff.
      t->Set(false, notify);
    }
}

}  // namespace engine
