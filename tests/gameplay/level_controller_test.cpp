/*
 * Plays small levels through the real level controller and checks its ball supply, its finish
 * wait, taps, the reset and a scene that fails to load. Apart from the failing scene and the
 * default values, the tests begin with Play(), which starts a session and attaches a new event
 * log; they then advance frames and compare the log, the controller's flags and the balls active
 * in the scene. Frames count 60 to the second, so a loop's limit is 60 times its seconds. A test
 * that plays several levels ends each session and runs a few frames before the next Play().
 */
#include "gameplay/level_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/level_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/field_backdrop.h"
#include "gameplay/level_fixture.h"

namespace {

using engine::Vec3;
using Events = std::vector<std::string>;

class LevelControllerTest : public LevelFixture {
 protected:
  // Compares the whole text, so "collected +1" and "collected -1" are counted apart.
  int Count(const std::string& event) {
    return static_cast<int>(std::count(log->events.begin(), log->events.end(), event));
  }
  int ActiveBalls() {
    int n = 0;
    engine::Scenes().Visit([&](engine::SceneObject& o) {
      // An inactive object is turned away before its Ball is looked up, so balls that are switched
      // off in the pool do not count.
      if (!o.activeInHierarchy()) return false;
      if (o.Get<Ball>()) ++n;
      return true;
    });
    return n;
  }
};

TEST_F(LevelControllerTest, TenBallsOnASecondTimerDropAboutASecondApartThenTheSupplyEnds) {
  controller().ballDropTime = 1.0f;
  Play(Mode::NORMAL, 10);
  const double start = eng.clock().gameTime();
  // Stops on the very frame of the tenth drop, or after 720 frames, so the flags below are read
  // before the controller has noticed that its supply is used up.
  for (int i = 0; i < 60 * 12 && log->dropTimes.size() < 10; ++i) Frames(1);
  ASSERT_EQ(log->dropTimes.size(), 10u);
  EXPECT_TRUE(controller().startDrop()) << "the supply check runs on the frame after the tenth";
  EXPECT_FALSE(controller().finishWaitRunning());
  Frames(1);
  EXPECT_TRUE(controller().finishWaitRunning());
  EXPECT_FALSE(controller().startDrop());
  // A release can only fall on a frame, hence a tolerance of one and a half frames, 0.025 s.
  EXPECT_NEAR(log->dropTimes[0] - start, 1.0, 1.5 / 60);
  for (size_t i = 1; i < log->dropTimes.size(); ++i)
    EXPECT_NEAR(log->dropTimes[i] - log->dropTimes[i - 1], 1.0, 1.5 / 60) << "drop " << i;
  RunSeconds(3);
  EXPECT_EQ(Count("dropped 1"), 10) << "the supply stays used up";
}

TEST_F(LevelControllerTest, CoinChanceZeroNeverAndAboveAHundredAlwaysGivesCoins) {
  controller().ballDropTime = 0.1f;
  Play(Mode::NORMAL, 3);
  // Must follow Play(), which sets the chance to 0. At 0.1 s a release, 1.2 s has room for about
  // twelve, far more than the level's three balls, so a coin ball that used up the supply would
  // show.
  controller().SetCoinProbability(101);
  RunSeconds(1.2f);
  EXPECT_EQ(Count("dropped 1"), 0) << "coin balls never use up a ball";
  EXPECT_TRUE(controller().startDrop());
  controller().SetCoinProbability(0);
  RunSeconds(1);
  EXPECT_EQ(Count("dropped 1"), 3);
}

// After a continue the counters already sum to the level's total; the finish still waits
// until every extra ball is caught or gone below the screen, whether they fall into the bucket
// or beside it, few or many.
TEST_F(LevelControllerTest, ContinuingALostLevelFinishesOnlyOnceEveryExtraBallHasSettled) {
  struct Case {
    int addBalls;
    float dropX;  // 0: straight into the bucket; 2.3: beside it
  };
  for (Case c : {Case{1, 2.3f}, Case{4, 2.3f}, Case{6, 2.3f}, Case{10, 2.3f}, Case{4, 0}}) {
    SCOPED_TRACE(testing::Message() << c.addBalls << " extra balls dropped at x " << c.dropX);
    controller().ballDropTime = 0.1f;
    LevelLayout layout;
    layout.drops = {{c.dropX, 4, 0}};
    Play(Mode::NORMAL, 10, layout);
    for (int i = 0; i < 60 * 10 && log->finished == 0; ++i) Frames(1);
    ASSERT_EQ(log->finished, 1);
    player().SetBallCollected(4);
    player().SetBallMissed(6);
    // Clears only the texts. log->finished stays at 1, so the finish after the continue is the one
    // that makes it 2.
    log->events.clear();
    controller().ContinueLevel(c.addBalls);
    // A catch that is taken back raises "collected -1". A ball caught, lost again and then missed
    // gives 1 + 1 - 1 = 1, so it settles once.
    auto settled = [&] {
      return Count("missed 1") + Count("collected +1") - Count("collected -1");
    };
    for (int i = 0; i < 60 * 10 && log->finished == 1; ++i) {
      Frames(1);
      // Checked on the frame of the finish itself; after further frames, balls that settled late
      // would make an early finish look right.
      if (log->finished == 2) {
        EXPECT_EQ(Count("dropped 1"), c.addBalls);
        EXPECT_EQ(settled(), c.addBalls) << "every extra ball is caught or missed by the finish";
      }
    }
    EXPECT_EQ(log->finished, 2);
    RunSeconds(2);
    EXPECT_EQ(Count("dropped 1"), c.addBalls);
    EXPECT_EQ(log->finished, 2) << "announced once";
    session->End();
    Frames(3);
  }
}

TEST_F(LevelControllerTest, TapsReleaseAboveTheRestrictedAreaOnlyAndNeverOnAButton) {
  Play(Mode::REVERSE, 5);  // restricted area from y = -1 down
  engine::SceneObject& ui = *engine::Scenes().FindObject("UI");
  engine::SceneObject& buttonObject = engine::Scenes().CreateObject("TestButton", &ui);
  auto& rect = buttonObject.Add<engine::RectTransform>();
  rect.Set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 300});
  buttonObject.Add<engine::Image>();
  buttonObject.Add<engine::Button>();
  Frames(1);
  const engine::Vec2 onButton = rect.GetScreenCenter();

  struct Case {
    const char* name;
    engine::Vec2 pixel;
    bool releases;
  };
  // The tap that releases comes last, so the only ball in play afterwards is the one from x 0.5.
  const Case cases[] = {{"on the restricted area", ScreenOf({0.5f, -2.5f, 0}), false},
                        {"on a button", onButton, false},
                        {"above the area", ScreenOf({0.5f, 2.0f, 0}), true}};
  for (const Case& c : cases) {
    const int before = Count("dropped 1");
    Tap(c.pixel);
    EXPECT_EQ(Count("dropped 1") - before, c.releases ? 1 : 0) << c.name;
  }
  ASSERT_EQ(Count("dropped 1"), 1);
  Ball* released = nullptr;
  engine::Scenes().Visit([&](engine::SceneObject& o) {
    if (Ball* b = o.Get<Ball>(); b && o.activeInHierarchy()) released = b;
    return true;
  });
  ASSERT_NE(released, nullptr);
  // Height is not compared, because the ball is already falling during the two frames of the tap.
  EXPECT_NEAR(released->transform().position().x, 0.5f, 0.05f);
  EXPECT_NEAR(released->transform().position().z, 0, 1e-6f);
}

