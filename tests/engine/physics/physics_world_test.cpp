/*
 * Runs the engine's physics in simulated game time and checks what bodies do: falling, landing,
 * sleeping, pausing, being moved by code and being destroyed. Each test places balls and boxes
 * through the shared fixture, advances time by seconds, frames or a single step, then compares
 * positions, velocities or step counts. Values reach a test through two routes, the object's
 * transform and its physics body, and several tests check that the two agree after a step.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

using PhysicsWorldTest = PhysicsTest;

TEST_F(PhysicsWorldTest, TheEnginesWorldHoldsItsBodiesWithGravityDown) {
  EXPECT_EQ(BodyCount(), 0);
  SceneObject& ball = Ball({0, 0});
  EXPECT_EQ(BodyCount(), 1);
  // Compares addresses, so the body must belong to this very world and not to an equal one.
  EXPECT_EQ(&ball.Get<PhysicsBody>()->engine().physics(), &engine.physics());
  EXPECT_FLOAT_EQ(engine.physics().gravity().y, -9.81f);
  EXPECT_FLOAT_EQ(engine.physics().gravity().x, 0);
}

TEST_F(PhysicsWorldTest, StepsAtTheFixedStepOfGameTime) {
  Ball({0, 0});
  Seconds(1);  // 60 frames of 1/60 s = 50 steps of 0.02 s
  EXPECT_EQ(Steps(), 50);
  engine.clock().SetTimeScale(2);
  Seconds(1);
  // Steps() keeps counting across calls: 50 from the first second, plus 100 for one second at
  // double speed.
  EXPECT_EQ(Steps(), 150);
}

// Box2D's own time is summed only while asked for, from zero each time it is turned on, and
// measuring leaves the simulation as it is.
TEST_F(PhysicsWorldTest, Box2DTimeIsSummedOnlyWhileMeasured) {
  Box({0, 0}, {4, 1});
  SceneObject& ball = Ball({0, 3}, 0.25f);
  Seconds(0.5f);
  EXPECT_EQ(engine.physics().box2dTime().count(), 0);
  engine.physics().MeasureBox2DTime(true);
  Seconds(0.5f);
  // Taken before measuring is switched off, because switching off brings the sum back to zero.
  const auto measured = engine.physics().box2dTime();
  EXPECT_GT(measured.count(), 0);
  engine.physics().MeasureBox2DTime(false);
  EXPECT_EQ(engine.physics().box2dTime().count(), 0);
  Seconds(3);
  EXPECT_EQ(engine.physics().box2dTime().count(), 0);
  EXPECT_NEAR(Pos(ball).y, 0.5f + 0.25f, 0.02f);  // it landed on the box as unmeasured balls do
}

TEST_F(PhysicsWorldTest, BallDroppedOnStaticBoxComesToRestOnIt) {
  Box({0, 0}, {4, 1});
  SceneObject& ball = Ball({0, 3}, 0.25f);
  auto* body = ball.Get<PhysicsBody>();
  Seconds(4);
  EXPECT_NEAR(Pos(ball).y, 0.5f + 0.25f, 0.02f);  // box top + radius
  EXPECT_NEAR(Pos(ball).x, 0, 0.01f);
  EXPECT_NEAR(body->velocity().Length(), 0, 0.01f);
  // Compared with its own resting height, the ball is held to a far tighter tolerance than against
  // the ideal 0.75, so slow sinking or jitter shows.
  Vec2 rest = Pos(ball);
  Seconds(1);
  EXPECT_NEAR(Pos(ball).y, rest.y, 1e-4f);
}

TEST_F(PhysicsWorldTest, FallFollowsGravityAndWritesTheTransform) {
  SceneObject& ball = Ball({0, 10});
  Seconds(1);  // 50 steps: semi-implicit Euler falls g * dt^2 * n(n+1)/2
  // Velocity is updated before position, so the first step already moves the ball: 9.81 * 0.0004 *
  // 1275 is about 5.003, leaving y near 4.997, where the continuous formula would give 5.095.
  float expected = 10 - 9.81f * 0.02f * 0.02f * 50 * 51 / 2;
  EXPECT_NEAR(Pos(ball).y, expected, 1e-3f);
  EXPECT_NEAR(ball.Get<PhysicsBody>()->position().y, Pos(ball).y, 1e-5f);
  EXPECT_NEAR(ball.Get<PhysicsBody>()->velocity().y, -9.81f, 1e-3f);
}

TEST_F(PhysicsWorldTest, GravityScaleZeroFloats) {
  SceneObject& ball = Ball({1, 2});
  ball.Get<PhysicsBody>()->SetGravityScale(0);
  Seconds(1);
  EXPECT_EQ(Pos(ball), Vec2(1, 2));
  ball.Get<PhysicsBody>()->SetGravityScale(1);
  Seconds(0.5f);
  EXPECT_LT(Pos(ball).y, 2 - 0.5f);
}

TEST_F(PhysicsWorldTest, NothingMovesWhileGameTimeScaleIsZero) {
  SceneObject& ball = Ball({0, 5});
  auto* body = ball.Get<PhysicsBody>();
  body->SetVelocity({3, 1});
  body->AddForce({50, 0});
  engine.clock().SetTimeScale(0);
  // Read after time is stopped, so any step counted from here on is a failure.
  long steps = Steps();
  Seconds(2);
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(Pos(ball), Vec2(0, 5));
  EXPECT_EQ(body->velocity(), Vec2(3, 1));
  // A direct step call is refused too.
  engine.physics().FixedStep(0.02f);
  EXPECT_EQ(Pos(ball), Vec2(0, 5));
  engine.clock().SetTimeScale(1);
  Seconds(0.2f);
  EXPECT_GT(Pos(ball).x, 0);
}

TEST_F(PhysicsWorldTest, MovingATransformByCodeTeleportsItsBodyAndKeepsVelocity) {
  SceneObject& ball = Ball({0, 0});
  auto* body = ball.Get<PhysicsBody>();
  body->SetGravityScale(0);
  body->SetVelocity({1, 0});
  StepOnce();
  ball.transform().SetPosition({-7, 3, 0});
  StepOnce();
  // The teleport applies before the step's own motion: one step at speed 1 adds 0.02 to the new x.
  EXPECT_NEAR(body->position().x, -7 + 0.02f, 1e-4f);
  EXPECT_NEAR(body->position().y, 3, 1e-4f);
  EXPECT_NEAR(body->velocity().x, 1, 1e-5f);
  ball.transform().SetRotation(90);
  StepOnce();
  EXPECT_NEAR(body->rotation(), 90, 1e-3f);
}

TEST_F(PhysicsWorldTest, MovingAStaticObjectByCodeMovesItsCollider) {
  SceneObject& box = Box({0, 0}, {2, 0.5f});
  box.transform().SetPosition({5, 0, 0});
  SceneObject& ball = Ball({5, 2});
  Seconds(2);
  EXPECT_NEAR(Pos(ball).y, 0.25f + 0.25f, 0.02f);  // landed on the moved box
  // A ball resting on it drops when the box is moved away, even if it had fallen asleep.
  Seconds(2);
  box.transform().SetPosition({20, 0, 0});
  Seconds(0.5f);
  // Half a second is about 25 steps, a fall of roughly 1.27 from y 0.5 to -0.77, so waking the
  // ball may cost only a step or two.
  EXPECT_LT(Pos(ball).y, -0.5f);
}

TEST_F(PhysicsWorldTest, ParentMovedByCodeCarriesASleepingChildBody) {
  SceneObject& parent = Object("parent", {0, 0});
  SceneObject& child = engine.scenes().CreateObject("child", &parent);
  child.Add<PhysicsBody>(BodyType::Kinematic);
  child.Add<CircleCollider>(0.5f);
  // Without velocity the kinematic body stays still, which gives it time to fall asleep before its
  // parent moves.
  Seconds(1);
  parent.transform().SetPosition({3, 4, 0});
  StepOnce();
  EXPECT_NEAR(child.Get<PhysicsBody>()->position().x, 3, 1e-5f);
  EXPECT_NEAR(child.Get<PhysicsBody>()->position().y, 4, 1e-5f);
}

TEST_F(PhysicsWorldTest, DestroyingObjectsRemovesTheirBodies) {
  SceneObject& ball = Ball({0, 0});
  SceneObject& box = Box({0, -3}, {1, 1});
  // The static box counts as a body too.
  EXPECT_EQ(BodyCount(), 2);
  ball.Destroy();
  box.Destroy();
  // Removal is checked only after a frame has run, not straight after Destroy.
  Frames(1);
  EXPECT_EQ(BodyCount(), 0);
}

}  // namespace
}  // namespace engine::testing
