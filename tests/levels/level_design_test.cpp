// The shipped levels keep the design rules that do not depend on the player's skill: with the
// bucket left where it starts (NORMAL) or with taps scattered anywhere above the dashed line
// (REVERSE), every ball still ends in the bucket or below the screen, so no obstacle, ledge or
// portal holds a ball for good.

#include <gtest/gtest.h>

#include <random>

#include "data/level_manager.h"
#include "engine/render/camera.h"
#include "game_fixture.h"
#include "levels/level_session.h"

namespace {

class LevelDesignTest : public GameFixture {
 protected:
  /// Taps at a random point between the top of the screen and just above the band's line.
  void ScatteredTap(LevelType band, std::mt19937& random) {
    const float lineY = band == LevelType::EASY ? -2.5f : band == LevelType::NORMAL ? -1.0f : 0;
    std::uniform_real_distribution<float> x(-2.5f, 2.5f), y(lineY + 0.5f, 4.5f);
    engine::Vec3 at = engine::Scenes().mainCamera()->WorldToScreenPoint({x(random), y(random), 0});
    eng.input().Queue(engine::Input::RawKind::Down, 0, at.xy());
    Frames(1);
    eng.input().Queue(engine::Input::RawKind::Up, 0, at.xy());
  }
};

TEST_F(LevelDesignTest, NoLevelHoldsABallAnywhereButTheBucket) {
  LevelManager& levels = *LevelManager::instance();
  std::mt19937 random(11);
  for (Mode mode : {Mode::NORMAL, Mode::REVERSE})
    for (const LevelObjectData& band :
         mode == Mode::NORMAL ? levels.normalLevelData : levels.reverseLevelData)
      for (const LevelPtr& level : band.levelList) {
        const std::string name = ModeName(mode) + ":" + std::to_string(level->id);
        engine::Expected<content::LevelSession*> started = content::LevelSession::Start(level);
        ASSERT_TRUE(started.ok()) << name << ": " << started.message();
        content::LevelSession* session = *started;
        const double end = eng.clock().gameTime() + level->totalBalls * 3.0 + 40;
        for (int frame = 0;
             !session->finished() && !session->failed() && eng.clock().gameTime() < end; ++frame) {
          if (mode == Mode::REVERSE && frame % 45 == 0) ScatteredTap(level->type, random);
          Frames(1);
        }
        ASSERT_FALSE(session->failed()) << name;
        EXPECT_TRUE(session->finished()) << name << ": a ball never reached the bucket or the "
                                         << "bottom of the screen";
        const content::LevelCounters c = session->counters();
        EXPECT_EQ(c.ballCollected + c.ballMissed, level->totalBalls) << name;
        session->End();
        Frames(2);
      }
}

}  // namespace
