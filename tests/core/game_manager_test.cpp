#include "core/game_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio/audio_manager.h"
#include "core/game_constants.h"
#include "core/pool_manager.h"
#include "core/utils.h"
#include "data/player_controller.h"
#include "data/player_data.h"
#include "data/store_controller.h"
#include "engine/core/scene_object.h"
#include "engine/io/record_file.h"
#include "game_fixture.h"
#include "gameplay/input_controller.h"
#include "gameplay/level_controller.h"

namespace {

class GameManagerTest : public GameFixture {
 protected:
  GameManager& manager() { return *GameManager::instance(); }
  float scale() { return eng.clock().timeScale(); }
  GameSettingsData SavedSettings() {
    GameSettingsData saved;
    // An index of -1 is set before loading, so a value the load does not fill in cannot pass for a
    // real speed index.
    saved.indexScale = -1;
    Common::Utils::Load(GameManager::GAME_SETTINGS, GameConstants::DATA_DIRECTORY(), saved);
    return saved;
  }
};

TEST(GameSpeedTest, MapsEachIndexToItsSpeed) {
  struct Case {
    int index;
    float speed;
  };
  // Indices 0 to 3 climb from 1.0 in steps of 0.2. The tested indices outside that range, 7 and
  // -1, both give the top speed of 1.6.
  for (Case c : {Case{0, 1.0f}, {1, 1.2f}, {2, 1.4f}, {3, 1.6f}, {7, 1.6f}, {-1, 1.6f}})
    EXPECT_FLOAT_EQ(GameManager::GameSpeed(c.index), c.speed) << "index " << c.index;
}

TEST_F(GameManagerTest, FirstStartPlaysAtNormalSpeedAndSavedSpeedAppliesAtNextEntry) {
  manager().SetGameState(GameState::InGame);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  manager().SetTimeScale(3);
  EXPECT_FLOAT_EQ(scale(), 1.0f) << "the speed waits for the next InGame entry";
  EXPECT_EQ(SavedSettings().indexScale, 3);
  manager().SetGameState(GameState::Pause);
  // Leaving InGame and entering it again is what applies index 3, giving 1.6.
  manager().SetGameState(GameState::InGame);
  EXPECT_FLOAT_EQ(scale(), 1.6f);
}

TEST_F(GameManagerTest, SpeedIndexSevenFromTheFileGivesTopSpeed) {
  manager().gameSettingsData.indexScale = 7;
  manager().SaveGameSettings();
  manager().LoadGameSettings();
  // The 7 is kept as it is and not cut down to 3. It becomes a valid speed only when GameSpeed
  // maps it.
  EXPECT_EQ(manager().gameSettingsData.indexScale, 7);
  manager().SetGameState(GameState::InGame);
  EXPECT_FLOAT_EQ(scale(), 1.6f);
}

TEST_F(GameManagerTest, SettingsFromThePauseKeepTheGameFrozen) {
  manager().SetTimeScale(1);
  manager().SetGameState(GameState::InGame);
  manager().SetGameState(GameState::Pause);
  manager().SetGameState(GameState::Settings);
  // Settings is reached from Pause here, so keeping the scale means keeping 0. If Settings reset
  // it, the game would run on behind the screen.
  EXPECT_FLOAT_EQ(scale(), 0.0f);
  manager().SetGameState(GameState::Pause);
  manager().SetGameState(GameState::InGame);
  EXPECT_FLOAT_EQ(scale(), 1.2f);
}

TEST_F(GameManagerTest, ScreensThatKeepTheScaleLeaveItAsFound) {
  for (GameState keeper :
       {GameState::Store, GameState::Tutorial, GameState::Settings, GameState::BuyCoin}) {
    manager().SetGameState(GameState::InGame);
    // None of the speeds is 0.5, so a state that sets the scale itself cannot be mistaken for one
    // that leaves it alone.
    eng.clock().SetTimeScale(0.5f);
    manager().SetGameState(keeper);
    EXPECT_FLOAT_EQ(scale(), 0.5f) << GameStateName(keeper);
  }
  for (GameState resetter : {GameState::MainMenu, GameState::GameOver, GameState::LevelMenu}) {
    eng.clock().SetTimeScale(0.5f);
    manager().SetGameState(resetter);
    EXPECT_FLOAT_EQ(scale(), 1.0f) << GameStateName(resetter);
  }
}

TEST_F(GameManagerTest, SwitchingToTheCurrentStateRecordsItAsPrevious) {
  manager().SetGameState(GameState::LevelMenu);
  manager().SetGameState(GameState::LevelMenu);
  // A repeated state is not skipped: the second call moves LevelMenu into previousState, and the
  // state before it is lost.
  EXPECT_EQ(manager().previousState(), GameState::LevelMenu);
  EXPECT_EQ(manager().currentState(), GameState::LevelMenu);
}

TEST_F(GameManagerTest, DimmerIsInactiveExactlyWhilePlaying) {
  engine::SceneObject* dimmer = manager().levelController->fadeTransform.get();
  ASSERT_NE(dimmer, nullptr);
  for (int s = 0; s <= static_cast<int>(GameState::BuyCoin); ++s) {
    auto state = static_cast<GameState>(s);
    manager().SetGameState(state);
    EXPECT_EQ(dimmer->activeSelf(), state != GameState::InGame) << GameStateName(state);
  }
}

TEST_F(GameManagerTest, StateSwitchesGoOnWhenTheLevelControllerAndItsDimmerAreGone) {
  engine::SceneObject* dimmer = manager().levelController->fadeTransform.get();
  ASSERT_NE(dimmer, nullptr);
  dimmer->Destroy();
  Frames(1);
  EXPECT_FALSE(manager().levelController->fadeTransform);
  manager().SetGameState(GameState::InGame);  // the dimmer is not touched
  manager().levelController->object().Destroy();
  Frames(1);
  EXPECT_FALSE(manager().levelController);
  manager().SetGameState(GameState::MainMenu);
  EXPECT_EQ(manager().currentState(), GameState::MainMenu);
}

TEST_F(GameManagerTest, StartUpFindsControllersAndTakesTheCoinChanceOfTheBallInUse) {
  ASSERT_NE(manager().playerController, nullptr);
  ASSERT_NE(manager().storeController, nullptr);
  ASSERT_NE(manager().probabilitiesController, nullptr);
  ASSERT_NE(manager().cameracController, nullptr);
  ASSERT_NE(manager().levelController, nullptr);
  EXPECT_EQ(manager().inputController, engine::Scenes().FindFirst<InputController>());
  EXPECT_NE(manager().inputController, nullptr);
  EXPECT_EQ(manager().poolManager, PoolManager::instance()) << "linked by the scene";
  // The ball's value in the store doubles as the level's coin chance, and start-up has to copy it
  // over before a level begins.
  EXPECT_FLOAT_EQ(manager().levelController->coinProbability(),
                  manager().storeController->currentBall()->value);
  engine::Rect r = manager().screenWorldSpaceBounds();
  EXPECT_NEAR(r.height, 10, 1e-4);
  // The view is 10 units high, and a 1080 by 1920 portrait screen makes it 10 * 1080 / 1920 =
  // 5.625 units wide.
  EXPECT_NEAR(r.width, 10.0f * 1080 / 1920, 1e-4);
}

TEST_F(GameManagerTest, ConnectivityStaysTrueUntilTheCheckAnswersThenTakesItsAnswer) {
  EXPECT_TRUE(manager().IsConnectedToInternet());
  // The fixture's reachability address is a closed port: the check fails within its limit.
  for (int i = 0; i < 600 && manager().IsConnectedToInternet(); ++i) {
    Frames(1);
    // The check answers in real time, not in frames, so the loop sleeps between them. 600 rounds
    // of 5 ms give it at least 3 seconds, and the second test skips the sleep once the answer is
    // in.
    if (manager().IsConnectedToInternet())
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(manager().IsConnectedToInternet());
}

// A second start: the settings and the profile of an earlier run are on disk.
class GameManagerSecondStartTest : public GameManagerTest {
 protected:
  void BeforeStart() override {
    settings.isSFXOn = false;
    settings.isBGMOn = true;
    settings.indexScale = 2;
    settings.showNormalModeTutorial = false;
    // The folder has to exist before the two records can be written into it.
    std::filesystem::create_directories(SaveFile(""));
    ASSERT_TRUE(engine::RecordFile::Write(SaveFile("GameSettings.dat"), settings));
    // The profile's own audio flags say the opposite of the settings.
    PlayerData profile{70, false, true, true, "Player4321"};
    ASSERT_TRUE(engine::RecordFile::Write(SaveFile("PlayerData.dat"), profile));
  }
  // Kept as a member so that the test can compare what the manager loaded with what was written.
  GameSettingsData settings;
};

TEST_F(GameManagerSecondStartTest, SettingsAreReadBackAndTheirAudioSwitchesWinOverTheProfiles) {
  EXPECT_EQ(manager().gameSettingsData, settings);
  ASSERT_NE(manager().playerController->playerData(), nullptr);
  // The 70 coins show that the profile itself was read, so the audio switches below differ from it
  // because the settings override them.
  EXPECT_EQ(manager().playerController->playerData()->coins, 70);
  EXPECT_TRUE(AudioManager::Instance().isBGMOn());
  EXPECT_FALSE(AudioManager::Instance().isSFXOn());
  manager().SetGameState(GameState::InGame);
  // The saved index 2 maps to 1.4, and it too takes effect on entering InGame.
  EXPECT_FLOAT_EQ(scale(), 1.4f);
}

}  // namespace
