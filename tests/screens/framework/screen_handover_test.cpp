// The screen registry and the hand-over between screens, on the game's own menus: the
// leaving screen's handlers go first, both fades take 0.2 s of real time, the state changes
// only when the next screen is entered, and a fade-out cut short enters nothing.

#include <gtest/gtest.h>

#include "data/level_manager.h"
#include "screens/framework/basic_controller.h"
#include "screens/framework/basic_view.h"
#include "screens/main_menu/main_menu_controller.h"
#include "screens/main_menu/main_menu_view.h"
#include "screens/screen_fixture.h"

namespace {

using HandOverTest = ScreenFixture;

// Entering is checked in two stages: the first frame makes the screen current and interactable,
// while raycasts stay off until the fade has brought alpha to 1. The alpha of 0 before that frame
// shows that startup alone displays nothing.
TEST_F(HandOverTest, TheRegistryAsksForSixtyFramesAndEntersTheMainMenuOnItsFirstFrame) {
  EXPECT_EQ(eng.clock().targetFrameRate(), 60);
  EXPECT_FLOAT_EQ(Group(GameState::MainMenu).alpha, 0);
  Frames(1);
  EXPECT_EQ(state(), GameState::MainMenu);
  EXPECT_TRUE(Group(GameState::MainMenu).interactable);
  EXPECT_FALSE(Group(GameState::MainMenu).blocksRaycasts) << "touches only after the fade-in";
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(Group(GameState::MainMenu).alpha, 1);
  EXPECT_TRUE(Group(GameState::MainMenu).blocksRaycasts);
}

TEST_F(HandOverTest, TheStateChangesOnlyWhenTheNextScreenIsEntered) {
  Frames(1);
  // Outlasts the 0.2 s fade-in; until it ends the panel blocks no raycasts, so a tap could not
  // reach the button.
  Seconds(0.25f);
  Tap(ButtonOf(GameState::MainMenu, "btnNormalMode"));
  EXPECT_FALSE(Group(GameState::MainMenu).interactable) << "unbound and dead at once";
  EXPECT_EQ(Playing("Audio/SFX/Click"), 1);
  // Three quarters of the way through the 0.2 s fade-out: the old screen is still partly visible
  // and must still be the current state.
  Seconds(0.15f);
  EXPECT_EQ(state(), GameState::MainMenu);
  EXPECT_GT(Group(GameState::MainMenu).alpha, 0);
  // Now 0.25 s after the tap: the fade-out ended at 0.2 s and the level menu is about 0.05 s into
  // its own fade, hence its raycasts are still off below. The last wait brings the total to 0.45
  // s, past the 0.4 s that both fades need.
  Seconds(0.1f);
  EXPECT_EQ(state(), GameState::LevelMenu);
  EXPECT_EQ(manager().previousState(), GameState::MainMenu);
  EXPECT_FLOAT_EQ(Group(GameState::MainMenu).alpha, 0);
  EXPECT_FALSE(Group(GameState::MainMenu).blocksRaycasts);
  EXPECT_FALSE(Group(GameState::LevelMenu).blocksRaycasts) << "the level menu is fading in";
  Seconds(0.2f);
  EXPECT_TRUE(Group(GameState::LevelMenu).blocksRaycasts);
}

TEST_F(HandOverTest, ASecondTapOnALeavingScreenDoesNothing) {
  Frames(1);
  Seconds(0.25f);
  engine::Button& normal = ButtonOf(GameState::MainMenu, "btnNormalMode");
  engine::Button& reverse = ButtonOf(GameState::MainMenu, "btnHardMode");
  Tap(normal);
  EXPECT_EQ(normal.onClick.Count(), 0) << "the screen's handlers are unbound first";
  EXPECT_EQ(reverse.onClick.Count(), 0);
  // Raising the event directly bypasses the dead panel, so this checks the unbinding itself and
  // not just the blocked touch.
  reverse.onClick.Raise();  // even a click that got through would find no handler
  Tap(reverse);
  Seconds(0.3f);
  // Mode and state together show that the first tap alone decided where the game went.
  EXPECT_EQ(LevelManager::instance()->currentMode(), Mode::NORMAL);
  EXPECT_EQ(state(), GameState::LevelMenu);
}

TEST_F(HandOverTest, ScreensHandOverInTwoTenthsOfASecondWhileGameTimeStandsStill) {
  Frames(1);
  Seconds(0.25f);
  // With a time scale of 0, a fade driven by game time would never advance and the level menu
  // would never be entered.
  eng.clock().SetTimeScale(0);
  Tap(ButtonOf(GameState::MainMenu, "btnNormalMode"));
  Seconds(0.2f);
  EXPECT_EQ(state(), GameState::LevelMenu);
}

TEST_F(HandOverTest, AFadeOutCutShortByAFadeInNeverEntersTheNextScreen) {
  Frames(1);
  Seconds(0.25f);
  Tap(ButtonOf(GameState::MainMenu, "btnNormalMode"));
  Seconds(0.1f);
  // Halfway through the fade-out, showing the same view again replaces the running fade. The step
  // that would have entered the level menu hangs on the end of that fade, so it must be dropped
  // with it.
  Panel(GameState::MainMenu).Get<MainMenuView>()->Show(nullptr);
  // Far longer than both fades, so a hand-over that was merely delayed would show up here.
  Seconds(1);
  EXPECT_EQ(state(), GameState::MainMenu);
  EXPECT_FLOAT_EQ(Group(GameState::LevelMenu).alpha, 0);
}

TEST_F(HandOverTest, AFadeInFromHalfwayStillTakesTheFullFifthOfASecond) {
  Frames(1);
  Seconds(0.25f);
  auto* view = Panel(GameState::MainMenu).Get<MainMenuView>();
  // Sets up a half-faded panel by hand. The fade's duration is fixed, not its speed: after 0.1 of
  // 0.2 s alpha is 0.5 + 0.5 * 0.5 = 0.75, whereas a constant speed of 1 per 0.2 s would already
  // have reached 1.
  Group(GameState::MainMenu).alpha = 0.5f;
  // Cleared so that the final check proves the fade's end turned raycasts on again, not that they
  // had stayed on since the first entry.
  Group(GameState::MainMenu).blocksRaycasts = false;
  view->Show(nullptr);
  Seconds(0.1f);
  EXPECT_NEAR(Group(GameState::MainMenu).alpha, 0.75f, 0.01f);
  EXPECT_FALSE(Group(GameState::MainMenu).blocksRaycasts);
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(Group(GameState::MainMenu).alpha, 1);
  EXPECT_TRUE(Group(GameState::MainMenu).blocksRaycasts);
}

/// The game with no store screen (an empty builder leaves its state without one).
class WithoutStoreTest : public ScreenFixture {
 protected:
  void BeforeStart() override { startOptions.screens[GameState::Store] = nullptr; }
};

TEST_F(WithoutStoreTest, ShowingAStateWithoutAScreenChangesNothing) {
  // The state must have no key at all, rather than a key holding an empty panel.
  ASSERT_EQ(registry().uiDictionary.count(GameState::Store), 0u);
  Frames(1);
  Seconds(0.25f);
  registry().Show(GameState::Store);
  // A value with no entry in the registry must be turned down like the removed store. The refusal
  // has to come before the current screen is left, or the main menu would end up unbound and not
  // interactable.
  registry().Show(static_cast<GameState>(42));
  EXPECT_EQ(state(), GameState::MainMenu);
  EXPECT_EQ(manager().previousState(), GameState::MainMenu);
  EXPECT_TRUE(Group(GameState::MainMenu).interactable);
}

TEST_F(HandOverTest, AScreenWhoseControllerIsOfTheWrongClassIsNotEntered) {
  Frames(1);
  // A plain base controller where the settings screen would be: no class stands for it.
  engine::SceneObject& stray = eng.scenes().CreateObject("StrayPanel");
  // The controller claims the right state, but its class is not the one registered for Settings;
  // SetControllerClass is deliberately not called here.
  stray.Add<BasicController>().controllerType = GameState::Settings;
  registry().uiDictionary[GameState::Settings] = &stray;
  // An accepted Show changes the state within the call, so the check needs no frames in between.
  registry().Show(GameState::Settings);
  EXPECT_EQ(state(), GameState::MainMenu);
  // Looked up by its base class the controller is found, so the refusal came from the class
  // mismatch and not from a missing component.
  EXPECT_EQ(registry().GetContoller<BasicController>(GameState::Settings)->controllerType,
            GameState::Settings);
}

TEST_F(HandOverTest, TheGameManagerHoldsTheMainMenuPopupAndOverlayAndTheRegistrysScaler) {
  EXPECT_EQ(static_cast<BasicController*>(manager().mainMenuController.get()),
            registry().GetContoller<BasicController>(GameState::MainMenu));
  // Also guards the comparison above, which would pass if both pointers were null.
  EXPECT_NE(manager().mainMenuController, nullptr);
  EXPECT_NE(manager().popupController, nullptr);
  EXPECT_NE(manager().loadingController, nullptr);
  EXPECT_EQ(UIHelper::canvasScaler.get(), registry().canvasScaler());
}

}  // namespace