TEST_F(LevelControllerTest, TheDashedLineSitsByBandAndStaysHidden) {
  Play(Mode::REVERSE, 1);
  struct Case {
    LevelType type;
    float depth;
  };
  for (Case c :
       {Case{LevelType::EASY, 0.75f}, {LevelType::NORMAL, 0.6f}, {LevelType::HARD, 0.5f}}) {
    LevelManager::instance()->SetLevelType(c.type);
    controller().InitializeReverseLevel();
    engine::SceneObject* dash = controller().dashTransform.get();
    ASSERT_NE(dash, nullptr);
    const engine::Rect r = screen();
    // With a screen 10 units high whose top is at y 5, EASY gives 5 - 7.5 = -2.5, NORMAL 5 - 6 =
    // -1 and HARD 5 - 5 = 0.
    EXPECT_NEAR(dash->transform().position().y, r.yMax() - r.height * c.depth, 1e-4f)
        << LevelTypeName(c.type);
    EXPECT_FALSE(dash->activeSelf());
  }
}

TEST_F(LevelControllerTest, ResettingReturnsEveryBallAndStopsARunningFinishWait) {
  Play(Mode::NORMAL, 3);
  RunSeconds(8);  // the three balls are released, caught and the level announced
  ASSERT_EQ(log->finished, 1) << ::testing::PrintToString(log->events);
  ASSERT_GT(ActiveBalls(), 0);
  player().ResetLocalPlayerData();
  controller().CheckFinishedLevel();
  ASSERT_TRUE(controller().finishWaitRunning());
  controller().ResetLevel();
  EXPECT_FALSE(controller().finishWaitRunning());
  EXPECT_EQ(ActiveBalls(), 0) << "even the balls resting in the bucket";
  EXPECT_TRUE(controller().spawnedBallList.empty());
  // Equals the level's three balls, the sum that would let a wait still running announce a finish.
  player().SetBallMissed(3);  // what a later level would count
  Frames(5);
  EXPECT_EQ(log->finished, 1) << "the old wait must not end a later level";
}

