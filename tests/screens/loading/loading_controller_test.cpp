// The transition overlay: it grows in the band's colour, takes every touch while it is up,
// shrinks away again, and each request it accepts runs its callback exactly once.

#include <gtest/gtest.h>

#include "data/level_manager.h"
#include "engine/ui/image.h"
#include "screens/loading/loading_controller.h"
#include "screens/screen_fixture.h"

namespace {

// Calls the overlay directly while the main menu is up, with no change of screen behind it, and
// counts its callbacks in two fields. The tests step through time in tenths of a second, because
// what matters is what holds before, at and after the end of each animation.
class LoadingOverlayTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    Frames(1);
    Seconds(0.25f);
  }
  LoadingController& overlay() { return *manager().loadingController; }
  engine::PanelGroup& group() { return *overlay().canvasGroup; }
  float discScale() { return overlay().rectTransition->object().transform().localScale().x; }
  engine::Color discColor() { return overlay().imgRect->color; }
  engine::Color Band(LevelType type) {
    // The enum's value is the index of the band's colour, so the order of the two must agree.
    return LevelManager::instance()->levelColor[static_cast<size_t>(type)];
  }
  // The callbacks reach these counters through the captured fixture, which googletest builds anew
  // for each test, so both start at 0.
  int shown = 0, hidden = 0;
};

TEST_F(LoadingOverlayTest, GrowsInTheBandsColourAndReportsOnceTheScreenIsCovered) {
  LevelManager::instance()->SetLevelType(LevelType::HARD);
  overlay().ShowLoadingSceneTransition([this] { ++shown; });
  EXPECT_TRUE(overlay().hasShow);
  EXPECT_FLOAT_EQ(group().alpha, 1);
  EXPECT_TRUE(group().blocksRaycasts);
  EXPECT_TRUE(group().interactable);
  EXPECT_EQ(discColor(), Band(LevelType::HARD));
  // Growing ends between 0.3 and 0.4 seconds: no callback yet here, exactly one a tenth later. The
  // further second would expose a repeat.
  Seconds(0.3f);
  EXPECT_EQ(shown, 0);
  Seconds(0.1f);
  EXPECT_EQ(shown, 1);
  EXPECT_FLOAT_EQ(discScale(), overlay().scale);
  Seconds(1);
  EXPECT_EQ(shown, 1);
}

TEST_F(LoadingOverlayTest, ShrinksAwayBlockingTouchesUntilItIsGone) {
  overlay().ShowLoadingSceneTransition(nullptr);
  Seconds(0.4f);
  overlay().HideLoadingSceneTransition([this] {
    ++hidden;
    EXPECT_TRUE(overlay().hasShow) << "cleared only after the callback";
  });
  // Halfway through the shrinking, touches must still be blocked, or a tap could reach a screen
  // that is partly hidden.
  Seconds(0.2f);
  EXPECT_TRUE(group().blocksRaycasts);
  EXPECT_TRUE(overlay().hasShow);
  Seconds(0.2f);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(overlay().hasShow);
  EXPECT_FLOAT_EQ(discScale(), 0);
  EXPECT_FLOAT_EQ(group().alpha, 0);
  EXPECT_FALSE(group().blocksRaycasts);
  EXPECT_FALSE(group().interactable);
}

TEST_F(LoadingOverlayTest, AShowWhileUpAndAHideWhileDownAreDroppedWithTheirCallbacks) {
  overlay().HideLoadingSceneTransition([this] { ++hidden; });
  overlay().ShowLoadingSceneTransition([this] { ++shown; });
  Seconds(0.1f);
  // Dropped calls add 10 and accepted ones 1, so a wrong total tells which ran: 11 would mean that
  // one of the two refused calls got through.
  overlay().ShowLoadingSceneTransition([this] { shown += 10; });
  Seconds(0.4f);
  overlay().HideLoadingSceneTransition([this] { ++hidden; });
  Seconds(0.1f);
  overlay().ShowLoadingSceneTransition([this] { shown += 10; });  // still hiding
  Seconds(0.4f);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(overlay().hasShow);
}

TEST_F(LoadingOverlayTest, ABandChangeWhileCoveredRecoloursTheShrinkingDisc) {
  LevelManager::instance()->SetLevelType(LevelType::EASY);
  overlay().ShowLoadingSceneTransition(nullptr);
  Seconds(0.4f);
  // The band changes after the disc has grown, so hiding must read the colour afresh and not keep
  // the one from showing.
  LevelManager::instance()->SetLevelType(LevelType::NORMAL);
  overlay().HideLoadingSceneTransition(nullptr);
  EXPECT_EQ(discColor(), Band(LevelType::NORMAL));
}

TEST_F(LoadingOverlayTest, RunsInRealTimeAndTakesTheTapsMeantForTheScreenBelow) {
  // With the game's clock stopped, the callback can come only if the overlay runs on unscaled
  // time.
  eng.clock().SetTimeScale(0);
  overlay().ShowLoadingSceneTransition([this] { ++shown; });
  Tap(ButtonOf(GameState::MainMenu, "btnNormalMode"));
  Seconds(0.4f);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(state(), GameState::MainMenu);
  EXPECT_TRUE(Group(GameState::MainMenu).interactable) << "the main menu never heard the tap";
}

}  // namespace
