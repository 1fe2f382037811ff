/*
 * Checks the behaviours that move, turn, scale and flip an object by comparing its transform with
 * values worked out from the game clock. Each test sets the fields through AddBehaviour, so they
 * are in place when the creation hook runs, and then steps whole frames. Expected values use the
 * clock's actual time, since UntilGameTime stops on the first frame at or after its target. The
 * last test runs all four together with game time stopped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "obstacle_fixture.h"
#include "obstacles/flip.h"
#include "obstacles/move.h"
#include "obstacles/rotate.h"
#include "obstacles/scale.h"

namespace obstacles_test {
namespace {

using MotionTest = ObstacleTest;

double Now(engine::Engine& e) { return e.clock().gameTime(); }

TEST_F(MotionTest, MoveAboutTheAuthoredPositionStartsThereAndFollowsTheSine) {
  SceneObject& bar = Object("bar", {1.5f, 2});
  auto& move = AddBehaviour<Move>(bar, [](Move& m) {
    m.speed = 2;
    m.range = 0.8f;
    m.side = 0;
    m.usePosition = true;
  });
  // With side at 0 the phase is sin(0) = 0, so the offset is just the authored x and the bar does
  // not jump when the behaviour is added.
  EXPECT_FLOAT_EQ(move.xOffset, 1.5f);
  EXPECT_FLOAT_EQ(Pos(bar).x, 1.5f);
  Frames(1);
  EXPECT_GT(Pos(bar).x, 1.5f) << "a positive speed moves right first";
  for (float t : {0.25f, 0.7f, 1.9f}) {
    UntilGameTime(t);
    float expected = 1.5f + std::sin(static_cast<float>(Now(eng)) * 2) * 0.8f;
    EXPECT_NEAR(Pos(bar).x, expected, 1e-3f) << "at " << t << " s";
    EXPECT_FLOAT_EQ(Pos(bar).y, 2) << "y is left alone";
  }
}

TEST_F(MotionTest, MoveWithoutPositionSwingsAboutZeroAndSideShiftsThePhase) {
  SceneObject& bar = Object("bar", {3, -1});
  AddBehaviour<Move>(bar, [](Move& m) {
    m.speed = 1;
    m.range = 2;
    m.side = 0.5f;
  });
  // sin(0.5) * 2 is about 0.96. The same number serves twice: as the starting x, and below as an
  // angle added to the time inside the sine. The authored x of 3 plays no part.
  float phase = std::sin(0.5f) * 2;
  EXPECT_NEAR(Pos(bar).x, phase, 1e-5f) << "placed at the phase's offset from 0";
  float lo = 10, hi = -10;
  // Seven seconds is longer than one full swing at speed 1 (2 pi, about 6.28 s), so both turning
  // points are passed whatever the phase.
  for (int i = 0; i < 60 * 7; ++i) {
    Frames(1);
    lo = std::min(lo, Pos(bar).x);
    hi = std::max(hi, Pos(bar).x);
    EXPECT_NEAR(Pos(bar).x, std::sin(phase + static_cast<float>(Now(eng))) * 2, 1e-3f);
  }
  EXPECT_NEAR(lo, -2, 0.01f);
  EXPECT_NEAR(hi, 2, 0.01f);
}

TEST_F(MotionTest, MoveWithSideAndPositionCentresRightOfTheAuthoredX) {
  SceneObject& bar = Object("bar", {1, 0});
  auto& move = AddBehaviour<Move>(bar, [](Move& m) {
    m.range = 1;
    m.side = 1;
    m.usePosition = true;
  });
  float phase = std::sin(1.0f);
  // The phase counts twice in the starting place: sin(1) is about 0.84, so the centre moves from 1
  // to 1.84 and the bar starts at 1.84 + 0.84 = 2.68.
  EXPECT_NEAR(move.xOffset, 1 + phase, 1e-5f);
  EXPECT_NEAR(Pos(bar).x, 1 + 2 * phase, 1e-5f);
}

TEST_F(MotionTest, RotateSpinsSpeedTimesRangeDegreesPerSecond) {
  SceneObject& bar = Object("bar", {0, 0});
  bar.transform().SetRotation(33);
  AddBehaviour<Rotate>(bar, [](Rotate& r) {
    r.speed = 1;
    r.range = 90;
  });
  Frames(1);
  // The angle comes from the time alone: one frame gives 90 / 60 = 1.5 degrees, not 33 + 1.5.
  EXPECT_NEAR(bar.transform().rotation(), static_cast<float>(Now(eng)) * 90, 1e-3f)
      << "the authored rotation is replaced";
  UntilGameTime(1.5);
  EXPECT_NEAR(bar.transform().rotation(), static_cast<float>(Now(eng)) * 90, 0.01f);
}

TEST_F(MotionTest, RotateYoyoSwingsBetweenMinusAndPlusRange) {
  SceneObject& bar = Object("bar", {0, 0});
  AddBehaviour<Rotate>(bar, [](Rotate& r) {
    r.speed = 3;
    r.range = 40;
    r.isYoyo = true;
  });
  float lo = 0, hi = 0;
  // One swing takes 2 pi / 3, about 2.1 s, so four seconds reach both ends. The bounds can start
  // at 0 because the swing crosses it.
  for (int i = 0; i < 60 * 4; ++i) {
    Frames(1);
    float z = bar.transform().rotation();
    EXPECT_NEAR(z, std::sin(static_cast<float>(Now(eng)) * 3) * 40, 1e-2f);
    lo = std::min(lo, z);
    hi = std::max(hi, z);
  }
  EXPECT_NEAR(lo, -40, 0.2f);
  EXPECT_NEAR(hi, 40, 0.2f);
}

TEST_F(MotionTest, ScalePulsesBetweenStartAndStartPlusRangeEveryPiOverSpeed) {
  SceneObject& pad = Object("pad", {0, 0});
  pad.transform().SetLocalScale({3, 0.5f, 1});
  AddBehaviour<Scale>(pad, [](Scale& s) {
    s.startScale = 1;
    s.range = 0.5f;
    s.speed = 2;
  });
  EXPECT_EQ(pad.transform().localScale(), Vec3(1, 1, 1)) << "the authored scale is replaced";
  float lo = 9, hi = 0;
  // A pulse lasts pi / 2, about 1.57 s, so four seconds hold two whole pulses and the peak of a
  // third.
  for (int i = 0; i < 60 * 4; ++i) {
    Frames(1);
    Vec3 s = pad.transform().localScale();
    EXPECT_FLOAT_EQ(s.x, s.y);
    EXPECT_FLOAT_EQ(s.x, s.z);
    lo = std::min(lo, s.x);
    hi = std::max(hi, s.x);
  }
  EXPECT_GE(lo, 1.0f);
  EXPECT_LE(hi, 1.5f);
  EXPECT_NEAR(hi, 1.5f, 0.01f);
  // Back to the smallest scale after a whole pulse, pi / speed seconds from the start.
  auto& scale = *pad.Get<Scale>();
  double period = 3.14159265 / 2;
  // Four pulses end at about 6.28 s, later than the 4 s already run, as the clock cannot be taken
  // back. Aiming half a frame early makes the loop stop within half a frame of that moment on
  // either side.
  UntilGameTime(4 * period - 0.5 * kFrame);
  EXPECT_NEAR(pad.transform().localScale().x, 1, 0.02f) << "scaleTime " << scale.scaleTime;
}

TEST_F(MotionTest, AnimatedFlipStartsTiltedAndTurnsTheWholePeriod) {
  SceneObject& paddle = Object("paddle", {0, 0});
  AddBehaviour<Flip>(paddle, [](Flip& f) {
    f.delay = 2;
    f.flipAngle = 45;
  });
  EXPECT_FLOAT_EQ(paddle.transform().rotation(), 45);
  UntilGameTime(1.9);
  EXPECT_FLOAT_EQ(paddle.transform().rotation(), 45) << "no flip before the first delay";
  // The first flip runs from 2 s to 4 s and turns from 45 to -45, so at 3 s it passes 0.
  UntilGameTime(3);
  EXPECT_NEAR(paddle.transform().rotation(), 0, 3) << "half-way through the first flip";
  // Each turn ends about when the next one is due (the frame loop runs in 1/60 s steps).
  auto extremeBetween = [&](double from, double to, bool lowest) {
    UntilGameTime(from);
    // The search starts from the angle at the window's start, then takes in each frame up to its
    // end, so an extreme lasting a single frame is still caught.
    float best = paddle.transform().rotation();
    while (Now(eng) < to) {
      Frames(1);
      float z = paddle.transform().rotation();
      best = lowest ? std::min(best, z) : std::max(best, z);
    }
    return best;
  };
  // The windows reach past 4 s and 6 s because a turn may end a few frames late; a reading at one
  // exact moment could miss the full angle.
  EXPECT_NEAR(extremeBetween(3.9, 4.2, true), -45, 0.01f);
  UntilGameTime(5);
  EXPECT_NEAR(paddle.transform().rotation(), 0, 3) << "on its way back";
  EXPECT_NEAR(extremeBetween(5.9, 6.2, false), 45, 0.01f);
}

TEST_F(MotionTest, InstantFlipJumpsEveryDelay) {
  SceneObject& paddle = Object("paddle", {0, 0});
  auto& flip = AddBehaviour<Flip>(paddle, [](Flip& f) {
    f.delay = 0.5f;
    f.flipAngle = 30;
    f.instant = true;
  });
  EXPECT_FALSE(flip.isFlipRight);
  // The times fall just after a flip is due: 0.55 s is past one delay of 0.5 s, and 1.1 s is past
  // two, which brings the angle back to +30.
  UntilGameTime(0.55);
  EXPECT_FLOAT_EQ(paddle.transform().rotation(), -30);
  EXPECT_TRUE(flip.isFlipRight);
  UntilGameTime(1.1);
  EXPECT_FLOAT_EQ(paddle.transform().rotation(), 30);
}

TEST_F(MotionTest, NothingMovesOrFlipsWhileGameTimeStands) {
  SceneObject& mover = Object("mover", {0, 0});
  AddBehaviour<Move>(mover, [](Move& m) {
    m.speed = 2;
    m.range = 1;
  });
  SceneObject& spinner = Object("spinner", {0, 0});
  AddBehaviour<Rotate>(spinner, [](Rotate& r) {
    r.speed = 1;
    r.range = 90;
  });
  SceneObject& pulser = Object("pulser", {0, 0});
  AddBehaviour<Scale>(pulser, [](Scale& s) {
    s.range = 1;
    s.speed = 2;
  });
  SceneObject& flipper = Object("flipper", {0, 0});
  AddBehaviour<Flip>(flipper, [](Flip& f) {
    f.delay = 0.5f;
    f.instant = true;
  });
  // Twelve frames take the moving objects off their starting values, yet stay short of the
  // flipper's first delay of 0.5 s.
  Seconds(0.2f);
  eng.clock().SetTimeScale(0);
  Vec2 x = Pos(mover);
  float z = spinner.transform().rotation();
  Vec3 s = pulser.transform().localScale();
  float flipZ = flipper.transform().rotation();
  // Seconds counts frames, not game time, so it still ends while the clock stands; UntilGameTime
  // would run on to its guard limit. These 180 frames would cover six flip delays if the flipper
  // counted them.
  Seconds(3);
  EXPECT_EQ(Pos(mover), x);
  EXPECT_EQ(spinner.transform().rotation(), z);
  EXPECT_EQ(pulser.transform().localScale(), s);
  EXPECT_EQ(flipper.transform().rotation(), flipZ) << "a paused game does not flip";
  eng.clock().SetTimeScale(1);
  // Game time reaches about 0.7 s, past the first flip at 0.5 s but before the second at 1 s,
  // which would turn the flipper back and make the angles equal again.
  Seconds(0.5f);
  EXPECT_NE(Pos(mover), x);
  EXPECT_NE(flipper.transform().rotation(), flipZ);
}

}  // namespace
}  // namespace obstacles_test
