// The pause screen over a level in play: the game stands still (no ball moves, no release
// timer runs) while the screen's own fades run in real time; resuming finds everything as it
// was; abandoning leaves neither a level scene nor a ball, under the transition overlay.

#include <gtest/gtest.h>

#include <vector>

#include "data/player_controller.h"
#include "gameplay/ball.h"
#include "screens/main_menu/main_menu_controller.h"
#include "screens/pause/pause_controller.h"
#include "screens/played_level_screen.h"
#include "screens/screen_fixture.h"

namespace {

class PauseScreenTest : public ScreenFixture {
 protected:
  void BeforeStart() override { PlayedLevelScreen::Plug(startOptions.screens); }

  PlayedLevelScreen& game() {
    return *registry().GetContoller<PlayedLevelScreen>(GameState::InGame);
  }
  LevelController& levels() { return *manager().levelController; }
  const LevelPtr& level() { return LevelManager::instance()->currentLevel(); }

  /// From the main menu into the first NORMAL level, played until `seconds` of game time
  /// after its start (the first ball falls 1.5 s after it).
  void PlayFirstLevel(float seconds) {
    Frames(1);
    LevelPtr first = LevelManager::instance()->normalLevelData.at(0).levelList.at(0);
    LevelManager::instance()->SetMode(Mode::NORMAL);
    LevelManager::instance()->SetLevelType(first->type);
    LevelManager::instance()->SetLevel(first);
    manager().mainMenuController->UIType = GameState::InGame;
    registry().Hide(GameState::MainMenu);
    for (int i = 0; i < 120 && !game().started; ++i) Frames(1);
    ASSERT_TRUE(game().started);
    Seconds(0.3f);  // the HUD has faded in and takes touches
    Seconds(seconds);
  }
  /// The pause button, and the pause screen faded in.
  void Pause() {
    Tap(ButtonOf(GameState::InGame, "btnPause"));
    Seconds(0.45f);
    ASSERT_EQ(state(), GameState::Pause);
  }

  std::vector<engine::Vec3> BallPositions() {
    std::vector<engine::Vec3> positions;
    eng.scenes().Visit([&](engine::SceneObject& object) {
      if (!object.activeInHierarchy()) return false;
      if (Ball* ball = object.Get<Ball>()) positions.push_back(ball->transform().position());
      return true;
    });
    return positions;
  }
  bool LevelSceneLoaded() { return eng.scenes().GetSceneByBuildIndex(level()->sceneIndex); }
};

TEST_F(PauseScreenTest, PauseFreezesBallsAndTimersWhileItsOwnFadesRun) {
  PlayFirstLevel(2.0f);
  ASSERT_EQ(levels().ballDropCount(), 1);
  Tap(ButtonOf(GameState::InGame, "btnPause"));
  Seconds(0.25f);
  ASSERT_EQ(state(), GameState::Pause);
  EXPECT_FLOAT_EQ(eng.clock().timeScale(), 0);
  EXPECT_TRUE(levels().fadeTransform->activeSelf()) << "the play field is dimmed";
  EXPECT_LT(Group(GameState::Pause).alpha, 1) << "fading in";
  EXPECT_FALSE(Group(GameState::Pause).blocksRaycasts);

  const std::vector<engine::Vec3> balls = BallPositions();
  ASSERT_FALSE(balls.empty());
  const double gameTime = eng.clock().gameTime();
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(Group(GameState::Pause).alpha, 1) << "the fade-in runs in real time";
  EXPECT_TRUE(Group(GameState::Pause).blocksRaycasts);
  Seconds(4);  // more than two release intervals
  EXPECT_EQ(levels().ballDropCount(), 1) << "no release while paused";
  EXPECT_EQ(eng.clock().gameTime(), gameTime);
  const std::vector<engine::Vec3> still = BallPositions();
  ASSERT_EQ(still.size(), balls.size());
  for (size_t i = 0; i < balls.size(); ++i) {
    EXPECT_EQ(still[i].x, balls[i].x);
    EXPECT_EQ(still[i].y, balls[i].y);
  }
}

// The resume and the close button go back the same way.
class ResumeTest : public PauseScreenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ResumeTest, ResumeKeepsTheSceneTheBallsAndTheCounts) {
  PlayFirstLevel(2.0f);
  Pause();
  const std::vector<engine::Vec3> balls = BallPositions();
  const int released = levels().ballDropCount();
  Tap(ButtonOf(GameState::Pause, GetParam()));
  EXPECT_EQ(Playing("Audio/SFX/Click"), 1);
  EXPECT_FALSE(Group(GameState::Pause).interactable) << "unbound and dead at once";
  Seconds(0.25f);
  ASSERT_EQ(state(), GameState::InGame);
  EXPECT_EQ(manager().previousState(), GameState::Pause);
  EXPECT_FLOAT_EQ(eng.clock().timeScale(), manager().timeScale()) << "the speed setting again";
  EXPECT_FALSE(levels().fadeTransform->activeSelf());
  EXPECT_EQ(game().freshEntries, 1) << "the level is not loaded again";
  EXPECT_TRUE(LevelSceneLoaded());
  EXPECT_EQ(levels().ballDropCount(), released);
  EXPECT_EQ(BallPositions().size(), balls.size());
  EXPECT_FALSE(manager().loadingController->hasShow);
  // And the level goes on from where it stood: the ball falls on, the next one comes.
  Seconds(1.5f);
  EXPECT_EQ(levels().ballDropCount(), released + 1);
  std::vector<engine::Vec3> now = BallPositions();
  ASSERT_FALSE(now.empty());
  EXPECT_LT(now.front().y, balls.front().y);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ResumeTest, ::testing::Values("btnResume", "btnClose"));

