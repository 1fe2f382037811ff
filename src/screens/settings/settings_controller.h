#pragma once
// The screen of Settings, opened from the main menu: music and sound effects switched on and
// off with two animated switches, and the game speed picked from a group of four toggles.
// The audio manager follows every switch at once; a speed is stored and saved as soon as it
// is picked (it applies when a level is next played); the whole settings record is saved when
// the screen is left, by its close button or its main-menu button. Main thread only.

#include <string>

#include "engine/core/component.h"
#include "screens/framework/basic_controller.h"
#include "screens/framework/button_bindings.h"

class SettingsView;

class SettingsController : public BasicController {
 public:
  /// The music path the settings start when music is switched on and no menu music plays.
  static constexpr const char* kMenuMusic = "Audio/BGM/BGM";
  /// The number of speed toggles (speed indices 0..3).
  static constexpr int kSpeedCount = 4;

  engine::Weak<SettingsView> settingsView;
  /// The switches' states while the screen is shown.
  bool isBGMOn = true;
  bool isSFXOn = true;

  void OnCreate() override;
  /// Fades the view in and shows the saved settings: both switches at once, the saved speed's
  /// toggle on.
  void Initialize() override;
  /// The state switch to Settings, then the listeners bound, then Initialize().
  void OnEnter() override;
  /// Unbinds the listeners, fades out towards UIType and saves the settings record.
  void OnExit() override;

  void AddListener();
  void RemoveListener();

  /// A speed toggle changed: one switched on stores and saves its speed index.
  void OnClickToggle(int index, bool isOn);
  void OnClickClose();
  void OnClickMainMenu();
  /// Flips the music switch (animated) and the record's music flag.
  void OnClickBGM();
  /// Flips the sound switch (animated) and the record's sound flag.
  void OnClickSFX();
  /// Shows the music switch's state and applies it to the audio manager; switching on when
  /// no menu music has been started starts it. `apply` has no effect.
  void OnToggleBGM(bool ison, bool init, bool apply = true);
  /// Shows the sound switch's state and applies it to the audio manager.
  void OnToggleSFX(bool ison, bool init);

  /// The speed toggle that stands for a stored speed index: its own for 0..3, the last one
  /// for any other index (every other index plays at the last toggle's speed).
  static int SpeedToggleIndex(int indexScale);

  std::string className() const override { return "SettingsController"; }

 private:
  ButtonBindings _bindings;
};
