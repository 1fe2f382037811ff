// The settings screen on the whole game: it opens showing the saved settings without
// animation, its switches drive the audio manager at once and the record on exit, a picked
// speed is saved at once and marks only its own toggle, and leaving by either button saves.

#include "screens/main_menu/main_menu_controller.h"
#include "screens/settings/settings_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "core/game_constants.h"
#include "core/utils.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "screens/screen_fixture.h"
#include "screens/settings/settings_view.h"
#include "ui/custom_toggle.h"

namespace {

// Drives the settings screen by taps and compares the places where a setting shows up: the
// controls, the audio manager, the game manager's record in memory and the record in its file. A
// settings file is written before the game starts, so every test begins from known values. Tests
// reach the screen through the main menu's hand-over and read the file back separately, because
// the switches reach it only on leaving while a speed reaches it at once.
class SettingsScreenTest : public ScreenFixture {
 protected:
  /// The settings a test starts with, written as an earlier run's file.
  GameSettingsData saved;

  // Runs before the game starts, so the game finds this file when it loads its settings. A
  // subclass that wants other settings must change saved first and then call this.
  void BeforeStart() override {
    const std::string data = (folder / "save" / "Data").string() + "/";
    ASSERT_TRUE(Common::Utils::Save(GameManager::GAME_SETTINGS, data, saved));
  }
  /// From the main menu to the settings, faded in and taking touches: the main menu hands
  /// over to it as its settings button does.
  void OpenSettings() {
    // A test may open the screen several times. The start-up wait is skipped when the main menu is
    // already shown and takes touches, as after an earlier visit.
    if (state() != GameState::MainMenu || !Group(GameState::MainMenu).blocksRaycasts) {
      Frames(1);
      Seconds(0.25f);
    }
    // The destination is set before Hide, because the main menu's exit hands over to the screen
    // that UIType names.
    manager().mainMenuController->UIType = GameState::Settings;
    registry().Hide(GameState::MainMenu);
    Seconds(0.45f);
    ASSERT_EQ(state(), GameState::Settings);
  }
  SettingsView& view() { return *Panel(GameState::Settings).Get<SettingsView>(); }
  engine::Toggle& Speed(int i) { return *view().speedToggle.at(static_cast<size_t>(i)); }
  std::vector<bool> Marked() {
    std::vector<bool> on;
    for (auto& toggle : view().speedToggle) on.push_back(toggle->isOn());
    return on;
  }
  /// A finger down and up on the centre of any control.
  void TapOn(engine::Component& control) {
    engine::Vec2 at = control.object().Get<engine::RectTransform>()->GetScreenCenter();
    eng.input().Queue(engine::Input::RawKind::Down, 0, at);
    Frames(1);
    eng.input().Queue(engine::Input::RawKind::Up, 0, at);
    Frames(1);
  }
  /// The settings record as it stands in its file.
  GameSettingsData OnDisk() {
    GameSettingsData read;
    // A value no test saves. If the load left the field unfilled, -100 would show it, where a
    // default could pass for a real index.
    read.indexScale = -100;
    EXPECT_TRUE(
        Common::Utils::Load(GameManager::GAME_SETTINGS, GameConstants::DATA_DIRECTORY(), read));
    return read;
  }
  static float KnobX(CustomToggle& widget) {
    return widget.handle->Get<engine::RectTransform>()->anchoredPosition.x;
  }
  // Compares exactly, so a knob in mid-slide counts as neither on nor off.
  static bool ShowsOn(CustomToggle& widget) { return KnobX(widget) == widget.restingX(true); }
  static bool ShowsOff(CustomToggle& widget) { return KnobX(widget) == widget.restingX(false); }
  AudioManager& audio() { return AudioManager::Instance(); }
};

TEST_F(SettingsScreenTest, TheGameManagerKeepsTheSettingsController) {
  EXPECT_EQ(manager().settingsController.get(),
            Panel(GameState::Settings).Get<SettingsController>());
  EXPECT_NE(manager().settingsController.get(), nullptr);
}

// Each case changes the live record in memory, opens the screen and expects the controls and the
// audio to match. An index outside the four toggles marks the last one: both 7 and -1 must mark
// toggle 3.
TEST_F(SettingsScreenTest, OpensOnTheSavedSettingsWithoutAnimation) {
  struct Case {
    bool music;
    bool sound;
    int index;
    int marked;
  };
  for (Case c : {Case{false, true, 2, 2},
                 {true, false, 0, 0},
                 {false, false, 3, 3},
                 {true, true, 7, 3},
                 {true, true, -1, 3}}) {
    SCOPED_TRACE(std::to_string(c.music) + std::to_string(c.sound) + " index " +
                 std::to_string(c.index));
    GameSettingsData& settings = manager().gameSettingsData;
    settings.isBGMOn = c.music;
    settings.isSFXOn = c.sound;
    settings.indexScale = c.index;
    OpenSettings();
    Frames(1);
    SettingsController& controller = *manager().settingsController;
    EXPECT_EQ(controller.isBGMOn, c.music);
    EXPECT_EQ(controller.isSFXOn, c.sound);
    EXPECT_EQ(c.music ? ShowsOn(*view().customToggleBGM) : ShowsOff(*view().customToggleBGM), true);
    EXPECT_EQ(c.sound ? ShowsOn(*view().customToggleSFX) : ShowsOff(*view().customToggleSFX), true);
    EXPECT_EQ(audio().isBGMOn(), c.music);
    EXPECT_EQ(audio().isSFXOn(), c.sound);
    std::vector<bool> want(4, false);
    want[static_cast<size_t>(c.marked)] = true;
    EXPECT_EQ(Marked(), want);
    TapOn(*view().btnClose);
    Seconds(0.3f);
  }
}

TEST_F(SettingsScreenTest, FlippingASwitchAnimatesItAndReachesTheAudioAtOnceButTheFileOnExit) {
  OpenSettings();
  CustomToggle& music = *view().customToggleBGM;
  ASSERT_TRUE(ShowsOn(music));
  TapOn(*view().btnBGM);
  EXPECT_FALSE(audio().isBGMOn());
  EXPECT_FALSE(audio().musicPlaying().has_value()) << "music off stops it";
  EXPECT_FALSE(manager().gameSettingsData.isBGMOn);
  EXPECT_FALSE(ShowsOff(music)) << "the knob slides, it does not jump";
  // Six frames after the finger went down, the knob must lie strictly between its two resting
  // places; by the end of the 0.3 s wait below it has arrived.
  Frames(4);
  EXPECT_LT(KnobX(music), music.restingX(true));
  EXPECT_GT(KnobX(music), music.restingX(false));
  TapOn(*view().btnSFX);
  EXPECT_FALSE(audio().isSFXOn());
  EXPECT_FALSE(manager().gameSettingsData.isSFXOn);
  Seconds(0.3f);
  EXPECT_TRUE(ShowsOff(music));
  EXPECT_TRUE(ShowsOff(*view().customToggleSFX));
  EXPECT_TRUE(OnDisk().isBGMOn) << "not saved while the screen is shown";
  EXPECT_TRUE(OnDisk().isSFXOn);
}

class SettingsSilentStartTest : public SettingsScreenTest {
 protected:
  void BeforeStart() override {
    // Set before the base call, which writes the file. With music off there, the main menu leaves
    // the title track unstarted.
    saved.isBGMOn = false;
    SettingsScreenTest::BeforeStart();
  }
};

TEST_F(SettingsSilentStartTest, MusicSwitchedOnStartsTheTitleMusicOnlyWhenItWasNeverStarted) {
  OpenSettings();
  EXPECT_FALSE(manager().isMainBGMPlaying) << "the menu did not start it with music off";
  EXPECT_FALSE(audio().musicPlaying().has_value());
  TapOn(*view().btnBGM);
  EXPECT_EQ(audio().musicPlaying(), std::optional<std::string>("Audio/BGM/BGM"));
  EXPECT_TRUE(manager().isMainBGMPlaying);
  EXPECT_TRUE(audio().get_bgm_ausource().loop());
  TapOn(*view().btnBGM);
  EXPECT_FALSE(audio().musicPlaying().has_value());
  TapOn(*view().btnBGM);
  EXPECT_EQ(audio().musicPlaying(), std::optional<std::string>("Audio/BGM/BGM"))
      << "on again resumes the same track";
}

TEST_F(SettingsScreenTest, APickedSpeedIsSavedAtOnceAndIsTheOnlyOneMarked) {
  OpenSettings();
  ASSERT_EQ(Marked(), (std::vector<bool>{true, false, false, false}));
  // Starts at 3 because 0 is already marked, so each tap in this order changes the selection.
  for (int pick : {3, 1, 2, 0}) {
    SCOPED_TRACE(pick);
    TapOn(Speed(pick));
    std::vector<bool> want(4, false);
    want[static_cast<size_t>(pick)] = true;
    EXPECT_EQ(Marked(), want);
    EXPECT_EQ(manager().gameSettingsData.indexScale, pick);
    EXPECT_EQ(OnDisk().indexScale, pick) << "saved without leaving the screen";
    EXPECT_FLOAT_EQ(eng.clock().timeScale(), 1) << "the speed applies only in a level";
  }
  TapOn(Speed(0));
  EXPECT_EQ(Marked(), (std::vector<bool>{true, false, false, false})) << "the one on stays on";
}

TEST_F(SettingsScreenTest, LeavingByEitherButtonSavesTheRecordAndReturnsToTheMainMenu) {
  for (const char* button : {"btnClose", "btnMainMenu"}) {
    SCOPED_TRACE(button);
    OpenSettings();
    // The second pass starts from what the first one saved, so the expectations are relative: both
    // switches go from on to off in the first pass and back to on in the second.
    const GameSettingsData before = OnDisk();
    TapOn(*view().btnSFX);
    TapOn(*view().btnBGM);
    ASSERT_EQ(OnDisk(), before) << "nothing saved yet";
    TapOn(ButtonOf(GameState::Settings, button));
    // Read right after the tap, before the fade-out is waited for, so the save is tied to the
    // press and not to the end of the hand-over.
    GameSettingsData disk = OnDisk();
    EXPECT_EQ(disk.isSFXOn, !before.isSFXOn);
    EXPECT_EQ(disk.isBGMOn, !before.isBGMOn);
    EXPECT_EQ(disk, manager().gameSettingsData);
    EXPECT_TRUE(disk.showTutorial) << "the rest of the record is kept";
    Seconds(0.3f);
    EXPECT_EQ(state(), GameState::MainMenu);
    EXPECT_EQ(manager().previousState(), GameState::Settings);
  }
}

// The first visit switches sound off and leaves silently; the second switches it on and leaves
// with one click sounding. The switch therefore has to take effect before the click is played.
TEST_F(SettingsScreenTest, TheClickOfTheWayOutFollowsTheSoundSwitch) {
  OpenSettings();
  TapOn(*view().btnSFX);
  TapOn(*view().btnMainMenu);
  EXPECT_EQ(Playing("Audio/SFX/Click"), 0) << "sound effects were switched off on the screen";
  Seconds(0.3f);
  OpenSettings();
  TapOn(*view().btnSFX);
  TapOn(*view().btnClose);
  EXPECT_EQ(Playing("Audio/SFX/Click"), 1);
}

// The second tap and the toggle change come while the screen fades out, when its handlers are
// already unbound. Music must stay on and the speed index must stay 0, the latter in the file too.
TEST_F(SettingsScreenTest, ALeavingScreenIgnoresItsControls) {
  OpenSettings();
  TapOn(*view().btnClose);
  TapOn(*view().btnBGM);
  Speed(3).SetIsOn(true);  // even a toggle switched by other means reaches no handler
  Seconds(0.3f);
  EXPECT_EQ(state(), GameState::MainMenu);
  EXPECT_TRUE(manager().gameSettingsData.isBGMOn);
  EXPECT_TRUE(audio().isBGMOn());
  EXPECT_EQ(manager().gameSettingsData.indexScale, 0);
  EXPECT_EQ(OnDisk().indexScale, 0);
}

// A handler left over from the first visit would make one tap flip the switch twice, on to off to
// on, and the setting would look untouched.
TEST_F(SettingsScreenTest, OpeningAgainBindsEachControlOnce) {
  OpenSettings();
  TapOn(*view().btnClose);
  Seconds(0.3f);
  manager().mainMenuController->UIType = GameState::Settings;
  registry().Hide(GameState::MainMenu);
  Seconds(0.45f);
  ASSERT_EQ(state(), GameState::Settings);
  TapOn(*view().btnSFX);
  EXPECT_FALSE(manager().gameSettingsData.isSFXOn) << "one tap flips once";
  EXPECT_EQ(view().btnSFX->onClick.Count(), 1);
}

}  // namespace
