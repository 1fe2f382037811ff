#pragma once
// The settings screen's controls: the two ways back to the main menu, the music and sound
// buttons with the switches that draw their state, and one speed toggle per game-speed index
// (toggle i for index i), grouped so exactly one is on. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "screens/framework/basic_view.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine
class CustomToggle;

class SettingsView : public BasicView {
 public:
  using ToggleCallback = std::function<void(int index, bool isOn)>;

  engine::Weak<engine::Button> btnMainMenu;
  engine::Weak<engine::Button> btnClose;
  engine::Weak<engine::Button> btnSFX;
  engine::Weak<engine::Button> btnBGM;
  engine::Weak<CustomToggle> customToggleSFX;
  engine::Weak<CustomToggle> customToggleBGM;
  /// One per game-speed index 0..3.
  std::vector<engine::Weak<engine::Toggle>> speedToggle;

  /// Every change of speedToggle[index] calls callback(index, new value). The toggle's own
  /// checkmark marks the one that is on.
  void AddToggleListener(int index, ToggleCallback callback);
  /// Removes every value-changed listener of speedToggle[index].
  void RemoveToggleListener(int index);

  std::string className() const override { return "SettingsView"; }

 private:
  engine::Toggle* SpeedToggle(int index) const;
};
