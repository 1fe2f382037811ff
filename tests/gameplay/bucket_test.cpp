#include "gameplay/bucket.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "gameplay/input_controller.h"
#include "gameplay/level_fixture.h"
#include "setup/item_templates.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class BucketTest : public LevelFixture {
 protected:
  void Touch(engine::Input::RawKind kind, Vec2 pixel, int finger = 0) {
    eng.input().Queue(kind, finger, pixel);
    Frames(1);
  }
};

TEST_F(BucketTest, InNormalModeTheBucketGlidesATenthOfTheGapEachStepAndHoldsItsCup) {
  Play(Mode::NORMAL, 3);
  Bucket& b = *bucket();
  const Vec2 target = ScreenOf({2, 0, 0});
  Touch(engine::Input::RawKind::Down, ScreenOf({0, 0, 0}));
  Touch(engine::Input::RawKind::Move, target);
  ASSERT_TRUE(b.startMove);
  auto* body = b.object().Get<engine::PhysicsBody>();
  for (int i = 0; i < 3; ++i) {
    const float before = body->position().x;
    eng.Frame(engine::Clock::kFixedStep);  // exactly one physics step
    EXPECT_NEAR(body->position().x, before + (2 - before) * 0.1f, 1e-3f) << "step " << i;
    EXPECT_NEAR(body->position().y, content::kBucketStartY, 1e-4f);
  }
  EXPECT_NEAR(b.bucketCap->position().x, b.transform().position().x, 1e-4f);
  EXPECT_NEAR(b.bucketCap->position().y, b.bucketCupYPosition, 1e-4f);
  Touch(engine::Input::RawKind::Up, target);
  EXPECT_FALSE(b.startMove);
  const float stopped = body->position().x;
  Frames(10);
  EXPECT_NEAR(body->position().x, stopped, 1e-4f) << "a lifted finger stops the bucket";
}

TEST_F(BucketTest, InReverseModeTheBucketPatrolsAndTurnsAtTheEdges) {
  Play(Mode::REVERSE, 3);
  Bucket& b = *bucket();
  EXPECT_TRUE(b.startMove);
  auto* body = b.object().Get<engine::PhysicsBody>();
  const float x0 = body->position().x;
  eng.Frame(engine::Clock::kFixedStep);
  const float dt = engine::Clock::kFixedStep;
  EXPECT_NEAR(body->position().x - x0, dt * dt * b.moveSpeed * b.bucketSpeed, 1e-3f);
  float maxX = -100, minX = 100;
  for (int i = 0; i < 600; ++i) {
    eng.Frame(engine::Clock::kFixedStep);
    maxX = std::max(maxX, body->position().x);
    minX = std::min(minX, body->position().x);
  }
  const float half = b.bucketSize.x / 2;
  EXPECT_LE(maxX + half, screen().xMax() + 0.11f);
  EXPECT_GE(minX - half, screen().xMin() - 0.11f);
  EXPECT_GT(maxX + half, screen().xMax() - 0.2f) << "it reaches the right edge";
  EXPECT_LT(minX - half, screen().xMin() + 0.2f) << "and the left one";
}

TEST_F(BucketTest, TheCupIsSizedOnInit) {
  Play(Mode::NORMAL, 3);
  Bucket& b = *bucket();
  auto* cup = b.bucketCap->object().Get<engine::BoxCollider>();
  ASSERT_NE(cup, nullptr);
  EXPECT_FLOAT_EQ(cup->size().x, b.bucketCupSize);
  EXPECT_EQ(b.bucketCap->object().layer(),
            engine::Engine::Get().physics().layers().LayerIndex("cap"));
}

TEST_F(BucketTest, TwoFingersEachReportTheirOwnPhase) {
  Play(Mode::REVERSE, 3);
  InputController& input = *GameManager::instance()->inputController;
  struct Seen : engine::Behaviour {
    std::vector<std::string> events;
    void Down(Vec3 p) { events.push_back("down " + std::to_string(int(p.x))); }
    void Update(Vec3 p) { events.push_back("move " + std::to_string(int(p.x))); }
    void Up() { events.push_back("up"); }
  };
  Seen& seen = engine::Scenes().CreateObject("Seen").Add<Seen>();
  input.OnClickDown.Add(&seen, &Seen::Down);
  input.OnClickUpdate.Add(&seen, &Seen::Update);
  input.OnClickUp.Add(&seen, &Seen::Up);
  eng.input().Queue(engine::Input::RawKind::Down, 0, {100, 1500});
  Frames(1);
  eng.input().Queue(engine::Input::RawKind::Move, 0, {120, 1500});
  eng.input().Queue(engine::Input::RawKind::Down, 1, {700, 1500});
  Frames(1);
  eng.input().Queue(engine::Input::RawKind::Up, 0, {120, 1500});
  Frames(1);
  EXPECT_EQ(seen.events, (std::vector<std::string>{"down 100", "move 120", "down 700", "up"}));
  input.OnClickDown.RemoveAll(&seen);
  input.OnClickUpdate.RemoveAll(&seen);
  input.OnClickUp.RemoveAll(&seen);
}

}  // namespace
