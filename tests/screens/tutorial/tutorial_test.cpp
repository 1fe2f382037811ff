// The first-play help overlay and the tutorial screen: the texts as the player reads them,
// one mode's card at a time, the close sound at once and the closing callback once, 0.1 s of
// real time later, and the hands sweeping in game time.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/tweens.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/main_menu/main_menu_controller.h"
#include "screens/screen_fixture.h"
#include "screens/tutorial/tutorial_controller.h"
#include "screens/tutorial/tutorial_ui_controller.h"
#include "screens/tutorial/tutorial_view.h"

namespace {

// The tests call the overlay directly through the manager and then let frames pass. Stopping the
// game clock with a time scale of 0 tells the two kinds of time apart: what still moves runs in
// real time.
class TutorialTest : public ScreenFixture {
 protected:
  // The base has to set up first, as the manager is reached through it, and one frame then runs
  // before the first test step.
  void SetUp() override {
    ScreenFixture::SetUp();
    Frames(1);
  }
  TutorialUIController& help() { return *manager().tutorialUIController; }
  engine::PanelGroup& overlay() { return *help().canvasGroup.get(); }
  // Looks at the card's own active flag only, so a card counts as shown even while the overlay
  // around it is still transparent.
  bool Shown(const engine::Weak<engine::RectTransform>& card) {
    return card.get()->object().activeSelf();
  }
};

TEST_F(TutorialTest, TheHelpTextsReadAsWritten) {
  EXPECT_EQ(help().txtNormalTutorial.get()->text,
            "swipe to left or\nswipe to right\nto move bucket.");
  EXPECT_EQ(help().txtReverseTutorial.get()->text, "tap above the white line to spawn ball.");
}

TEST_F(TutorialTest, EachModeShowsItsOwnCardOnly) {
  help().ShowReverseTutorial(true, nullptr);
  EXPECT_TRUE(Shown(help().rectReverse));
  EXPECT_FALSE(Shown(help().rectNormal));
  // The first card isn't closed in between, so showing one card has to put the other away by
  // itself.
  help().ShowNormalTutorial(true, nullptr);
  EXPECT_TRUE(Shown(help().rectNormal));
  EXPECT_FALSE(Shown(help().rectReverse));
}

TEST_F(TutorialTest, TheOverlayOpensInATenthOfASecondOfRealTimeAndThenTakesTouches) {
  eng.clock().SetTimeScale(0);
  help().ShowNormalTutorial(true, nullptr);
  Frames(1);
  EXPECT_GT(overlay().alpha, 0);
  EXPECT_FALSE(overlay().blocksRaycasts);
  // Together with the frame above that makes 7, just past a tenth of a second at 60 frames a
  // second.
  Frames(6);
  EXPECT_FLOAT_EQ(overlay().alpha, 1);
  EXPECT_TRUE(overlay().blocksRaycasts);
  EXPECT_TRUE(overlay().interactable);
}

TEST_F(TutorialTest, ClosingSoundsAtOnceAndRunsTheCallbackOnceATenthOfASecondLater) {
  int closed = 0;
  help().ShowNormalTutorial(true, [&] { ++closed; });
  // The overlay takes touches only once it is fully open, so a tap without this wait would miss
  // the button.
  Seconds(0.2f);
  eng.clock().SetTimeScale(0);  // the closing runs in real time
  Tap(ButtonOf(*help().object().parent(), "btnNormalTutorial"));
  EXPECT_EQ(Playing("Audio/SFX/Close"), 1);
  EXPECT_FALSE(overlay().blocksRaycasts) << "the play field gets touches at once";
  EXPECT_FALSE(overlay().interactable);
  EXPECT_EQ(closed, 0);
  Frames(6);
  EXPECT_EQ(closed, 1);
  EXPECT_FLOAT_EQ(overlay().alpha, 0);
  // Waits well beyond the closing delay again, so a callback that had been kept would have raised
  // the count to 2.
  help().HidePopup();
  Seconds(0.3f);
  EXPECT_EQ(closed, 1) << "a second close finds no callback";
}

TEST_F(TutorialTest, AShowWithoutACallbackKeepsTheRememberedOne) {
  std::string ran;
  // A show with false acts as a close that brings its own callback.
  help().ShowReverseTutorial(false, [&] { ran = "first"; });
  Seconds(0.2f);
  EXPECT_EQ(ran, "first") << "closing at once still runs it";
  help().ShowNormalTutorial(true, [&] { ran = "second"; });
  // The null callback leaves the stored one alone, so the close below still runs the one that sets
  // second.
  help().ShowNormalTutorial(true, nullptr);
  Seconds(0.2f);
  help().HidePopup();
  Seconds(0.2f);
  EXPECT_EQ(ran, "second");
}

// The flag chooses hand, axis and card together: true is the swipe hand moving along x on the
// normal card, false the tap hand moving along y on the reverse card.
struct HandCase {
  const char* name;
  bool normal;
};

class HandTest : public TutorialTest, public ::testing::WithParamInterface<HandCase> {};

// One way takes 2 seconds of game time. After 1 second the hand is halfway, the stopped second
// adds nothing, the next one brings it to the mark, and 2 more bring it back.
TEST_P(HandTest, TheHandSweepsToItsMarkAndBackInGameTime) {
  TutorialUIController& h = help();
  engine::RectTransform& hand = *(GetParam().normal ? h.swipeTransform : h.tapTransform).get();
  auto axis = [&] { return GetParam().normal ? hand.anchoredPosition.x : hand.anchoredPosition.y; };
  const float to =
      GetParam().normal ? TutorialUIController::kSwipeToX : TutorialUIController::kTapToY;
  // Read before the card is shown, while the hand is still at rest.
  const float from = axis();
  // Equal ends would make every tolerance below zero and leave no movement to check.
  ASSERT_NE(from, to);
  GetParam().normal ? h.ShowNormalTutorial(true, nullptr) : h.ShowReverseTutorial(true, nullptr);
  Seconds(1.0f);
  EXPECT_NEAR(axis(), (from + to) / 2, std::abs(to - from) * 0.05f) << "halfway, linearly";
  eng.clock().SetTimeScale(0);
  const float held = axis();
  Seconds(1.0f);
  // Compared exactly, since a stopped clock must not move the hand at all.
  EXPECT_EQ(axis(), held) << "game time";
  eng.clock().SetTimeScale(1);
  Seconds(1.0f);
  EXPECT_NEAR(axis(), to, std::abs(to - from) * 0.05f);
  Seconds(2.0f);
  EXPECT_NEAR(axis(), from, std::abs(to - from) * 0.05f) << "and back";
  // Both cards are shown again while sweeps are running, so a show that added a sweep without
  // replacing the old one would raise the count.
  h.ShowReverseTutorial(true, nullptr);
  h.ShowNormalTutorial(true, nullptr);
  Seconds(0.5f);
  EXPECT_EQ(eng.tweens().CountOf(&hand.object()), 1) << "one sweep per hand";
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Hands, HandTest,
                         ::testing::Values(HandCase{"swipe", true}, HandCase{"tap", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialTest, TheTutorialScreenKeepsTheGameTimeItFindsAndLeadsToTheMainMenu) {
  TutorialController& screen = *manager().tutorialController;
  ASSERT_NE(screen.tutorialView.get()->btnMainMenu.get(), nullptr) << "found by its name";
  EXPECT_EQ(screen.tutorialView.get()->btnMainMenu.get()->object().name(), "MainMenu");
  Seconds(0.3f);
  // Stopped before the main menu is left, so a tutorial screen that set the time scale itself
  // would be noticed.
  eng.clock().SetTimeScale(0);
  // The main menu goes to the state held here once it is hidden, so this has to be set before
  // Hide.
  manager().mainMenuController->UIType = GameState::Tutorial;
  registry().Hide(GameState::MainMenu);
  Seconds(0.5f);
  ASSERT_EQ(state(), GameState::Tutorial);
  EXPECT_FLOAT_EQ(eng.clock().timeScale(), 0);
  Tap(ButtonOf(GameState::Tutorial, "MainMenu"));
  EXPECT_EQ(Playing("Audio/SFX/Click"), 1);
  // The clock is still stopped, so this change of screen has to run in real time.
  Seconds(0.3f);
  EXPECT_EQ(state(), GameState::MainMenu);
  EXPECT_EQ(manager().previousState(), GameState::Tutorial);
}

}  // namespace
