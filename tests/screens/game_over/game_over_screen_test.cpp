// The game-over card entered straight after a run: the stars revealed one by one with their
// sound, the best stars kept, the next level and its band, and the last level of a mode.

#include <gtest/gtest.h>

#include <string>

#include "core/game_constants.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "screens/game_over/game_over_controller.h"
#include "screens/game_over/game_over_view.h"
#include "screens/play_screen_fixture.h"

namespace {

class GameOverScreenTest : public PlayScreenFixture {
 protected:
  /// The run of `level` (NORMAL mode, its band current) ended at `percentage`: the card opens.
  void EnterWith(int levelId, float percentage) {
    Frames(1);
    LevelManager& levels = *LevelManager::instance();
    LevelPtr level = levels.GetLevel(Mode::NORMAL, levelId);
    ASSERT_NE(level, nullptr);
    levels.SetMode(Mode::NORMAL);
    levels.SetLevelType(level->type);
    levels.SetLevel(level);
    player().ResetLocalPlayerData();
    player().SetLevelPercentage(percentage);
    registry().Show(GameState::GameOver);
    ASSERT_EQ(state(), GameState::GameOver);
  }
  GameOverView& card() { return *manager().gameOverController->gameOverView.get(); }
  /// How many star images are yellow now.
  int LitStars() {
    int lit = 0;
    for (const auto& star : card().imgStars) lit += star->color == GameConstants::COLOR_YELLOW;
    return lit;
  }
};

TEST_F(GameOverScreenTest, TheEarnedStarsLightUpOneByOneWithTheirSound) {
  struct Case {
    float percentage;
    int stars;
  };
  for (Case c : {Case{100, 3}, Case{65, 1}}) {
    EnterWith(1, c.percentage);
    ASSERT_EQ(card().imgStars.size(), 3u);
    Seconds(0.45f);
    EXPECT_EQ(LitStars(), 0) << c.percentage;
    for (int i = 1; i <= 3; ++i) {
      Seconds(0.1f);  // just past the i-th half second: its sound has started
      if (i <= c.stars) {
        EXPECT_GT(Playing("Audio/SFX/Stars"), 0) << c.percentage << " star " << i;
      }
      Seconds(0.4f);  // its colour has turned
      EXPECT_EQ(LitStars(), std::min(i, c.stars)) << c.percentage << " after star " << i;
    }
    Tap(ButtonOf(GameState::GameOver, "btnMainMenu"));
    Seconds(0.5f);
  }
}

TEST_F(GameOverScreenTest, LeavingBeforeTheLastStarStopsTheRevealWithEveryStarGrey) {
  EnterWith(1, 100);
  Seconds(1.4f);  // two stars lit, the third due at 1.5 s
  ASSERT_EQ(LitStars(), 2);
  Tap(ButtonOf(GameState::GameOver, "btnMainMenu"));
  EXPECT_EQ(LitStars(), 0);
  Seconds(1.5f);
  EXPECT_EQ(LitStars(), 0) << "the reveal does not go on";
  EXPECT_EQ(state(), GameState::MainMenu);
}

TEST_F(GameOverScreenTest, AWeakerWinKeepsTheBestStarsAndStillUnlocksTheNextLevel) {
  LevelPtr played = LevelManager::instance()->GetLevel(Mode::NORMAL, 1);
  played->levelData.stars = 3;
  EnterWith(1, 65);
  EXPECT_EQ(played->levelData.stars, 3);
  EXPECT_FALSE(LevelManager::instance()->GetLevel(Mode::NORMAL, 2)->levelData.locked);
}

TEST_F(GameOverScreenTest, TheNextLevelButtonMakesTheNextLevelAndItsBandCurrent) {
  LevelManager& levels = *LevelManager::instance();
  LevelPtr lastEasy = levels.normalLevelData.at(0).levelList.back();
  LevelPtr firstNormal = levels.normalLevelData.at(1).levelList.front();
  EnterWith(lastEasy->id, 100);
  Seconds(0.3f);
  ButtonOf(GameState::GameOver, "btnNextLevel").onClick.Raise();
  EXPECT_EQ(levels.currentLevel(), firstNormal);
  EXPECT_EQ(levels.currentLevelType(), LevelType::NORMAL) << "pass mark, music and stars follow";
}

TEST_F(GameOverScreenTest, AfterTheLastLevelOfAModeThereIsNoNextLevelButton) {
  LevelManager& levels = *LevelManager::instance();
  LevelPtr last = levels.normalLevelData.back().levelList.back();
  ASSERT_EQ(levels.GetLevel(Mode::NORMAL, last->id + 1), nullptr);
  EnterWith(last->id, 100);
  EXPECT_EQ(manager().gameOverController->nextLevel, nullptr);
  EXPECT_FALSE(ButtonOf(GameState::GameOver, "btnNextLevel").object().activeSelf());
  EXPECT_TRUE(ButtonOf(GameState::GameOver, "btnRestart").object().activeSelf());
  EXPECT_EQ(last->levelData.stars, 3) << "the level played is still kept";
}

}  // namespace
