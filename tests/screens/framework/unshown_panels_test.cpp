// The options and leaderboard panels, which no game state shows: they are built hidden, the
// registry holds neither, the options view finds its controls by name, and entered anyway
// (standing in for the settings screen here) only their back buttons act, leading to the main
// menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/leaderboard/leader_board_menu_controller.h"
#include "screens/leaderboard/leader_board_menu_view.h"
#include "screens/menu_screen_fixture.h"
#include "screens/options/options_controller.h"
#include "screens/options/options_view.h"

namespace {

using engine::SceneObject;

// Reaches the panels by object name through the scene, since the registry has no entry to find
// them by.
class UnshownPanelsTest : public MenuScreenFixture {
 protected:
  SceneObject& PanelNamed(const char* name) {
    SceneObject* panel = engine::Scenes().FindObject(name);
    EXPECT_NE(panel, nullptr) << name;
    return *panel;
  }
  /// Makes the panel the screen of Settings, so the main menu's settings button enters it.
  template <typename Controller>
  void StandForSettings(SceneObject& panel) {
    // Three things must agree before the registry enters a panel: the controller's own state, the
    // panel stored under that state and the controller class registered for it. With the class
    // left out, the panel would be refused.
    panel.Get<Controller>()->controllerType = GameState::Settings;
    registry().uiDictionary[GameState::Settings] = &panel;
    registry().SetControllerClass<Controller>(GameState::Settings);
  }
};

TEST_F(UnshownPanelsTest, BothPanelsAreBuiltHiddenAndNoStateShowsThem) {
  EnterMainMenu();
  // Leaves time for any fade started on entering the main menu to finish, so a panel shown by
  // mistake would be visible by now.
  Seconds(1);
  for (const char* name : {"OptionsPanel", "LeaderBoardPanel"}) {
    SceneObject& panel = PanelNamed(name);
    EXPECT_FLOAT_EQ(panel.Get<engine::PanelGroup>()->alpha, 0) << name;
    EXPECT_FALSE(panel.Get<engine::PanelGroup>()->interactable) << name;
    // Compares addresses, so a panel registered under an unexpected state is caught too.
    for (const auto& [state, registered] : registry().uiDictionary)
      EXPECT_NE(registered.get(), &panel) << name << " is the screen of " << GameStateName(state);
  }
  // The game manager does hold the options controller, which is how the next test gets at the
  // view.
  EXPECT_EQ(manager().optionController.get(), PanelNamed("OptionsPanel").Get<OptionsController>());
}

TEST_F(UnshownPanelsTest, TheOptionsViewFindsEachControlByItsName) {
  OptionsView& view = *manager().optionController->optionView;
  struct Field {
    // A reference to the view's own field, so copying a Field in the loop copies no weak pointer.
    const engine::Weak<engine::Button>& button;
    const char* name;
  };
  for (Field f :
       {Field{view.btnFacebook, "Facebook"}, Field{view.btnTwitter, "Twitter"},
        Field{view.btnRate, "Rate"}, Field{view.btnCredits, "Credits"}, Field{view.btnSFX, "SFX"},
        Field{view.btnBGM, "BGM"}, Field{view.btnWatch, "Watch"}, Field{view.btnBack, "Back"}}) {
    // Fatal on purpose: the next line dereferences the button.
    ASSERT_TRUE(f.button) << f.name;
    EXPECT_EQ(f.button->object().name(), f.name);
  }
  ASSERT_TRUE(view.rectRibbon);
  // The field and the object carry different names here, so renaming the object to match the field
  // would break the lookup.
  EXPECT_EQ(view.rectRibbon->object().name(), "Header");
}

TEST_F(UnshownPanelsTest, AnOptionsViewWithoutANamedControlLeavesThatFieldEmpty) {
  // A panel with a single named child, so one lookup succeeds and the others find nothing. Init
  // must get through the misses and leave those fields empty, for buttons and the ribbon alike.
  SceneObject& bare = content::ui::HiddenPanel("BareOptions", *engine::Scenes().FindObject("UI"));
  content::ui::RoundedButton(content::ui::Element("Back", bare, {0, 0}, {200, 100}),
                             content::ui::kSlate, "BACK");
  auto& view = bare.Add<OptionsView>();
  view.Init();
  EXPECT_TRUE(view.btnBack);
  EXPECT_FALSE(view.btnFacebook);
  EXPECT_FALSE(view.rectRibbon);
}

TEST_F(UnshownPanelsTest, EnteredAnywayOnlyTheOptionsBackButtonActs) {
  // Has to happen before the settings button is tapped, as that tap is what looks up the Settings
  // screen.
  StandForSettings<OptionsController>(PanelNamed("OptionsPanel"));
  EnterMainMenu();
  TapAndSettle(ButtonOf(GameState::MainMenu, "btnSettings"));
  ASSERT_EQ(state(), GameState::Settings);
  // Counted after entering, so that sounds played on the way in do not matter.
  const int clicks = Starts("Audio/SFX/Click");
  // Back is left out because it leaves the screen; the loop needs the panel to stay current for
  // each tap.
  for (const char* name : {"BGM", "SFX", "Rate", "Watch", "Credits", "Twitter", "Facebook"}) {
    TapAndSettle(ButtonOf(PanelNamed("OptionsPanel"), name));
    EXPECT_EQ(state(), GameState::Settings) << name;
  }
  EXPECT_EQ(Starts("Audio/SFX/Click"), clicks);
  // No button, the social and rating ones included, may have opened a link.
  EXPECT_FALSE(eng.links().lastLink().has_value());
  TapAndSettle(ButtonOf(PanelNamed("OptionsPanel"), "Back"));
  EXPECT_EQ(state(), GameState::MainMenu);
  EXPECT_EQ(manager().previousState(), GameState::Settings);
}

TEST_F(UnshownPanelsTest, EnteredAnywayTheLeaderboardsBackButtonLeadsToTheMainMenu) {
  StandForSettings<LeaderBoardMenuController>(PanelNamed("LeaderBoardPanel"));
  EnterMainMenu();
  TapAndSettle(ButtonOf(GameState::MainMenu, "btnSettings"));
  ASSERT_EQ(state(), GameState::Settings);
  SceneObject& panel = PanelNamed("LeaderBoardPanel");
  // The view's field must be the very button the test taps, or the tap below would prove nothing
  // about the handler bound to it.
  EXPECT_EQ(panel.Get<LeaderBoardMenuController>()->leaderBoardView->btnBack.get(),
            &ButtonOf(panel, "btnBack"));
  TapAndSettle(ButtonOf(panel, "btnBack"));
  EXPECT_EQ(state(), GameState::MainMenu);
  EXPECT_EQ(manager().previousState(), GameState::Settings);
  // The panel is left through the usual fade-out, so it ends hidden again and not just replaced as
  // the current state.
  EXPECT_FLOAT_EQ(panel.Get<engine::PanelGroup>()->alpha, 0);
}

}  // namespace
