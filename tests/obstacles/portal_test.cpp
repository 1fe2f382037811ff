/*
 * Throws physics balls at entry portals and follows them through the draw-in to their release at
 * an exit. The ball's gravity scale is the signal the tests read: 0 while a portal holds it, 1
 * before and after. Tests create the portals, run a frame so that an entry has its exits, and only
 * then throw. `_seenFloating` carries over from one wait to the next, so a test that throws
 * several balls clears it for each.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/sprite_renderer.h"
#include "obstacle_fixture.h"
#include "obstacles/portal.h"

namespace obstacles_test {
namespace {

class PortalTest : public ObstacleTest {
 protected:
  SceneObject& OutParent() {
    if (!_outParent) _outParent = &Object("PortalOutParent", {0, 0});
    return *_outParent;
  }
  /// An entry portal with a round trigger area.
  Portal& Entry(Vec2 at, int index, bool oneToOne, float radius = 0.3f) {
    SceneObject& o = Object("PortalIn", at);
    o.Add<engine::SpriteRenderer>(engine::Engine::Get().textures().MakeSprite("ring"));
    o.Add<engine::CircleCollider>(radius).SetTrigger(true);
    // The type is left at its default, which has to be the entry side; only Exit sets it.
    return AddBehaviour<Portal>(o, [=](Portal& p) {
      p.index = index;
      p.isOneToOne = oneToOne;
    });
  }
  /// An exit portal under "PortalOutParent" (no collider: exits do not catch balls).
  Portal& Exit(Vec2 at, int index) {
    SceneObject& o = Object("PortalOut", at);
    // Parented before the Portal is added, so the exit is already in its place under the shared
    // parent when the behaviour's creation hook runs.
    o.SetParent(&OutParent());
    o.Add<engine::SpriteRenderer>(engine::Engine::Get().textures().MakeSprite("ring"));
    return AddBehaviour<Portal>(o, [=](Portal& p) {
      p.index = index;
      p.type = PortalType::OUT;
    });
  }
  /// A ball thrown at the entry portal from just above it, fast.
  SceneObject& ThrowBallAt(Vec2 portal) {
    // Starts outside the trigger: 0.3 for the default area plus 0.18 for the ball is 0.48, short
    // of 0.8. The remaining 0.32 at 12 units a second takes under two frames.
    SceneObject& ball = Ball({portal.x, portal.y + 0.8f});
    Body(ball).SetVelocity({1.5f, -12});
    Body(ball).SetAngularVelocity(300);
    return ball;
  }
  /// Runs until the ball is released (gravity back on) or the time is up.
  bool UntilReleased(SceneObject& ball, float seconds = 1) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      // A ball that has not reached the portal also has gravity scale 1, so the release counts
      // only once floating was seen. With the flag still set from an earlier ball this would
      // return true on the first frame, while the new ball is still falling in.
      if (Body(ball).gravityScale() == 1 && _seenFloating) return true;
      if (Body(ball).gravityScale() == 0) _seenFloating = true;
    }
    return false;
  }

  SceneObject* _outParent = nullptr;
  bool _seenFloating = false;
};

TEST_F(PortalTest, FastBallLeavesTheExitFromRestAndFallsStraightDown) {
  Entry({-1, 2}, 1, true);
  Exit({1.5f, -1}, 1);
  Frames(1);
  SceneObject& ball = ThrowBallAt({-1, 2});
  ASSERT_TRUE(UntilReleased(ball));
  EXPECT_NEAR(Pos(ball).x, 1.5f, 1e-4f);
  EXPECT_NEAR(Pos(ball).y, -1, 1e-4f);
  EXPECT_EQ(Body(ball).velocity(), Vec2(0, 0));
  EXPECT_EQ(Body(ball).angularVelocity(), 0);
  Seconds(0.5f);
  EXPECT_NEAR(Pos(ball).x, 1.5f, 1e-4f) << "straight down, no sideways speed kept";
  EXPECT_LT(Pos(ball).y, -1.5f);
}

TEST_F(PortalTest, BallIsDrawnIntoTheEntryCentreWhileFloating) {
  Entry({0, 0}, 0, false);
  Exit({2, 2}, 0);
  Frames(1);
  SceneObject& ball = ThrowBallAt({0, 0});
  for (int i = 0; i < 30 && Body(ball).gravityScale() != 0; ++i) Frames(1);
  ASSERT_EQ(Body(ball).gravityScale(), 0);
  // Seconds rounds 5.4 frames to 5, about 0.083 s, which stays inside the 0.1 s draw-in. One jump
  // too early would put the ball at the exit, some 2.8 units away.
  Seconds(0.09f);
  EXPECT_LT(Pos(ball).Length(), 0.1f) << "close to the entry's centre before the jump";
}

TEST_F(PortalTest, OneToOnePortalUsesTheFirstExitOfItsIndexWithoutExitSound) {
  Entry({0, 2}, 2, true);
  Exit({-2, -1}, 1);
  Exit({-1, -1}, 2);
  Exit({1, -1}, 2);
  Frames(1);
  // Two exits share index 2. Repeating the throw tells "the first one" from a random pick, which
  // could land there once by luck.
  for (int n = 0; n < 4; ++n) {
    SceneObject& ball = ThrowBallAt({0, 2});
    _seenFloating = false;
    ASSERT_TRUE(UntilReleased(ball)) << "ball " << n;
    EXPECT_NEAR(Pos(ball).x, -1, 1e-4f) << "ball " << n;
    ball.Destroy();
    Frames(1);
  }
  EXPECT_EQ(Sounds("Audio/SFX/PortalIn"), 4);
  EXPECT_EQ(Sounds("Audio/SFX/PortalOut"), 0) << "a paired portal plays no exit sound";
}

TEST_F(PortalTest, RandomPortalSpreadsBallsOverEveryExit) {
  // A fixed seed makes the picks repeat from run to run, so the bounds on the counts below do not
  // fail by chance.
  engine::Engine::Get().random().Seed(7);
  Portal& entry = Entry({0, 2}, 0, false);
  const float xs[] = {-2, 0, 2};
  for (float x : xs) Exit({x, -1}, 9);
  Frames(1);
  // The exits were created after the entry, so it can only have gathered them since its own
  // creation. Their index 9 differs from its 0, which a portal that is not one-to-one ignores.
  ASSERT_EQ(entry.outPortals.size(), 3u) << "every exit, whatever its index";
  std::map<int, int> seen;
  const int balls = 90;
  for (int n = 0; n < balls; ++n) {
    SceneObject& ball = ThrowBallAt({0, 2});
    _seenFloating = false;
    ASSERT_TRUE(UntilReleased(ball)) << "ball " << n;
    ++seen[static_cast<int>(std::lround(Pos(ball).x))];
    ball.Destroy();
    Frames(1);
  }
  EXPECT_EQ(Sounds("Audio/SFX/PortalIn"), balls);
  EXPECT_EQ(Sounds("Audio/SFX/PortalOut"), balls) << "the exit sound plays for every ball";
  ASSERT_EQ(seen.size(), 3u);
  for (auto [x, count] : seen) {
    // An even share is 90 / 3 = 30, so 16 to 44 balls are accepted at an exit.
    EXPECT_GT(count, balls / 3 - 15) << "exit at x " << x;
    EXPECT_LT(count, balls / 3 + 15) << "exit at x " << x;
  }
}

TEST_F(PortalTest, EntryWithoutExitReleasesTheBallWhereItIsWithAWarning) {
  Portal& entry = Entry({0, 0}, 3, true);
  Exit({2, 0}, 4);
  Frames(1);
  EXPECT_TRUE(entry.outPortals.empty());
  // The log's counts are not tied to this test and may already be above zero, so only the increase
  // is checked.
  int warnings = engine::Log::GetCounts().warning;
  SceneObject& ball = ThrowBallAt({0, 0});
  ASSERT_TRUE(UntilReleased(ball));
  EXPECT_LT(Pos(ball).Length(), 0.05f) << "left at the entry's centre";
  EXPECT_GT(engine::Log::GetCounts().warning, warnings);
  EXPECT_NE(engine::Log::LastProblem().find("no exit portal"), std::string::npos);
  Seconds(0.5f);
  EXPECT_LT(Pos(ball).y, -0.5f) << "falls under gravity again";
}

// The level is left while a ball is being drawn in: the portal goes with the level's scene,
// at any frame of the 0.1 s draw-in, and the ball (a pooled copy that outlives the level) has
// its gravity back once the draw-in ends.
TEST_F(PortalTest, ADrawInWhosePortalHasGoneStillGivesTheBallItsGravityBack) {
  // 0.1 s is 6 frames at 60 a second, so 0 to 5 extra frames remove the portal at the successive
  // stages of the draw-in.
  for (int framesIntoDrawIn : {0, 1, 2, 3, 4, 5}) {
    SCOPED_TRACE(framesIntoDrawIn);
    Portal& entry = Entry({-1, 2}, 1, true);
    Exit({1.5f, -1}, 1);
    Frames(1);
    SceneObject& ball = ThrowBallAt({-1, 2});
    for (int i = 0; i < 30 && Body(ball).gravityScale() != 0; ++i) Frames(1);
    ASSERT_EQ(Body(ball).gravityScale(), 0);
    Frames(framesIntoDrawIn);
    entry.object().Destroy();
    // 12 frames, longer than the whole draw-in, so its end is passed however early the portal
    // went.
    Seconds(0.2f);
    EXPECT_EQ(Body(ball).gravityScale(), 1);
    ball.Destroy();
    Frames(1);
  }
}

TEST_F(PortalTest, SecondPortalStopsTheFirstPortalsDrawIn) {
  Entry({-2, 2}, 1, true);
  Entry({2, 2}, 2, true);
  Portal& firstExit = Exit({-2, -3}, 1);
  Exit({2, -3}, 2);
  // The exits must rest at opacity 0.5 before the throw; during the opening fade the check for a
  // flash below would have no steady level to compare with.
  Seconds(0.6f);  // the opening fades are over
  SceneObject& ball = ThrowBallAt({-2, 2});
  for (int i = 0; i < 30 && Body(ball).gravityScale() != 0; ++i) Frames(1);
  ASSERT_EQ(Body(ball).gravityScale(), 0);
  // Still being drawn into the first portal, the ball is knocked into the second one.
  ball.transform().SetPosition({2, 2.1f, 0});
  Frames(1);
  bool released = false;
  for (int i = 0; i < 40 && !released; ++i) {
    Frames(1);
    EXPECT_LE(firstExit.spritePortal->alpha(), 0.5f) << "the first exit flashed, frame " << i;
    released = Body(ball).gravityScale() == 1;
    // On the release frame the ball is already at the exit, y = -3. Before that, 2.05 give or take
    // 0.06 spans both the 2.1 where it was put and the entry's centre at 2.
    if (!released) {
      EXPECT_NEAR(Pos(ball).y, 2.05f, 0.06f) << "floating at the second entry";
    }
  }
  ASSERT_TRUE(released);
  // The two exits differ only in x, -2 against 2, so this is the check that tells them apart.
  EXPECT_NEAR(Pos(ball).x, 2, 1e-3f);
  EXPECT_NEAR(Pos(ball).y, -3, 1e-3f) << "released from the second portal's exit";
}

TEST_F(PortalTest, BothPortalsFlashToFullAndBackToHalfWithinPointFourSeconds) {
  Portal& entry = Entry({0, 2}, 0, true);
  Portal& exit = Exit({2, -1}, 0);
  Seconds(0.6f);  // the opening fade to the resting opacity
  EXPECT_NEAR(entry.spritePortal->alpha(), 0.5f, 1e-4f);
  EXPECT_NEAR(exit.spritePortal->alpha(), 0.5f, 1e-4f);
  ThrowBallAt({0, 2});
  float entryPeak = 0, exitPeak = 0;
  // One second covers the fall into the entry, the draw-in and both flashes, so the values after
  // the loop are the resting ones again.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    entryPeak = std::max(entryPeak, entry.spritePortal->alpha());
    exitPeak = std::max(exitPeak, exit.spritePortal->alpha());
  }
  EXPECT_FLOAT_EQ(entryPeak, 1);
  EXPECT_FLOAT_EQ(exitPeak, 1);
  EXPECT_NEAR(entry.spritePortal->alpha(), 0.5f, 1e-4f);
  EXPECT_NEAR(exit.spritePortal->alpha(), 0.5f, 1e-4f);
}

TEST_F(PortalTest, CollidersOnOtherLayersPassUntouched) {
  Entry({0, 0}, 0, false);
  Exit({2, 0}, 0);
  Frames(1);
  SceneObject& rock = Ball({0, 0.8f});
  // Ball puts the object on layer "ball"; changing the layer leaves an otherwise equal body, so
  // the layer alone decides that the portal lets it pass.
  rock.SetLayer(engine::Engine::Get().physics().layers().LayerIndex("obstacle"));
  Body(rock).SetVelocity({0, -5});
  Seconds(0.5f);
  EXPECT_EQ(Body(rock).gravityScale(), 1);
  EXPECT_LT(Pos(rock).y, -1) << "fell through the trigger";
  EXPECT_NEAR(Pos(rock).x, 0, 1e-4f);
}

}  // namespace
}  // namespace obstacles_test
