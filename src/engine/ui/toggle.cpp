/*
 * Funnels each change of a toggle's value through Set, which checks the group's rule, stores the
 * value, shows or hides the checkmark, has the group switch the others off and raises the event
 * last.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* g = _group.get();
  if (!on && _isOn && g && !g->allowSwitchOff) {
    // The one that is on stays on unless another one is on too.
    bool otherOn = false;
    for (Toggle* t : g->ActiveToggles())
      if (t != this) otherOn = true;
    if (!otherOn) return;
  }
  if (on == _isOn) return;
  // Stored before the group is told: the siblings then find this toggle in ActiveToggles, so their
  // own Set(false) is not refused while allowSwitchOff is clear.
  _isOn = on;
  if (Graphic* checkmark = graphic.get()) checkmark->SetShown(on);
  if (on && g) g->NotifyToggleOn(*this, notify);
  if (notify) onValueChanged.Raise(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = _group.get()) old->Unregister(*this);
  _group.Reset(group);
  if (!group) return;
  group->Register(*this);
  // Siblings switched off by the joining raise their events; this toggle's value is unchanged, so
  // it raises none.
  if (_isOn) group->NotifyToggleOn(*this, true);
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::UpdateVisual(bool groupsInteractable) {
  Selectable::UpdateVisual(groupsInteractable);
  if (Graphic* checkmark = graphic.get()) checkmark->SetShown(_isOn);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = _group.get()) g->Unregister(*this);
}

}  // namespace engine
