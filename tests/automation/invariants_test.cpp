// The rules the monkey checks every frame, each shown holding in play and broken by the fault
// it is there to catch: a ball that floats where it can never end its level, a caught coin
// left uncounted, and two screens taking touches at once.

#include "automation/invariants.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "engine/automation/automation.h"
#include "engine/physics/physics_body.h"
#include "engine/ui/ui_system.h"
#include "gameplay/level_fixture.h"
#include "screens/framework/basic_view.h"
#include "screens/framework/ui_manager.h"

namespace {

class InvariantsTest : public LevelFixture {
 protected:
  engine::Status Check() { return eng.automation().RunCommand("invariants", {}); }
  /// Runs `frames` frames checking after each; the frame (from 1) of the first failure.
  std::optional<int> FirstBrokenFrame(int frames, std::string* message = nullptr) {
    for (int i = 1; i <= frames; ++i) {
      Frames(1);
      if (engine::Status s = Check(); !s) {
        if (message) *message = s.message();
        return i;
      }
    }
    return std::nullopt;
  }
};

// A normal ball that keeps still outside the bucket for 10 s of running game time can never
// end its level; a caught ball, and a floating one while the game is paused, may keep still.
struct StillCase {
  const char* name;
  bool caught;
  float timeScale;
  bool breaks;
};

class StillBallTest : public InvariantsTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(StillBallTest, ANormalBallKeepingStillOutsideTheBucketForTenSecondsBreaksTheRule) {
  const StillCase c = GetParam();
  Play(Mode::NORMAL, 5);
  controller().SetStartDrop(false);
  Ball& ball = TakeBall({1.5f, 2, 0});
  ball.object().Get<engine::PhysicsBody>()->SetGravityScale(0);  // a draw-in never ended
  ball.wasCapHit = c.caught;
  ASSERT_TRUE(Check()) << Check().message();
  eng.clock().SetTimeScale(c.timeScale);
  std::string message;
  std::optional<int> broken = FirstBrokenFrame(60 * 11, &message);
  eng.clock().SetTimeScale(1);
  if (c.breaks) {
    ASSERT_TRUE(broken.has_value());
    EXPECT_GE(*broken, 60 * 10 - 1);
    EXPECT_LE(*broken, 60 * 10 + 1);
    EXPECT_NE(message.find("invariant 'no ball outside the bucket keeps still' broken"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("(1.50, 2.00)"), std::string::npos) << "where it floats: " << message;
  } else {
    EXPECT_FALSE(broken.has_value()) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Balls, StillBallTest,
                         ::testing::Values(StillCase{"floating in play", false, 1, true},
                                           StillCase{"caught", true, 1, false},
                                           StillCase{"floating while paused", false, 0, false}),
                         [](const ::testing::TestParamInfo<StillCase>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// A coin that reaches the cup is counted after its rest and flight; one whose catch is not
// registered (its copy still listed from an earlier catch) lies in the bucket and breaks the
// rule 3 s after its catch.
TEST_F(InvariantsTest, ACaughtCoinLeftUncountedForThreeSecondsBreaksTheRule) {
  for (bool listedAlready : {false, true}) {
    SCOPED_TRACE(listedAlready ? "listed already" : "fresh catch");
    Play(Mode::NORMAL, 5);
    controller().SetStartDrop(false);
    Ball& coin = TakeBall({0, -3.6f, 0}, GameConstants::OBJ_COIN);
    if (listedAlready) controller().AddCollectedBalls(&coin);
    int caughtAt = 0;
    for (int i = 1; i <= 120 && !caughtAt; ++i) {
      Frames(1);
      ASSERT_TRUE(Check()) << Check().message();
      if (coin.wasCapHit) caughtAt = i;
    }
    ASSERT_GT(caughtAt, 0) << "the coin never reached the cup";
    std::string message;
    std::optional<int> broken = FirstBrokenFrame(60 * 4, &message);
    if (listedAlready) {
      ASSERT_TRUE(broken.has_value());
      EXPECT_GE(*broken, 60 * 3 - 1);
      EXPECT_LE(*broken, 60 * 3 + 2);
      EXPECT_NE(message.find("invariant 'every caught coin counted' broken"), std::string::npos)
          << message;
    } else {
      EXPECT_FALSE(broken.has_value()) << message;
      EXPECT_EQ(player().coinsCollected(), 1);
    }
    session->End();
    Frames(3);
  }
}

// The main menu alone holds; the HUD shown over it without the menu leaving (the pause button
// left live over another screen) gives two screens whose controls a tap reaches, and the rule
// names both.
TEST_F(InvariantsTest, TwoScreensWithLiveControlsBreakTheRule) {
  Frames(60);
  ASSERT_TRUE(Check()) << Check().message();
  UIManager* screens = UIManager::instance();
  ASSERT_NE(screens, nullptr);
  engine::SceneObject* hud = screens->uiDictionary.at(GameState::InGame).get();
  ASSERT_NE(hud, nullptr);
  hud->SetActive(true);
  hud->Get<BasicView>()->Show(nullptr);
  std::string message;
  std::optional<int> broken = FirstBrokenFrame(30, &message);
  ASSERT_TRUE(broken.has_value());
  EXPECT_NE(message.find("invariant 'at most one screen's controls live' broken"),
            std::string::npos)
      << message;
  EXPECT_NE(message.find(hud->name() + " (btnPause)"), std::string::npos) << message;
  EXPECT_NE(message.find(screens->uiDictionary.at(GameState::MainMenu)->name()), std::string::npos)
      << message;
}

}  // namespace
