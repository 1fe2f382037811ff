/*
 * Checks how an arrow pushes the balls that fall through it, when it changes direction and how it
 * draws itself. MakeArrow builds a flat strip with a trigger and hands over the settings, and a
 * frame is run before the arrow is used. PushedSpeed then drops a ball and returns its sideways
 * speed, which should be force * 0.02 / mass for one physics step. The remaining tests read the
 * arrow's speed, scale and material directly.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "obstacle_fixture.h"
#include "obstacles/arrow.h"

namespace obstacles_test {
namespace {

class ArrowTest : public ObstacleTest {
 protected:
  /// A strip one unit wide (its scale sets the width) with a trigger area over all of it.
  Arrow& MakeArrow(Vec2 at, const std::function<void(Arrow&)>& init) {
    SceneObject& o = Object("Arrow", at);
    // The x scale is only a starting value, since the arrow replaces it with its own width; the
    // height of 0.3 is kept.
    o.transform().SetLocalScale({1, 0.3f, 1});
    auto mesh = std::make_shared<engine::Mesh>("strip");
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
    mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    o.Add<engine::MeshRenderer>(mesh, engine::Material{});
    o.Add<engine::BoxCollider>(Vec2{1, 1}).SetTrigger(true);
    return AddBehaviour<Arrow>(o, init);
  }
  /// Drops a stand-in ball onto the arrow from just above and runs until it has gone through.
  float PushedSpeed(Vec2 arrowAt, float mass, float x = 0) {
    // The ball starts above the strip, so it enters the trigger while moving and not by being
    // created inside it.
    SceneObject& ball = Ball({arrowAt.x + x, arrowAt.y + 0.6f}, mass);
    Body(ball).SetVelocity({0, -3});
    Seconds(0.3f);
    float vx = Body(ball).velocity().x;
    // The speed has been read by now. Removing the ball and running a frame lets the next one meet
    // the arrow alone.
    ball.Destroy();
    Frames(1);
    return vx;
  }
};

TEST_F(ArrowTest, RightArrowTakesTheFallSpeedAndPushesRightByForceOverMass) {
  MakeArrow({0, 0}, [](Arrow& a) {
    a.speed = 3;
    a.scale = 4;
  });
  Frames(1);
  SceneObject& ball = Ball({0, 0.6f}, 0.05f);
  // Starting leftwards at 1 makes the push visible as a change of sign, and shows that the old
  // sideways speed is dropped: the result is 1.2 and not 0.2.
  Body(ball).SetVelocity({-1, -3});
  float vyBefore = -3;
  bool pushed = false;
  // Stops on the first frame that shows the push, before further gravity steps can blur the check
  // on the fall speed.
  for (int i = 0; i < 30 && !pushed; ++i) {
    Frames(1);
    pushed = Body(ball).velocity().x > 0;
  }
  ASSERT_TRUE(pushed);
  // One step of force from rest: force * step / mass sideways; the fall speed was taken away
  // and only one step of gravity is back.
  EXPECT_NEAR(Body(ball).velocity().x, 3 * 0.02f / 0.05f, 1e-3f);
  EXPECT_GT(Body(ball).velocity().y, vyBefore + 2.5f);
}

TEST_F(ArrowTest, LeftArrowIsTurnedHalfRoundAndPushesLeft) {
  Arrow& arrow = MakeArrow({0, 0}, [](Arrow& a) {
    a.speed = 2;
    a.direction = ArrowDirection::LEFT;
  });
  Frames(1);
  EXPECT_FALSE(arrow.isRight);
  EXPECT_FLOAT_EQ(arrow.transform().rotation(), 180);
  // The force keeps its size and only the sign changes: -2 * 0.02 / 0.1 = -0.4.
  EXPECT_NEAR(PushedSpeed({0, 0}, 0.1f), -2 * 0.02f / 0.1f, 1e-3f);
}

TEST_F(ArrowTest, CollisionSwitchingArrowAlternatesBallByBall) {
  Arrow& arrow = MakeArrow({0, 0}, [](Arrow& a) {
    a.speed = 4;
    a.scale = 3;
    a.baseOnCollision = true;
    a.isSwitchinDirection = true;  // the collision rule wins over the timer
    // So short a delay would flip the arrow many times between balls if the timer were active, and
    // the strict alternation below would break.
    a.switchDelay = 0.01f;
  });
  Frames(1);
  float expected = 4 * 0.02f / 0.1f;
  // Balls 0 and 2 go right at 0.8, balls 1 and 3 go left. An even number of balls leaves the arrow
  // pointing right again.
  for (int n = 0; n < 4; ++n) {
    float vx = PushedSpeed({0, 0}, 0.1f);
    EXPECT_NEAR(vx, n % 2 == 0 ? expected : -expected, 1e-3f) << "ball " << n;
  }
  EXPECT_EQ(arrow.direction, ArrowDirection::RIGHT);
  EXPECT_EQ(Sounds("Audio/SFX/ArrowHit"), 4) << "one hit sound a ball";
}

TEST_F(ArrowTest, TwoBallsEnteringInOneStepArePushedOppositeWays) {
  MakeArrow({0, 0}, [](Arrow& a) {
    a.speed = 4;
    a.scale = 3;
    a.baseOnCollision = true;
  });
  Frames(1);
  // Equal height and speed bring both balls into the trigger in the same step, and at x = -0.8 and
  // 0.8 both are over the strip, which is 3 wide.
  SceneObject& a = Ball({-0.8f, 0.6f});
  SceneObject& b = Ball({0.8f, 0.6f});
  Body(a).SetVelocity({0, -3});
  Body(b).SetVelocity({0, -3});
  Seconds(0.3f);
  // A negative product only says that the directions differ; which ball goes right is left open.
  EXPECT_LT(Body(a).velocity().x * Body(b).velocity().x, 0);
  EXPECT_NEAR(std::abs(Body(a).velocity().x), 0.8f, 1e-3f);
}

TEST_F(ArrowTest, TimedArrowSwitchesEverySwitchDelayOfGameTime) {
  Arrow& arrow = MakeArrow({0, 0}, [](Arrow& a) {
    a.speed = 2;
    a.isSwitchinDirection = true;
    a.switchDelay = 1;
  });
  Frames(1);
  double start = eng.clock().gameTime();
  // Looks 0.05 s before and after the switch due at 1 s.
  UntilGameTime(start + 0.95);
  EXPECT_EQ(arrow.direction, ArrowDirection::RIGHT);
  UntilGameTime(start + 1.05);
  EXPECT_EQ(arrow.direction, ArrowDirection::LEFT);
  EXPECT_FLOAT_EQ(arrow.transform().rotation(), 180);
  // Takes a little over 0.3 s of game time, so it ends well before the next switch at 2 s.
  EXPECT_NEAR(PushedSpeed({0, 0}, 0.1f), -0.4f, 1e-3f);
  // Three delays' worth of frames pass while game time stands still, so the next switch is still
  // due at start + 2.
  eng.clock().SetTimeScale(0);
  Seconds(3);
  EXPECT_EQ(arrow.direction, ArrowDirection::LEFT) << "a paused game switches no arrow";
  eng.clock().SetTimeScale(1);
  UntilGameTime(start + 2.05);
  EXPECT_EQ(arrow.direction, ArrowDirection::RIGHT);
}

TEST_F(ArrowTest, RandomSpeedIsAWholeNumberFromOneToSixAndLeavesThePush) {
  engine::Random::Seed(3);
  Arrow& arrow = MakeArrow({0, 0}, [](Arrow& a) {
    a.speed = 2.5f;
    a.baseOnCollision = true;
    a.randomizeSpeed = true;
  });
  Frames(1);
  std::set<float> speeds;
  // With six possible values, 200 draws make it practically certain that each one turns up.
  for (int n = 0; n < 200; ++n) {
    arrow.RandomizeSpeed();
    speeds.insert(arrow.speed);
  }
  EXPECT_EQ(speeds, (std::set<float>{1, 2, 3, 4, 5, 6}));
  // The speed is now a random whole number, but the push still uses the 2.5 stored in
  // forceStrength: 2.5 * 0.02 / 0.1 = 0.5. The second ball goes the other way because of
  // baseOnCollision.
  float first = PushedSpeed({0, 0}, 0.1f);
  float second = PushedSpeed({0, 0}, 0.1f);
  EXPECT_NEAR(first, 2.5f * 0.02f / 0.1f, 1e-3f);
  EXPECT_NEAR(second, -first, 1e-3f) << "the push keeps the first frame's speed";
  EXPECT_FLOAT_EQ(arrow.forceStrength, 2.5f);
}

TEST_F(ArrowTest, WidthIsTheScaleAndTwelveMeansFifteenWithoutAGameManager) {
  struct Case {
    float scale, width;
  };
  // 11.99 shows that a width just under 12 is left as it is.
  for (Case c : {Case{12, 15}, Case{11.99f, 11.99f}, Case{3, 3}}) {
    Arrow& arrow = MakeArrow({0, 0}, [&](Arrow& a) { a.scale = c.scale; });
    Frames(1);
    EXPECT_FLOAT_EQ(arrow.scale, c.width) << "authored " << c.scale;
    EXPECT_FLOAT_EQ(arrow.transform().localScale().x, c.width);
    EXPECT_FLOAT_EQ(arrow.transform().localScale().y, 0.3f) << "height kept";
    EXPECT_EQ(arrow.arrowMaterial->tiling, Vec2(c.width, 1)) << "one chevron per world unit";
    // Each case needs the strip at the origin to itself, so the old arrow is removed before the
    // next is made.
    arrow.object().Destroy();
    Frames(1);
  }
}

TEST_F(ArrowTest, EachArrowScrollsItsOwnMaterial) {
  Arrow& slow = MakeArrow({0, 1}, [](Arrow& a) { a.speed = 1; });
  Arrow& fast = MakeArrow({0, -1}, [](Arrow& a) { a.speed = 5; });
  Frames(1);
  ASSERT_NE(slow.arrowMaterial, fast.arrowMaterial);
  float slowStart = slow.arrowMaterial->offset.x, fastStart = fast.arrowMaterial->offset.x;
  Seconds(1);
  // The offset falls by the arrow's speed each second. Both tolerances equal 0.02 s of scrolling,
  // 0.02 at speed 1 and 0.1 at speed 5.
  EXPECT_NEAR(slow.arrowMaterial->offset.x - slowStart, -1, 0.02f);
  EXPECT_NEAR(fast.arrowMaterial->offset.x - fastStart, -5, 0.1f);
  EXPECT_EQ(slow.arrowMaterial->offset.y, 0);
}

TEST_F(ArrowTest, OnlyBallsArePushed) {
  MakeArrow({0, 0}, [](Arrow& a) { a.speed = 6; });
  Frames(1);
  SceneObject& rock = Ball({0, 0.6f});
  // The layer is changed before any frame runs, so the arrow never meets this body as a ball.
  rock.SetLayer(engine::Physics::Layers().LayerIndex("obstacle"));
  Body(rock).SetVelocity({0, -3});
  Seconds(0.3f);
  EXPECT_EQ(Body(rock).velocity().x, 0);
  EXPECT_LT(Body(rock).velocity().y, -3) << "still falling at its own speed";
  EXPECT_EQ(Sounds("Audio/SFX/ArrowHit"), 0);
}

}  // namespace
}  // namespace obstacles_test
