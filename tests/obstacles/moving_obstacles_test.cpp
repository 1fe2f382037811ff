#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "obstacle_fixture.h"
#include "obstacles/move.h"
#include "obstacles/rotate.h"
#include "obstacles/scale.h"

namespace obstacles_test {
namespace {

using MovingObstacleTest = ObstacleTest;

/// Distance from p to the segment from a to b.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float t =
      std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
  return (p - (a + ab * t)).Length();
}

TEST_F(MovingObstacleTest, SlidingBarPushesARestingBallAlong) {
  Box({0, -0.1f}, {12, 0.2f});  // a floor with its top at y = 0
  SceneObject& ball = Ball({-0.3f, kBallRadius});
  Seconds(0.5f);  // settled
  ASSERT_NEAR(Pos(ball).x, -0.3f, 0.01f);

  SceneObject& bar = Object("bar", {-1.5f, 0.35f});
  bar.SetLayer(engine::Physics::Layers().LayerIndex("obstacle"));
  bar.Add<engine::PhysicsBody>(engine::BodyType::Kinematic);
  bar.Add<engine::BoxCollider>(Vec2{0.2f, 0.6f});
  AddBehaviour<Move>(bar, [](Move& m) {
    m.speed = 3;  // up to 4.5 units a second: 0.09 units a physics step
    m.range = 1.5f;
    m.usePosition = true;
  });
  float deepest = 0, fastest = 0;
  for (int i = 0; i < 31; ++i) {  // up to the bar's right turning point at x = 0
    Frames(1);
    // The simulation's poses: the bar's transform is already where the next step sweeps it.
    float gap = Body(ball).position().x - kBallRadius - (Body(bar).position().x + 0.1f);
    deepest = std::min(deepest, gap);
    fastest = std::max(fastest, Body(ball).velocity().x);
  }
  EXPECT_GT(Pos(ball).x, 0.2f) << "pushed ahead of the bar";
  EXPECT_GT(deepest, -0.02f) << "the bar swept into the ball instead of pushing it";
  EXPECT_GT(fastest, 1.5f) << "a push gives the ball the bar's speed, not just a shove aside";
}

TEST_F(MovingObstacleTest, SpinningBarNeverLetsABallThrough) {
  const float halfLength = 1.2f, halfThickness = 0.06f;
  SceneObject& bar = Object("bar", {0, 0});
  bar.SetLayer(engine::Physics::Layers().LayerIndex("obstacle"));
  bar.Add<engine::PhysicsBody>(engine::BodyType::Kinematic);
  bar.Add<engine::BoxCollider>(Vec2{2 * halfLength, 2 * halfThickness});
  AddBehaviour<Rotate>(bar, [](Rotate& r) {
    r.speed = 2;
    r.range = 270;  // 540 degrees a second: the tips move at about 11 units a second
  });
  std::vector<SceneObject*> balls;
  float closest = 10;
  for (int i = 0; i < 60 * 6; ++i) {
    if (i % 20 == 0) {
      float x = -0.9f + 0.3f * static_cast<float>((i / 20) % 7);
      balls.push_back(&Ball({x, 1.2f}));
    }
    Frames(1);
    float a = Body(bar).rotation() * 3.14159265f / 180;
    Vec2 tip{std::cos(a) * halfLength, std::sin(a) * halfLength};
    for (SceneObject* ball : balls)
      closest = std::min(closest, DistanceToSegment(Body(*ball).position(), tip * -1.0f, tip) -
                                      (kBallRadius + halfThickness));
  }
  EXPECT_GT(closest, -0.03f) << "a ball went into the spinning bar";
}

TEST_F(MovingObstacleTest, PulsingTriggerReportsABallRestingInsideItOnce) {
  Box({0, -0.6f}, {6, 0.2f});  // a floor with its top at y = -0.5
  SceneObject& zone = Object("zone", {0, 0});
  zone.Add<engine::BoxCollider>(Vec2{1.2f, 1.2f}).SetTrigger(true);
  auto& log = zone.Add<TriggerLog>();
  SceneObject& ball = Ball({0, -0.5f + kBallRadius});
  AddBehaviour<Scale>(zone, [](Scale& s) {
    s.startScale = 1;
    s.range = 0.6f;
    s.speed = 3;
  });
  Seconds(4);  // about four pulses, the trigger rebuilt every frame
  EXPECT_NEAR(Pos(ball).y, -0.5f + kBallRadius, 0.02f) << "still resting inside";
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0], &ball);
}

}  // namespace
}  // namespace obstacles_test
