// The in-game HUD: the goal text, the fill bar, the touches it lets through, and the level's
// events around the pause screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "levels/level_session.h"
#include "screens/loading/loading_controller.h"
#include "screens/play_screen_fixture.h"
#include "screens/popup/popup_controller.h"
#include "ui/number_format.h"

namespace {

TEST(InGameGoalTest, TheGoalNamesThePassMarkAndOneBallMoreThanItsRoundedShare) {
  struct Case {
    float percentage;
    int totalBalls;
    const char* passMark;
    const char* balls;
  };
  for (Case c : {Case{65, 20, "65", "14"},    // 13, plus one
                 Case{50, 5, "50", "3"},      // 2.5 rounds to the even 2
                 Case{65, 10, "65", "7"},     // 6.5 rounds to the even 6
                 Case{55, 10, "55", "7"},     // 5.5 rounds to the even 6
                 Case{55, 15, "55", "9"}}) {  // 8.25 rounds to 8
    EXPECT_EQ(InGameController::GoalDescription(c.percentage, c.totalBalls),
              std::string("COMPLETE STAGE BY COLLECTING ") + c.passMark +
                  "% Of THE TOTAL BALL OR " + c.balls + " BALLS OR MORE!")
        << c.percentage << " of " << c.totalBalls;
  }
}

TEST(NumberFormatTest, WholeNumbersWithThousandsSeparatorsHalvesAwayFromZero) {
  struct Case {
    double value;
    const char* text;
  };
  for (Case c : {Case{0, "0"}, Case{33.3333, "33"}, Case{65.4, "65"}, Case{0.5, "1"},
                 Case{2.5, "3"}, Case{999.5, "1,000"}, Case{1234567, "1,234,567"},
                 Case{-1234.4, "-1,234"}, Case{-0.4, "0"}, Case{100, "100"}})
    EXPECT_EQ(FormatN0(c.value), c.text) << c.value;
}

class InGameScreenTest : public PlayScreenFixture {};

TEST_F(InGameScreenTest, TheFillBarGoesFromRedToGreenAndShowsAWholePercent) {
  struct Case {
    float amount;
    engine::Color color;
    const char* percent;
  };
  for (Case c : {Case{0, {1, 0, 0, 1}, "0%"}, Case{0.5f, {0.5f, 0.5f, 0, 1}, "50%"},
                 Case{1, {0, 1, 0, 1}, "100%"}, Case{1.0f / 3, {2.0f / 3, 1.0f / 3, 0, 1}, "33%"},
                 Case{12.345f, {0, 1, 0, 1}, "1,235%"}}) {
    hud().SetFillBallCount(c.amount);
    const engine::Image& bar = *hud().imgFillBallCount.get();
    EXPECT_NEAR(bar.color.r, c.color.r, 1e-6) << c.amount;
    EXPECT_NEAR(bar.color.g, c.color.g, 1e-6) << c.amount;
    EXPECT_EQ(bar.color.b, 0) << c.amount;
    EXPECT_FLOAT_EQ(bar.fillAmount, c.amount);
    EXPECT_EQ(hud().txtPercentage->text, c.percent) << c.amount;
  }
}

// In REVERSE a tap on the play field releases a ball; a tap anywhere on the HUD, on any of its
// numbers, icons or the bar or between them, releases none.
TEST_F(InGameScreenTest, InReverseNoTapOnTheHudReleasesABall) {
  PlayLevel("REVERSE", 1);
  ASSERT_TRUE(level().startDrop());
  auto centre = [](engine::Component* c) {
    return c->object().Get<engine::RectTransform>()->GetScreenCenter();
  };
  auto tapAt = [&](engine::Vec2 at) {
    eng.input().Queue(engine::Input::RawKind::Down, 0, at);
    Frames(1);
    eng.input().Queue(engine::Input::RawKind::Up, 0, at);
    Frames(3);
  };
  const std::vector<engine::Component*> parts = {
      hud().txtBallCollected.get(), hud().txtPercentage.get(), hud().imgFillBallCount.get(),
      hud().txtCoins.get(),         hud().rectCoin.get(),      hud().txtRemainingBall.get()};
  std::vector<std::pair<std::string, engine::Vec2>> points;
  for (engine::Component* part : parts) points.emplace_back(part->object().name(), centre(part));
  // Across the whole strip, from the top edge down to the lowest element's bottom, and the gaps
  // between the elements.
  float bottom = static_cast<float>(eng.screen().height);
  for (engine::Component* part : parts) {
    engine::Vec2 corners[4];  // bottom-left, top-left, top-right, bottom-right
    part->object().Get<engine::RectTransform>()->GetScreenCorners(corners);
    bottom = std::min(bottom, corners[0].y);
  }
  const float w = static_cast<float>(eng.screen().width);
  const float top = static_cast<float>(eng.screen().height);
  for (float x : {4.0f, w / 4, w / 2, w * 3 / 4, w - 4}) {
    points.emplace_back("the top edge at x " + std::to_string(int(x)), engine::Vec2{x, top - 4});
    points.emplace_back("the HUD's bottom at x " + std::to_string(int(x)),
                        engine::Vec2{x, bottom + 4});
  }
  points.emplace_back("between caught count and coins",
                      (centre(hud().txtBallCollected.get()) + centre(hud().txtCoins.get())) * 0.5f);
  points.emplace_back("beside the bar",
                      centre(hud().imgFillBallCount.get()) + engine::Vec2{w / 4, 0});
  for (const auto& [name, at] : points) {
    const int before = level().ballDropCount();
    tapAt(at);
    EXPECT_EQ(level().ballDropCount(), before) << "a tap on " << name << " released a ball";
    EXPECT_EQ(state(), GameState::InGame) << name;
  }
  const int before = level().ballDropCount();
  tapAt({w / 2, bottom - 40});  // just below the HUD: the play field
  EXPECT_EQ(level().ballDropCount(), before + 1) << "a tap on the field releases a ball";
}

// The bar marks the pass mark of the level's band (EASY: 65 %) where the fill must reach.
TEST_F(InGameScreenTest, TheBarMarksTheBandsPassMark) {
  PlayLevel("NORMAL", 1);
  engine::Vec2 fill[4], mark[4];
  hud().imgFillBallCount->object().Get<engine::RectTransform>()->GetScreenCorners(fill);
  hud().rectPassMark->GetScreenCorners(mark);
  EXPECT_NEAR((mark[0].x + mark[2].x) / 2, fill[0].x + (fill[2].x - fill[0].x) * 0.65f, 1.0f);
  EXPECT_TRUE(hud().rectPassMark->object().activeInHierarchy());
}

TEST_F(InGameScreenTest, EventsDuringTheFadeOutToThePauseCountAndTheHudShowsThemOnResume) {
  PlayLevel("NORMAL", 1);
  Tap(ButtonOf(GameState::InGame, "btnPause"));
  ASSERT_EQ(state(), GameState::InGame) << "the HUD is still fading out";
  const int caught = player().ballCollected();
  level().CallOnBallCollected(1);  // a ball lands in the bucket meanwhile
  EXPECT_EQ(player().ballCollected(), caught + 1);
  Seconds(0.3f);
  ASSERT_EQ(state(), GameState::Pause);
  const int missed = player().ballMissed();
  level().CallOnBallMissed(1);
  EXPECT_EQ(player().ballMissed(), missed + 1) << "a paused level still counts";

  pause().Leave(GameState::InGame);
  Seconds(0.5f);
  ASSERT_EQ(state(), GameState::InGame);
  const int total = inGame().currentLevel->totalBalls;
  EXPECT_EQ(hud().txtBallCollected->text, std::to_string(player().ballCollected()));
  EXPECT_EQ(hud().txtPercentage->text, FormatN0(100.0 * player().ballCollected() / total) + "%");
  EXPECT_EQ(hud().txtRemainingBall->text, std::to_string(inGame().remainingBalls()));
}

// The screen plays no level of its own: it drives the one level session that the bot and the
// tests drive too, and shows it. Caught coins fly to the HUD's coin icon.
TEST_F(InGameScreenTest, TheScreenShowsTheLevelSessionThatPlaysTheLevel) {
  PlayLevel("NORMAL", 1);
  content::LevelSession* session = content::LevelSession::Current();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(inGame().session(), session);
  EXPECT_TRUE(session->started());
  EXPECT_EQ(session->level(), inGame().currentLevel);
  EXPECT_EQ(level().coinCounter.get(), hud().rectCoin.get());
  level().CallOnBallDropped(1);
  level().CallOnBallCollected(1);
  EXPECT_EQ(session->counters().ballCollected, player().ballCollected());
  EXPECT_EQ(hud().txtRemainingBall->text, std::to_string(session->remainingBalls()));
  EXPECT_EQ(hud().txtBallCollected->text, std::to_string(session->counters().ballCollected));

  Tap(ButtonOf(GameState::InGame, "btnPause"));
  Seconds(0.3f);
  EXPECT_EQ(content::LevelSession::Current(), session) << "a paused level goes on";
  level().ResetLevel();
  pause().Leave(GameState::MainMenu);
  Seconds(0.5f);
  EXPECT_EQ(content::LevelSession::Current(), nullptr) << "the level was left";
  EXPECT_EQ(inGame().session(), nullptr);
  EXPECT_EQ(level().coinCounter.get(), nullptr);
}

TEST_F(InGameScreenTest, ALevelLeftFromThePauseScreenHearsNoMoreOfItsEvents) {
  PlayLevel("NORMAL", 1);
  Tap(ButtonOf(GameState::InGame, "btnPause"));
  Seconds(0.3f);
  level().ResetLevel();
  pause().Leave(GameState::MainMenu);
  Seconds(0.5f);
  ASSERT_EQ(state(), GameState::MainMenu);
  const int caught = player().ballCollected(), missed = player().ballMissed();
  level().CallOnBallCollected(1);
  level().CallOnBallMissed(1);
  EXPECT_EQ(player().ballCollected(), caught);
  EXPECT_EQ(player().ballMissed(), missed);
}

// A level whose scene cannot be built leaves nothing to play: the player reads why in an OK
// popup over the level menu instead of looking at an empty HUD.
TEST_F(InGameScreenTest, ALevelSceneThatCannotBeBuiltShowsWhyAndGoesBackToTheLevelMenu) {
  const LevelPtr level = LevelManager::instance()->GetLevel(Mode::NORMAL, 2);
  ASSERT_TRUE(level);
  const std::string why = "levels/scene_2.json: object \"Ramp\": the shape has no size";
  eng.scenes().RegisterScene(level->sceneIndex, "Refused level", [why](engine::Scene& scene) {
    scene.Refuse(why);
    return false;
  });
  ASSERT_TRUE(content::EnterLevelById("NORMAL", 2).ok());
  Seconds(1.5f);
  EXPECT_EQ(state(), GameState::LevelMenu);
  PopupController& popup = *manager().popupController;
  EXPECT_TRUE(popup.isOpen());
  EXPECT_EQ(popup.txtTitle->text, InGameController::LEVEL_NOT_LOADED);
  EXPECT_EQ(popup.txtDescription->text, why);
  EXPECT_TRUE(popup.okButton->object().activeSelf());
  EXPECT_FALSE(popup.cancelButton->object().activeSelf());
  EXPECT_FALSE(popup.closeButton->object().activeSelf());
  EXPECT_EQ(eng.scenes().GetSceneByBuildIndex(level->sceneIndex), nullptr);
  EXPECT_FALSE(inGame().levelLoaded());
  EXPECT_EQ(Group(GameState::InGame).alpha, 0) << "the HUD has gone";
  EXPECT_FALSE(manager().loadingController->hasShow) << "the overlay has gone";
  Tap(*popup.okButton.get());
  Seconds(0.5f);
  EXPECT_FALSE(popup.isOpen());
  EXPECT_EQ(state(), GameState::LevelMenu);
}

// The balance rolls to its new value in real time (also while the game stands still, as under
// an ad or the pause screen) and ends on it exactly; a second change mid-roll rolls on from
// the number shown, never back.
TEST_F(InGameScreenTest, TheCoinBalanceRollsToItsNewValueInRealTimeAndEndsOnIt) {
  const engine::Text& coins = *hud().txtCoins.get();
  auto shown = [&coins] { return std::stoi(coins.text); };
  hud().SetCoins(10);
  EXPECT_EQ(coins.text, "10");
  eng.clock().SetTimeScale(0);
  hud().SetCoins(1013, true);
  EXPECT_EQ(coins.text, "10") << "the roll starts from the number shown";
  Frames(3);
  const int early = shown();
  EXPECT_GT(early, 10);
  EXPECT_LT(early, 1013) << "a roll, not a jump";
  Frames(3);
  const int later = shown();
  EXPECT_GT(later, early);
  hud().SetCoins(1017, true);
  Frames(1);
  EXPECT_GE(shown(), later) << "a new value rolls on from where the number is";
  Seconds(InGameView::kCoinRollSeconds + 0.1f);
  EXPECT_EQ(coins.text, "1017");
  Seconds(0.5f);
  EXPECT_EQ(coins.text, "1017");
  hud().SetCoins(3);
  EXPECT_EQ(coins.text, "3") << "set without the roll: at once";
}

// A caught coin reaches the counter: the balance is saved at once and the HUD rolls to it.
TEST_F(InGameScreenTest, ACaughtCoinRollsTheHudToTheSavedBalance) {
  PlayLevel("NORMAL", 1);
  const int before = player().playerData()->coins;
  level().CallOnCoinCollected(1);
  level().CallOnCoinCollected(1);
  EXPECT_EQ(player().playerData()->coins, before + 2);
  EXPECT_EQ(hud().coins(), before + 2);
  Seconds(0.5f);
  EXPECT_EQ(hud().txtCoins->text, std::to_string(before + 2));
}

}  // namespace