struct AbandonCase {
  const char* button;
  GameState next;
};

class AbandonTest : public PauseScreenTest, public ::testing::WithParamInterface<AbandonCase> {};

TEST_P(AbandonTest, AbandoningLeavesNoLevelSceneAndNoBall) {
  PlayFirstLevel(3.2f);
  Pause();
  ASSERT_FALSE(BallPositions().empty());
  const int caught = manager().playerController->ballCollected();
  Tap(ButtonOf(GameState::Pause, GetParam().button));
  EXPECT_TRUE(manager().loadingController->hasShow) << "the overlay grows first";
  EXPECT_EQ(state(), GameState::Pause);
  Seconds(0.4f);  // covered (0.35 s): the pause screen leaves, the level is reset at once
  EXPECT_TRUE(BallPositions().empty());
  EXPECT_FLOAT_EQ(eng.clock().timeScale(), 0) << "frozen until the next screen is entered";
  Seconds(1.0f);
  EXPECT_EQ(state(), GetParam().next);
  EXPECT_EQ(manager().previousState(), GameState::Pause);
  EXPECT_FALSE(LevelSceneLoaded());
  EXPECT_EQ(LoadedSceneManager::instance()->loadedLevelBuildIndex, 0);
  EXPECT_EQ(eng.scenes().activeScene()->buildIndex(), 0);
  EXPECT_TRUE(BallPositions().empty());
  EXPECT_EQ(eng.scenes().FindObject("BallHoleParent"), nullptr);
  EXPECT_FLOAT_EQ(eng.clock().timeScale(), 1);
  EXPECT_FALSE(manager().loadingController->hasShow) << "the next screen took the overlay away";
  EXPECT_EQ(manager().playerController->ballCollected(), caught) << "counters stay as they were";
  EXPECT_EQ(game().entries, 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, AbandonTest,
                         ::testing::Values(AbandonCase{"btnMainMenu", GameState::MainMenu},
                                           AbandonCase{"btnLevel", GameState::LevelMenu}));

TEST_F(PauseScreenTest, ASecondTapDuringTheHandOverDoesNothing) {
  PlayFirstLevel(2.0f);
  Pause();
  engine::Button& resume = ButtonOf(GameState::Pause, "btnResume");
  engine::Button& home = ButtonOf(GameState::Pause, "btnMainMenu");
  Tap(resume);
  home.onClick.Raise();  // even a click that got through finds no handler
  Tap(home);
  Seconds(1.5f);
  EXPECT_EQ(state(), GameState::InGame);
  EXPECT_TRUE(LevelSceneLoaded());
  EXPECT_FALSE(manager().loadingController->hasShow);
}

TEST_F(PauseScreenTest, ASecondAbandonWhileTheOverlayGrowsLeavesOnce) {
  PlayFirstLevel(2.0f);
  Pause();
  ButtonOf(GameState::Pause, "btnMainMenu").onClick.Raise();
  ButtonOf(GameState::Pause, "btnLevel").onClick.Raise();
  ButtonOf(GameState::Pause, "btnResume").onClick.Raise();
  Seconds(1.5f);
  EXPECT_EQ(state(), GameState::MainMenu);
  EXPECT_EQ(manager().previousState(), GameState::Pause);
  EXPECT_FALSE(LevelSceneLoaded());
  EXPECT_EQ(game().entries, 1);
}

TEST_F(PauseScreenTest, TheGameManagerHoldsThePauseScreen) {
  EXPECT_EQ(manager().pauseController, registry().GetContoller<PauseController>(GameState::Pause));
  EXPECT_NE(manager().pauseController, nullptr);
}

}  // namespace
