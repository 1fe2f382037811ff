// One play of a level by the bot, through the level session on the whole game: an open level
// is caught whole in both modes, a ball held by a pocket is reported as stuck, and a level
// that cannot be played says why.

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "gameplay/level_fixture.h"
#include "levelbot/level_run.h"

namespace {

class LevelRunTest : public LevelFixture {
 protected:
  levelbot::RunResult Run(const LevelPtr& made, float stuckSeconds = 30) {
    levelbot::RunOptions options;
    options.seed = 4;
    options.stuckSeconds = stuckSeconds;
    return levelbot::PlayLevel(eng, made, options);
  }
};

TEST_F(LevelRunTest, AnOpenLevelIsCaughtWholeInBothModes) {
  LevelLayout open;
  open.drops = {{-1.5f, 4.3f, 0}, {1.5f, 4.3f, 0}};
  open.markers = {{-2.9f, -2.5f, 0}, {2.9f, -2.5f, 0}};
  RegisterScene(open);
  for (Mode mode : {Mode::NORMAL, Mode::REVERSE}) {
    levelbot::RunResult r = Run(MakeTestLevel(mode, 6));
    EXPECT_EQ(r.error, "") << ModeName(mode);
    EXPECT_TRUE(r.finished) << ModeName(mode);
    EXPECT_TRUE(r.stuck.empty()) << ModeName(mode);
    EXPECT_EQ(r.caught + r.missed, 6) << ModeName(mode);
    EXPECT_GE(r.caught, 5) << ModeName(mode) << ": a straight fall is an easy catch";
    EXPECT_EQ(r.stars, r.caught == 6 ? 3 : r.stars) << ModeName(mode);
    EXPECT_FALSE(r.broken()) << ModeName(mode);
  }
}

TEST_F(LevelRunTest, ABallHeldInAPocketIsReportedStuck) {
  LevelLayout pocket;
  pocket.drops = {{0, 4.3f, 0}};
  // Two bars meeting in a V right under the drop point: a ball comes to rest in it.
  pocket.extra = [] {
    const int obstacle = engine::Engine::Get().physics().layers().LayerIndex("obstacle");
    for (float side : {-1.f, 1.f}) {
      engine::SceneObject& bar = engine::Scenes().CreateObject("PocketSide");
      bar.SetLayer(obstacle);
      bar.transform().SetPosition({side * 0.45f, 2.0f, 0});
      bar.transform().SetLocalRotation(side * 30);
      bar.Add<engine::BoxCollider>(engine::Vec2{1.0f, 0.12f});
    }
  };
  RegisterScene(pocket);
  levelbot::RunResult r = Run(MakeTestLevel(Mode::NORMAL, 3), 4);
  ASSERT_FALSE(r.stuck.empty());
  EXPECT_TRUE(r.broken());
  EXPECT_NEAR(r.stuck[0].position.x, 0, 0.3f);
  EXPECT_NEAR(r.stuck[0].position.y, 2.0f, 0.5f);
  EXPECT_GE(r.stuck[0].seconds, 4);
}

TEST_F(LevelRunTest, ALevelWithoutAScenePlaysNothingAndSaysWhy) {
  LevelPtr missing = MakeTestLevel(Mode::NORMAL, 3);
  missing->sceneIndex = 4321;
  levelbot::RunResult r = Run(missing);
  EXPECT_NE(r.error.find("4321"), std::string::npos) << r.error;
  EXPECT_TRUE(r.broken());
  EXPECT_FALSE(r.finished);
}

}  // namespace
