// Every level of the catalogue, played headless in its mode by a simple scripted player, ends
// with every ball accounted for.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <limits>

#include "content/game_fixture.h"
#include "content/scenes/level_session.h"
#include "core/game_manager.h"
#include "data/level_manager.h"
#include "engine/render/camera.h"
#include "gameplay/ball.h"
#include "gameplay/bucket.h"
#include "gameplay/level_controller.h"

namespace {

// The scripted player. PlayOneFrame only queues raw input for finger 0, so the caller must run a
// frame afterwards for it to take effect, and must keep fingerDown from one call to the next
// within a level.
class CataloguePlayTest : public GameFixture {
 protected:
  engine::Vec2 Pixel(engine::Vec3 world) {
    return engine::Camera::main()->WorldToScreenPoint(world).xy();
  }

  /// The lowest normal ball that is still falling (not yet caught), or nullptr.
  Ball* LowestFallingBall() {
    // Starting from the largest float lets the first matching ball win whatever its height. The
    // strict comparison keeps the first one visited when two are level.
    Ball* lowest = nullptr;
    float y = std::numeric_limits<float>::max();
    engine::Scenes().Visit([&](engine::SceneObject& o) {
      if (!o.activeInHierarchy()) return false;
      Ball* b = o.Get<Ball>();
      if (b && !b->wasCapHit && b->type == BallType::NORMAL && o.transform().position().y < y) {
        y = o.transform().position().y;
        lowest = b;
      }
      return true;
    });
    return lowest;
  }

  /// NORMAL: the finger stays down and follows the lowest falling ball. REVERSE: a tap high
  /// above the patrolling bucket each second.
  void PlayOneFrame(Mode mode, int frame, bool& fingerDown) {
    if (mode == Mode::NORMAL) {
      Ball* ball = LowestFallingBall();
      if (!ball) return;
      // Only the ball's x matters; the finger stays at world height 0. With no ball falling
      // nothing is queued, so the finger rests where it last was.
      engine::Vec2 at = Pixel({ball->transform().position().x, 0, 0});
      eng.input().Queue(fingerDown ? engine::Input::RawKind::Move : engine::Input::RawKind::Down, 0,
                        at);
      // The first touch of a level goes out as Down and later ones as Move.
      fingerDown = true;
    } else if (frame % 60 == 0) {
      // A tap spans two frames: Down on frame 0, Up on frame 1, nothing until Down again on frame
      // 60.
      Bucket* bucket = engine::Scenes().FindFirst<Bucket>();
      float x = bucket ? bucket->transform().position().x : 0;
      eng.input().Queue(engine::Input::RawKind::Down, 0, Pixel({x, 4.6f, 0}));
      fingerDown = true;
    } else if (fingerDown) {
      eng.input().Queue(engine::Input::RawKind::Up, 0, Pixel({0, 4.6f, 0}));
      fingerDown = false;
    }
  }
};

TEST_F(CataloguePlayTest, EveryLevelFinishesWithEveryBallCaughtOrMissed) {
  LevelManager& levels = *LevelManager::instance();
  for (Mode mode : {Mode::NORMAL, Mode::REVERSE}) {
    const auto& bands = mode == Mode::NORMAL ? levels.normalLevelData : levels.reverseLevelData;
    for (const LevelObjectData& band : bands)
      for (const LevelPtr& level : band.levelList) {
        const std::string name = ModeName(mode) + ":" + std::to_string(level->id);
        std::string why;
        content::LevelSession* session = content::LevelSession::Start(level, why);
        ASSERT_NE(session, nullptr) << name << ": " << why;
        // Game seconds allowed, growing with the ball count: 20 balls give 20 * 2.5 + 30 = 80 s. A
        // level that stalls then fails its check instead of hanging the run.
        const float limit = static_cast<float>(level->totalBalls) * 2.5f + 30;
        bool fingerDown = false;
        const double end = eng.clock().gameTime() + limit;
        for (int frame = 0;
             !session->finished() && !session->failed() && eng.clock().gameTime() < end; ++frame) {
          PlayOneFrame(mode, frame, fingerDown);
          Frames(1);
        }
        // A NORMAL level ends with the finger still held. It is lifted here because the next level
        // starts with fingerDown false and would otherwise send a second Down.
        if (fingerDown) eng.input().Queue(engine::Input::RawKind::Up, 0, {0, 0});
        ASSERT_FALSE(session->failed()) << name;
        EXPECT_TRUE(session->finished()) << name << " did not finish in " << limit << " s";
        const content::LevelCounters c = session->counters();
        // A ball counted twice or never counted breaks this sum, even when the level reports
        // itself finished.
        EXPECT_EQ(c.ballCollected + c.ballMissed, level->totalBalls) << name;
        EXPECT_GT(c.ballCollected, 0) << name << ": the scripted player caught nothing";
        std::cout << name << ": " << c.ballCollected << " of " << level->totalBalls << " caught\n";
        session->End();
        Frames(2);
      }
  }
}

}  // namespace
