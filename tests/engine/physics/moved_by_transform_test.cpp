// Kinematic bodies whose objects code moves through the transform (the moving and turning bars):
// they sweep to the new pose inside the step, so balls in the way are pushed, never jumped.

#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

using MovedByTransformTest = PhysicsTest;

/// Makes `o` a kinematic bar of the given size on layer "wall".
SceneObject& Bar(SceneObject& o, Vec2 size) {
  o.SetLayer(Physics::Layers().LayerIndex("wall"));
  o.Add<PhysicsBody>(BodyType::Kinematic);
  o.Add<BoxCollider>(size);
  return o;
}

TEST_F(MovedByTransformTest, BarMovedByItsTransformPushesARestingBall) {
  struct Case {
    const char* what;
    Vec2 barAt, barSize, ballAt, barVelocity;
  };
  // A floor under everything for the sideways push; the lift carries the ball off it.
  const Case cases[] = {
      {"lifting a ball resting on it", {0, 0}, {4, 0.2f}, {0, 0.35f}, {0, 1}},
      {"paddle sliding into a ball on the floor", {-1, 0.5f}, {0.2f, 1}, {0, 0.25f}, {2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& floor = Box({0, -0.5f}, {40, 1});
    SceneObject& bar = Bar(Object("bar", c.barAt), c.barSize);
    SceneObject& ball = Ball(c.ballAt);
    Seconds(0.5f);
    ASSERT_NEAR(Pos(ball).x, c.ballAt.x, 0.01f);
    const float speed = std::hypot(c.barVelocity.x, c.barVelocity.y);
    const Vec2 along = c.barVelocity * (1 / speed);
    // Code moves the bar every frame and physics steps every 0.02 s, so the bar's speed within
    // a step pulses; the ball's speed over the last quarter second shows it is carried along.
    float ballSpeedSum = 0;
    constexpr int kFramesMoved = 45, kFramesAveraged = 15;
    for (int f = 0; f < kFramesMoved; ++f) {
      bar.transform().SetPosition(Pos(bar) + c.barVelocity * kFrame);
      Frames(1);
      Vec2 v = ball.Get<PhysicsBody>()->velocity();
      if (f >= kFramesMoved - kFramesAveraged) ballSpeedSum += v.x * along.x + v.y * along.y;
    }
    EXPECT_GT(ballSpeedSum / kFramesAveraged, 0.8f * speed);
    const float seconds = kFramesMoved * kFrame;
    Vec2 barTravel = Pos(bar) - c.barAt;
    EXPECT_NEAR(barTravel.x, c.barVelocity.x * seconds, 0.01f) << "the bar went where code put it";
    EXPECT_NEAR(barTravel.y, c.barVelocity.y * seconds, 0.01f);
    Vec2 ballTravel = Pos(ball) - c.ballAt;
    EXPECT_GT(ballTravel.x * along.x + ballTravel.y * along.y, 0.5f * speed * seconds);
    for (SceneObject* o : {&floor, &bar, &ball}) o->Destroy();
    Frames(1);
  }
}

TEST_F(MovedByTransformTest, SweepKeepsTheBodysOwnVelocityAndEndsWhereCodePutIt) {
  SceneObject& bar = Bar(Object("bar", {0, 0}), {1, 0.2f});
  auto* body = bar.Get<PhysicsBody>();
  body->SetVelocity({1, 0});
  body->SetAngularVelocity(90);
  StepOnce();
  const float dt = 0.02f;
  Vec2 before = body->position();
  float turnedBefore = body->rotation();
  bar.transform().SetPosition(before + Vec2{0, 0.3f});
  // Written inside one turn, as code that wraps its angles would: still the short way round.
  bar.transform().SetRotation(std::remainder(turnedBefore + 10, 360.0f) - 360);
  StepOnce();
  EXPECT_NEAR(body->position().x, before.x + 1 * dt, 1e-4f);
  EXPECT_NEAR(body->position().y, before.y + 0.3f, 1e-4f);
  EXPECT_NEAR(body->rotation(), turnedBefore + 10 + 90 * dt, 1e-2f);
  EXPECT_NEAR(body->velocity().x, 1, 1e-5f);
  EXPECT_NEAR(body->velocity().y, 0, 1e-5f);
  EXPECT_NEAR(body->angularVelocity(), 90, 1e-3f);
}

TEST_F(MovedByTransformTest, FirstPlacementAndFarJumpsPlaceTheBarWithoutSweeping) {
  // A template adds the body and then places the object: nothing between is swept aside.
  SceneObject& ball = Ball({1, 0});
  ball.Get<PhysicsBody>()->SetGravityScale(0);
  SceneObject& bar = Bar(Object("bar", {0, 0}), {0.2f, 1});
  bar.transform().SetPosition({2, 0, 0});
  StepOnce();
  EXPECT_NEAR(bar.Get<PhysicsBody>()->position().x, 2, 1e-5f);
  EXPECT_NEAR(Pos(ball).x, 1, 1e-5f);
  EXPECT_EQ(ball.Get<PhysicsBody>()->velocity(), Vec2(0, 0));
  // Farther than a body moves in one step: a jump, or the body would lag behind the transform.
  bar.transform().SetPosition({-3, 0, 0});
  StepOnce();
  EXPECT_NEAR(bar.Get<PhysicsBody>()->position().x, -3, 1e-5f);
  EXPECT_NEAR(Pos(ball).x, 1, 1e-5f);
  Seconds(0.2f);
  EXPECT_NEAR(Pos(bar).x, -3, 1e-5f) << "the transform keeps the place code gave it";
}

/// Where a ball is in the bar's own frame: x along the bar, y across it.
Vec2 InBarFrame(const PhysicsBody& bar, Vec2 world) {
  float a = bar.rotation() * kDegToRad;
  Vec2 d = world - bar.position();
  return {d.x * std::cos(a) + d.y * std::sin(a), -d.x * std::sin(a) + d.y * std::cos(a)};
}

TEST_F(MovedByTransformTest, BarTurningAt720DegreesASecondNeverLetsAFallingBallThrough) {
  constexpr float kHalfLength = 1.5f, kHalfThickness = 0.05f, kRadius = 0.15f;
  constexpr float kDegreesPerSecond = 720;
  SceneObject& barObject = Bar(Object("bar", {0, 0}), {2 * kHalfLength, 2 * kHalfThickness});
  auto& bar = *barObject.Get<PhysicsBody>();
  auto& barLog = barObject.Add<PhysicsRecorder>();
  auto turn = [&] {
    barObject.transform().SetRotation(barObject.transform().rotation() +
                                      kDegreesPerSecond * kFrame);
    Frames(1);
  };
  int drops = 0, hits = 0;
  for (int d = 0; d < 84; ++d) {
    // Drops spread over the bar and over its phase: 7 waits by 12 places, each pair once.
    for (int f = 0; f < d % 7; ++f) turn();
    float x = -1.2f + 2.4f * static_cast<float>(d % 12) / 11;
    SceneObject& ball = Ball({x, 3}, kRadius);
    size_t contactsBefore = barLog.contacts.size();
    Vec2 last = InBarFrame(bar, {x, 3});
    for (int f = 0; f < 120 && Pos(ball).y > -4; ++f) {
      turn();
      Vec2 now = InBarFrame(bar, Pos(ball));
      bool withinReach = std::hypot(now.x, now.y) < kHalfLength - kRadius &&
                         std::hypot(last.x, last.y) < kHalfLength - kRadius;
      ASSERT_FALSE(withinReach && (now.y > 0) != (last.y > 0))
          << "drop " << d << " frame " << f << ": the bar passed through the ball";
      if (std::fabs(now.x) < kHalfLength) {
        ASSERT_GT(std::fabs(now.y), kHalfThickness + 0.5f * kRadius)
            << "drop " << d << " frame " << f << ": the ball sank into the bar";
      }
      last = now;
    }
    ++drops;
    if (barLog.contacts.size() > contactsBefore) ++hits;
    ball.Destroy();
    Frames(1);
  }
  // Most drops land within the bar's sweep; the test means nothing if the bar missed them all.
  EXPECT_GT(hits, drops * 3 / 4);
}

}  // namespace
}  // namespace engine::testing
