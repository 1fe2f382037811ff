// Every level of the catalogue, played headless in its mode by a simple scripted player, ends
// with every ball accounted for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "core/game_constants.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "data/level_manager.h"
#include "engine/core/clock.h"
#include "engine/physics/physics_body.h"
#include "engine/render/camera.h"
#include "game_fixture.h"
#include "gameplay/ball.h"
#include "gameplay/bucket.h"
#include "gameplay/level_controller.h"
#include "levels/level_session.h"
#include "obstacles/arrow.h"

namespace {

class CataloguePlayTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::SceneObject* ball = PoolManager::instance()->GetObject(GameConstants::OBJ_BALL);
    const engine::PhysicsBody* body = ball ? ball->Get<engine::PhysicsBody>() : nullptr;
    if (body) ballMass = body->mass();
    if (ball) ball->SetActive(false);
  }
  float ballMass = 1;
  engine::Vec2 Pixel(engine::Vec3 world) {
    return engine::Scenes().mainCamera()->WorldToScreenPoint(world).xy();
  }

  /// The lowest normal ball that is still falling (not yet caught), or nullptr.
  Ball* LowestFallingBall() {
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

  /// How far sideways the arrows between a tap's height and the cup carry a ball, pushed as
  /// they point now: an arrow stops the ball and sends it sideways at force * step / mass, and it
  /// falls from there. The ball's own mass comes from the "Ball" pool.
  float ArrowDrift(float from, float cup) {
    float drift = 0;
    engine::Scenes().Visit([&](engine::SceneObject& o) {
      if (!o.activeInHierarchy()) return false;
      const Arrow* arrow = o.Get<Arrow>();
      const float at = o.transform().position().y;
      if (arrow && at < from && at > cup) {
        const float speed = arrow->forceStrength * engine::Clock::kFixedStep / ballMass;
        drift += (arrow->isRight ? speed : -speed) * std::sqrt(2 * (at - cup) / 9.81f);
      }
      return true;
    });
    return drift;
  }

  /// Where the patrolling bucket will be after `seconds`, turning at the screen's edges.
  float PatrolAhead(const Bucket& bucket, float seconds) {
    const engine::Rect screen = GameManager::instance()->screenWorldSpaceBounds();
    const float half = bucket.bucketSize.x / 2;
    const float lo = screen.xMin() + half, hi = screen.xMax() - half;
    const float speed = 0.02f * bucket.moveSpeed * bucket.bucketSpeed;  // units per second
    float x = bucket.transform().position().x;
    float travel = seconds * speed * (bucket.moveRight ? 1.f : -1.f);
    const float span = hi - lo;
    if (span <= 0) return x;
    // Unfold the back-and-forth path onto a line twice the span long, then fold it back.
    float t = std::fmod(x - lo + travel, 2 * span);
    if (t < 0) t += 2 * span;
    return lo + (t <= span ? t : 2 * span - t);
  }

  /// NORMAL: the finger stays down and follows the lowest falling ball. REVERSE: a tap high
  /// each second just above the dashed line, over the place the patrolling bucket will have
  /// reached when the ball gets there.
  void PlayOneFrame(Mode mode, int frame, bool& fingerDown) {
    if (mode == Mode::NORMAL) {
      Ball* ball = LowestFallingBall();
      if (!ball) return;
      engine::Vec2 at = Pixel({ball->transform().position().x, 0, 0});
      eng.input().Queue(fingerDown ? engine::Input::RawKind::Move : engine::Input::RawKind::Down, 0,
                        at);
      fingerDown = true;
    } else if (frame % 60 == 0) {
      // Just above the dashed line, so the ball meets few obstacles on its way down.
      Bucket* bucket = engine::Scenes().FindFirst<Bucket>();
      const engine::SceneObject* dash =
          GameManager::instance()->levelController->dashTransform.get();
      const float y = dash ? dash->transform().position().y + 0.5f : 4.6f;
      const float cup = bucket ? bucket->bucketCupYPosition : 0;
      const float drop = bucket ? std::max(0.f, y - cup) : 0;
      float x = bucket ? PatrolAhead(*bucket, std::sqrt(2 * drop / 9.81f)) : 0;
      x -= ArrowDrift(y, cup);
      eng.input().Queue(engine::Input::RawKind::Down, 0, Pixel({x, y, 0}));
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
        engine::Expected<content::LevelSession*> started = content::LevelSession::Start(level);
        ASSERT_TRUE(started.ok()) << name << ": " << started.message();
        content::LevelSession* session = *started;
        const float limit = static_cast<float>(level->totalBalls) * 2.5f + 30;
        bool fingerDown = false;
        const double end = eng.clock().gameTime() + limit;
        for (int frame = 0;
             !session->finished() && !session->failed() && eng.clock().gameTime() < end; ++frame) {
          PlayOneFrame(mode, frame, fingerDown);
          Frames(1);
        }
        if (fingerDown) eng.input().Queue(engine::Input::RawKind::Up, 0, {0, 0});
        ASSERT_FALSE(session->failed()) << name;
        EXPECT_TRUE(session->finished()) << name << " did not finish in " << limit << " s";
        const content::LevelCounters c = session->counters();
        EXPECT_EQ(c.ballCollected + c.ballMissed, level->totalBalls) << name;
        EXPECT_GT(c.ballCollected, 0) << name << ": the scripted player caught nothing";
        std::cout << name << ": " << c.ballCollected << " of " << level->totalBalls << " caught\n";
        session->End();
        Frames(2);
      }
  }
}

}  // namespace
