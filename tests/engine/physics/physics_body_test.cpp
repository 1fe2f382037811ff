/*
 * Checks how one body answers to code: forces, mass, direct moves, spin, contacts and the taking
 * over of colliders. The fixture's helpers build a small scene, a setter is called, and StepOnce
 * or Seconds advances physics before the readings are compared with worked values; a change that
 * takes effect at once is read without a step. One MovePosition lasts for one step, so the pushing
 * test uses a behaviour that asks again from the step callback.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "physics_fixture.h"

namespace engine::testing {
namespace {

using PhysicsBodyTest = PhysicsTest;

TEST_F(PhysicsBodyTest, ContinuousForceForOneStepChangesSpeedByForceTimesStepOverMass) {
  struct Case {
    float mass, force;
  };
  // With the 0.02 s step, mass 2 and force 10 give 10 * 0.02 / 2 = 0.1 units per second; mass 0.5
  // and force -3 give -0.12, so direction and a mass below 1 are covered too.
  for (Case c : {Case{1, 10}, Case{2, 10}, Case{0.5f, -3}}) {
    SceneObject& ball = Ball({0, 0});
    auto* body = ball.Get<PhysicsBody>();
    body->SetGravityScale(0);
    body->SetMass(c.mass);
    EXPECT_FLOAT_EQ(body->mass(), c.mass);
    body->AddForce({c.force, 0});
    StepOnce();
    float expected = c.force * Clock::kFixedStep / c.mass;
    EXPECT_NEAR(body->velocity().x, expected, 1e-5f) << "mass " << c.mass;
    StepOnce();  // the force lasted one step only
    EXPECT_NEAR(body->velocity().x, expected, 1e-5f) << "mass " << c.mass;
    ball.Destroy();
  }
}

// Once set by hand, the mass must no longer follow the shape. Radius 1 at scale 2 covers about
// 12.57 square units, so a mass recomputed from density 1 would be far from 3.
TEST_F(PhysicsBodyTest, MassStaysFixedWhenCollidersChange) {
  SceneObject& ball = Ball({0, 0}, 0.25f);
  auto* body = ball.Get<PhysicsBody>();
  float fromDensity = body->mass();
  EXPECT_NEAR(fromDensity, 3.14159f * 0.25f * 0.25f, 1e-4f);
  body->SetMass(3);
  ball.Get<CircleCollider>()->SetRadius(1);
  ball.transform().SetLocalScale({2, 2, 2});
  StepOnce();
  EXPECT_FLOAT_EQ(body->mass(), 3);
}

TEST_F(PhysicsBodyTest, InvalidMassIsRefusedWithAnError) {
  SceneObject& ball = Ball({0, 0});
  auto* body = ball.Get<PhysicsBody>();
  body->SetMass(2);
  int errors = Log::GetCounts().error;
  // NaN needs its own case: comparisons such as "mass <= 0" are false for it, so a plain range
  // check would let it through.
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) body->SetMass(bad);
  EXPECT_EQ(Log::GetCounts().error, errors + 3);
  EXPECT_FLOAT_EQ(body->mass(), 2);
}

// The move is a one-step displacement, not a lasting velocity. Covering 0.3 units in 0.02 s takes
// 15 units per second; if that speed stayed on the body, the second step would carry it on to 0.6.
TEST_F(PhysicsBodyTest, MovePositionReachesTheTargetInOneStepAndStops) {
  SceneObject& paddle = Object("paddle", {0, 0});
  auto& body = paddle.Add<PhysicsBody>(BodyType::Kinematic);
  paddle.Add<BoxCollider>(Vec2{1, 0.2f});
  body.MovePosition({0.3f, -0.1f});
  StepOnce();
  EXPECT_NEAR(body.position().x, 0.3f, 1e-5f);
  EXPECT_NEAR(body.position().y, -0.1f, 1e-5f);
  EXPECT_NEAR(Pos(paddle).x, 0.3f, 1e-5f);
  EXPECT_EQ(body.velocity(), Vec2(0, 0));
  StepOnce();
  EXPECT_NEAR(body.position().x, 0.3f, 1e-5f);
  body.MoveRotation(30);
  StepOnce();
  EXPECT_NEAR(body.rotation(), 30, 1e-3f);
  EXPECT_NEAR(paddle.transform().rotation(), 30, 1e-3f);
  EXPECT_EQ(body.angularVelocity(), 0);
}

/// Slides its kinematic body right every physics step, as the bucket does.
class Pusher : public Behaviour {
 public:
  void OnPhysicsStep() override {
    auto* body = object().Get<PhysicsBody>();
    // The target is relative to the body's present position, so the steps add up: 0.05 per 0.02 s
    // step is a steady 2.5 units per second.
    body->MovePosition(body->position() + Vec2(0.05f, 0));
  }
};

TEST_F(PhysicsBodyTest, KinematicBodyMovedToAPositionPushesABall) {
  Box({0, -0.5f}, {40, 1});
  SceneObject& ball = Ball({1, 0.25f});
  // The ball settles on the floor first, so that sideways motion seen later comes from the wall.
  Seconds(0.5f);
  ASSERT_NEAR(Pos(ball).x, 1, 1e-3f);
  SceneObject& wall = Object("wall", {-1, 0.5f});
  wall.Add<PhysicsBody>(BodyType::Kinematic);
  wall.Add<BoxCollider>(Vec2{0.2f, 1});
  wall.Add<Pusher>();
  Seconds(2);  // 100 steps of 0.05: the wall travels 5 units
  EXPECT_NEAR(Pos(wall).x, 4, 1e-3f);
  // 0.1 is half the wall's width. The 0.2 is a little under the ball's radius of 0.25, which
  // leaves 0.05 for overlap while it is being pushed.
  EXPECT_GT(Pos(ball).x, Pos(wall).x + 0.1f + 0.2f);  // ahead of the wall's face
  EXPECT_NEAR(Pos(wall).y, 0.5f, 1e-5f);              // nothing pushed the wall back
}

TEST_F(PhysicsBodyTest, StaticBodyMovePositionPlacesIt) {
  SceneObject& o = Object("ledge", {0, 0});
  auto& body = o.Add<PhysicsBody>(BodyType::Static);
  o.Add<BoxCollider>();
  body.MovePosition({2, 3});
  // No step runs before this check: a static body takes the new position during the call itself.
  EXPECT_EQ(body.position(), Vec2(2, 3));
}

TEST_F(PhysicsBodyTest, AngularDragSlowsSpinning) {
  SceneObject& free = Ball({0, 0});
  SceneObject& damped = Ball({3, 0});
  for (SceneObject* o : {&free, &damped}) {
    o->Get<PhysicsBody>()->SetGravityScale(0);
    o->Get<PhysicsBody>()->SetAngularVelocity(360);
  }
  damped.Get<PhysicsBody>()->SetAngularDrag(2);
  EXPECT_FLOAT_EQ(damped.Get<PhysicsBody>()->angularDrag(), 2);
  Seconds(1);
  EXPECT_NEAR(free.Get<PhysicsBody>()->angularVelocity(), 360, 0.1f);
  // Drag 2 over one second leaves about 360 * e^-2, or 49 degrees per second, well under the limit
  // of 180.
  EXPECT_LT(damped.Get<PhysicsBody>()->angularVelocity(), 360 * 0.5f);
  // The free ball has made about one full turn, so this would also fail if only one of the two
  // angles wrapped at 360.
  EXPECT_NEAR(free.transform().rotation(), free.Get<PhysicsBody>()->rotation(), 1e-3f);
}

TEST_F(PhysicsBodyTest, IsTouchingTellsTheLayerOfWhatItRestsOn) {
  SceneObject& box = Box({0, 0}, {4, 1});
  SceneObject& ball = Ball({0, 1});
  auto* body = ball.Get<PhysicsBody>();
  // The ball's underside starts at 0.75 and the box's top is at 0.5, so there is a gap until the
  // ball has fallen.
  EXPECT_FALSE(body->IsTouching(box.layer()));
  Seconds(1);
  EXPECT_TRUE(body->IsTouching(box.layer()));
  EXPECT_FALSE(body->IsTouching(Physics::Layers().LayerIndex("untouched")));
}

TEST_F(PhysicsBodyTest, CollidersAddedBeforeTheBodyMoveOntoIt) {
  SceneObject& o = Object("late", {0, 3});
  o.Add<CircleCollider>(0.25f);
  EXPECT_EQ(BodyCount(), 1);  // its own static body for now
  auto& body = o.Add<PhysicsBody>();
  // The count stays at 1 because the collider moves to the new body and its former static body
  // goes away; a leftover would make it 2.
  EXPECT_EQ(BodyCount(), 1);
  EXPECT_EQ(o.Get<Collider>()->attachedBody(), &body);
  Seconds(0.5f);
  EXPECT_LT(Pos(o).y, 2.5f);
}

}  // namespace
}  // namespace engine::testing
