#include "screens/settings/settings_view.h"

#include "engine/ui/toggle.h"

engine::Toggle* SettingsView::SpeedToggle(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= speedToggle.size()) return nullptr;
  return speedToggle[static_cast<size_t>(index)].get();
}

void SettingsView::AddToggleListener(int index, ToggleCallback callback) {
  engine::Toggle* toggle = SpeedToggle(index);
  if (!toggle || !callback) return;
  toggle->onValueChanged.Add(
      this, [index, callback = std::move(callback)](bool value) { callback(index, value); });
}

void SettingsView::RemoveToggleListener(int index) {
  if (engine::Toggle* toggle = SpeedToggle(index)) toggle->onValueChanged.Clear();
}