// A level scene that cannot be built leaves nothing of the level behind and puts the game back
// on the screen it was started from, instead of in play with no level.
TEST_F(LevelControllerTest, ALevelWhoseSceneFailsToLoadSendsTheGameBack) {
  GameManager& game = *GameManager::instance();
  game.SetGameState(GameState::LevelMenu);
  eng.scenes().RegisterScene(kSceneIndex, "BrokenLevel", [](engine::Scene&) { return false; });
  // Play() cannot be used here, as it asserts that the session gets started.
  level = std::make_shared<Level>();
  level->id = 1;
  level->sceneIndex = kSceneIndex;
  level->mode = Mode::NORMAL;
  level->totalBalls = 5;
  engine::Expected<content::LevelSession*> started = content::LevelSession::Start(level);
  // Start() succeeds even for this scene; the failure shows in failed() once frames have run.
  ASSERT_TRUE(started.ok()) << started.message();
  EXPECT_EQ(game.currentState(), GameState::InGame);
  content::LevelSession* broken = *started;
  for (int i = 0; i < 10 && !broken->failed(); ++i) Frames(1);
  ASSERT_TRUE(broken->failed());
  EXPECT_EQ(game.currentState(), GameState::LevelMenu);
  EXPECT_EQ(eng.scenes().GetSceneByBuildIndex(kSceneIndex), nullptr);
  Frames(120);
  EXPECT_EQ(ActiveBalls(), 0) << "no ball falls into a level that is not there";
}

}  // namespace

namespace {

TEST(LevelControllerDefaultsTest, ANewControllerHasATenPercentCoinChanceAndNoDrops) {
  engine::Engine eng;
  LevelController& c = eng.scenes().CreateObject("LevelController").Add<LevelController>();
  EXPECT_FLOAT_EQ(c.coinProbability(), 10);
  EXPECT_FALSE(c.startDrop());
  EXPECT_EQ(c.ballDropCount(), 0);
}

}  // namespace

namespace {

// Where balls come from shows: a marker from the "BallHole" pool at each drop point of a NORMAL
// level (none in REVERSE, where taps release the balls), given back by the level's reset; and
// the field's backdrop is there in both modes.
TEST_F(LevelControllerTest, EachDropPointShowsAnEntryMarkerAndTheFieldHasItsBackdrop) {
  auto markers = [] {
    std::vector<engine::Vec3> at;
    // An entry without an object is skipped, and a marker that is switched off counts as given
    // back.
    for (auto& weak : *PoolManager::instance()->GetObjectPool(GameConstants::OBJ_BALL_HOLE))
      if (weak && weak->activeSelf()) at.push_back(weak->transform().position());
    return at;
  };
  auto HasBackdrop = [] {
    const engine::SceneObject* backdrop = engine::Scenes().FindObject("FieldBackdrop");
    return backdrop && backdrop->activeInHierarchy() && backdrop->Get<gameplay::FieldBackdrop>();
  };
  LevelLayout layout;
  layout.drops = {{-1.5f, 2.9f, 0}, {0, 2.9f, 0}, {1.5f, 2.9f, 0}};
  Play(Mode::NORMAL, 3, layout);
  const std::vector<engine::Vec3> shown = markers();
  // Has to stop the test on a mismatch, since the loop below uses one index for both lists.
  ASSERT_EQ(shown.size(), layout.drops.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_NEAR(shown[i].x, layout.drops[i].x, 1e-5f);
    EXPECT_NEAR(shown[i].y, layout.drops[i].y, 1e-5f);
  }
  EXPECT_TRUE(HasBackdrop());
  controller().ResetLevel();
  EXPECT_TRUE(markers().empty()) << "the reset gives the markers back";
  session->End();
  Frames(5);
  // The same three drop points are laid out again, so finding no marker is due to the mode and not
  // to an empty layout.
  Play(Mode::REVERSE, 3, layout);
  EXPECT_TRUE(markers().empty()) << "no drop point in REVERSE";
  EXPECT_TRUE(HasBackdrop());
}

}  // namespace
