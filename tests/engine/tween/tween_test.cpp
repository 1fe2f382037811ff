/*
 * Steps animations through an engine in 1/60 s frames and compares values at frames worked out by
 * hand, then checks the easing and turning functions directly. An animation reads its start
 * through a getter, writes through a setter each frame and is found again by its target, which is
 * how the kill and count calls select it. Most cases stop one frame before the end and then run
 * the last frame, to pin down both the timing and the exact final value. The fixture shares one
 * engine, one object and one Fader within a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

using namespace engine;

namespace {

// A 0.5 s animation therefore takes 30 frames at scale 1.
constexpr float kFrame = 1.0f / 60;

/// A behaviour with a value to animate, standing in for a sprite's opacity or a panel group.
class Fader : public Behaviour {
 public:
  float value = 0;
  // The getter and setter capture this, so they are valid only while the component lives; the life
  // token passed along lets the animation be dropped when it is destroyed. The returned reference
  // is for chaining the Set calls and OnComplete.
  Tween& FadeTo(float to, float duration) {
    return engine().tweens().To<float>(
        this, lifeToken(), [this] { return value; }, [this](float v) { value = v; }, to, duration);
  }
};

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : object(engine.scenes().CreateObject("target")), fader(object.Add<Fader>()) {}
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  // Must stay declared before the references below, which the constructor makes from it.
  Engine engine;
  SceneObject& object;
  Fader& fader;
};

struct TimeCase {
  const char* name;
  float scale;
  bool realTime;
  // 30 divided by the scale on game time, and 30 at whatever scale on real time.
  int framesToEnd;  // 0.5 s animation, frames of 1/60 s real time
};

class TweenTimeTest : public TweenTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TweenTimeTest, ReachesItsTargetExactlyOnTime) {
  const TimeCase& c = GetParam();
  engine.clock().SetTimeScale(c.scale);
  int completed = 0;
  fader.FadeTo(10, 0.5f).SetRealTime(c.realTime).OnComplete([&] { ++completed; });
  // One frame short of the end the value is 9.33 at double speed (14 of 15 frames) and 9.83 at
  // half speed (59 of 60), so every case lies between 9 and 10.
  Frames(c.framesToEnd - 1);
  EXPECT_LT(fader.value, 10);
  EXPECT_GT(fader.value, 9);
  EXPECT_EQ(completed, 0);
  Frames(1);
  // Compared exactly: the last frame must land on the target itself, with no rounding left over
  // from the steps.
  EXPECT_EQ(fader.value, 10);
  EXPECT_EQ(completed, 1);
  Frames(30);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(engine.tweens().activeCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(TimeBases, TweenTimeTest,
                         ::testing::Values(TimeCase{"game_scale1", 1, false, 30},
                                           TimeCase{"game_scale_half", 0.5f, false, 60},
                                           TimeCase{"game_scale_double", 2, false, 15},
                                           TimeCase{"real_scale_half", 0.5f, true, 30},
                                           TimeCase{"real_paused", 0, true, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, WhilePausedOnlyRealTimeAnimationsMove) {
  auto& other = engine.scenes().CreateObject("other").Add<Fader>();
  engine.clock().SetTimeScale(0);
  fader.FadeTo(1, 0.5f);
  other.FadeTo(1, 0.5f).SetRealTime();
  Frames(15);
  EXPECT_EQ(fader.value, 0);
  // 15 real frames are 0.25 s, half of the animation, while the game-time one has not moved.
  EXPECT_NEAR(other.value, 0.5f, 1e-4);
  engine.clock().SetTimeScale(1);
  Frames(15);
  EXPECT_NEAR(fader.value, 0.5f, 1e-4);
  EXPECT_EQ(other.value, 1);
}

TEST_F(TweenTest, StartValueIsReadWhenTheAnimationStartsAfterItsDelay) {
  fader.value = 2;
  // The delay lasts 15 frames, so the 14 frames below end just before it is over.
  fader.FadeTo(4, 0.5f).SetDelay(0.25f);
  fader.value = 3;
  Frames(14);
  EXPECT_EQ(fader.value, 3);  // nothing written during the delay
  fader.value = 0;            // so the start is what it reads when the delay is over
  // Frame 30 in all: 15 frames of delay and 15 of movement, half way from 0 to 4. A start read at
  // creation would give 3 here, and one read before the last change 3.5.
  Frames(16);
  EXPECT_NEAR(fader.value, 2, 1e-4);
  Frames(15);
  EXPECT_EQ(fader.value, 4);
}

TEST_F(TweenTest, EasingShapesTheWay) {
  fader.FadeTo(1, 1).SetEase(Ease::OutBounce);
  Frames(30);
  EXPECT_NEAR(fader.value, EvaluateEase(Ease::OutBounce, 0.5f), 1e-4);
  // The literal value pins the curve itself; the line above would still pass if EvaluateEase
  // changed.
  EXPECT_NEAR(fader.value, 0.765625f, 1e-4);
}

struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  // Frame 40 is 10 frames into the second loop, a third of the way: 3 * 10 / 30 = 1 when
  // restarting, or 3 - 1 = 2 when swinging back.
  float valueAt40;  // frame 40 of 30-frame loops
  // A yoyo with an even number of loops finishes back at the start, 0; with an odd number it
  // finishes at the target, 3.
  float finalValue;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopsRunTheirCountAndEndAtTheRightValue) {
  const LoopCase& c = GetParam();
  int completed = 0;
  fader.FadeTo(3, 0.5f).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
  Frames(40);
  EXPECT_NEAR(fader.value, c.valueAt40, 1e-3);
  // Together with the 40 frames above this stops one frame before the end: for two loops 19 more
  // frames make 59 of 60.
  Frames(30 * c.loops - 41);
  EXPECT_EQ(completed, 0);
  Frames(1);
  EXPECT_EQ(fader.value, c.finalValue);
  EXPECT_EQ(completed, 1);
  Frames(60);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(fader.value, c.finalValue);
}

INSTANTIATE_TEST_SUITE_P(Loops, TweenLoopTest,
                         ::testing::Values(LoopCase{"restart2", 2, LoopType::Restart, 1, 3},
                                           LoopCase{"yoyo2", 2, LoopType::Yoyo, 2, 0},
                                           LoopCase{"yoyo3", 3, LoopType::Yoyo, 2, 3},
                                           LoopCase{"restart3", 3, LoopType::Restart, 1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, EndlessYoyoSwingsAndNeverCompletes) {
  int completed = 0;
  TweenHandle handle =
      fader.FadeTo(1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; }).handle();
  // 225 frames: seven full loops take 210, and the eighth runs from 1 back to 0, so 15 frames into
  // it the value is 0.5.
  Frames(30 * 7 + 15);  // half way back in the eighth loop
  EXPECT_NEAR(fader.value, 0.5f, 1e-3);
  Frames(15);
  EXPECT_NEAR(fader.value, 0, 1e-3);
  EXPECT_TRUE(handle.active());
  handle.Kill(true);  // jumps to the end, but an endless animation has no completion
  // The value had just swung back to 0, so the end meant here is the target and not the last
  // turning point.
  EXPECT_EQ(fader.value, 1);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(handle.active());
}

TEST_F(TweenTest, KillingWithoutCompletingLeavesTheValueAndSkipsTheCallback) {
  int completed = 0;
  TweenHandle handle = fader.FadeTo(1, 0.5f).OnComplete([&] { ++completed; }).handle();
  Frames(15);
  handle.Kill();
  // Read after the kill, so the check below shows that no later frame writes to it.
  float stopped = fader.value;
  Frames(30);
  EXPECT_EQ(fader.value, stopped);
  EXPECT_EQ(completed, 0);
  handle.Kill(true);  // too late: it is already gone
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, KillAllStopsEveryAnimationOfTheTargetOnly) {
  auto& other = engine.scenes().CreateObject("other").Add<Fader>();
  int completed = 0;
  fader.FadeTo(1, 0.5f).OnComplete([&] { ++completed; });
  fader.FadeTo(1, 0.5f).SetRealTime().OnComplete([&] { ++completed; });
  other.FadeTo(1, 0.5f);
  Frames(10);
  EXPECT_EQ(engine.tweens().CountOf(&fader), 2);
  // Both of the fader's animations count, whether they run on game or real time; the other
  // object's goes on and finishes.
  EXPECT_EQ(engine.tweens().KillAll(&fader), 2);
  float stopped = fader.value;
  Frames(30);
  EXPECT_EQ(fader.value, stopped);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(other.value, 1);
}

TEST_F(TweenTest, KillAllWithCompleteJumpsToTheEndAndCompletesOnce) {
  int completed = 0;
  // After three frames the 1 s delay is not over, so the animation is ended before it ever began
  // to move; it must still write its target and complete.
  fader.FadeTo(5, 0.5f).SetDelay(1).OnComplete([&] { ++completed; });
  Frames(3);
  EXPECT_EQ(engine.tweens().KillAll(&fader, true), 1);
  EXPECT_EQ(fader.value, 5);
  EXPECT_EQ(completed, 1);
  // As long as the delay and the animation together, so a leftover would have completed a second
  // time.
  Frames(90);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DestroyedTargetDropsItsAnimationsQuietly) {
  int completed = 0;
  fader.FadeTo(1, 0.5f).OnComplete([&] { ++completed; });
  // This animation belongs to the transform and the one above to the component; destroying the
  // object must drop both.
  MoveTo(object.transform(), {5, 5, 0}, 0.5f).OnComplete([&] { ++completed; });
  Frames(5);
  object.Destroy();
  Frames(60);  // the setters would write to freed memory if they ran
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(engine.tweens().activeCount(), 0);
}

TEST_F(TweenTest, ColoursAndVectorsAnimateThroughTheGenericCall) {
  Color colour = Color::White();
  Vec2 anchored{0, 0};
  auto& tweens = engine.tweens();
  tweens.To(
      &fader, [&] { return colour; }, [&](Color c) { colour = c; }, Color{0, 0.5f, 1, 0}, 0.5f);
  // A plain local has no life token of its own, so the fader's is passed. The lambdas refer to
  // locals of this body, which is sound because both animations end within the 30 frames run here.
  tweens.To(
      &anchored, fader.lifeToken(), [&] { return anchored; }, [&](Vec2 v) { anchored = v; },
      Vec2{100, -40}, 0.5f);
  Frames(15);
  EXPECT_NEAR(colour.r, 0.5f, 1e-4);
  EXPECT_NEAR(colour.a, 0.5f, 1e-4);
  EXPECT_NEAR(anchored.x, 50, 1e-3);
  Frames(15);
  EXPECT_EQ(colour, (Color{0, 0.5f, 1, 0}));
  EXPECT_EQ(anchored, (Vec2{100, -40}));
}

TEST_F(TweenTest, CompletionMayStartTheNextAnimation) {
  // The popup's pattern: fade in, then grow.
  bool grown = false;
  // The callback adds a new animation while the finished one is still being handled. Each takes
  // 0.1 s, which is 6 frames.
  fader.FadeTo(1, 0.1f).SetRealTime().OnComplete(
      [&] { ScaleTo(object.transform(), 2, 0.1f).OnComplete([&] { grown = true; }); });
  Frames(6);
  EXPECT_EQ(fader.value, 1);
  // The new animation must not advance in the frame that created it, so the scale is still
  // untouched.
  EXPECT_EQ(object.transform().localScale(), Vec3::One());
  Frames(6);
  EXPECT_TRUE(grown);
  EXPECT_EQ(object.transform().localScale(), Vec3(2, 2, 2));
}

TEST_F(TweenTest, MovesReachWorldAndLocalTargets) {
  auto& parent = engine.scenes().CreateObject("parent");
  parent.transform().SetPosition({10, 0, 0});
  object.SetParent(&parent, false);
  // Targets a world position: with the parent at x = 10, the local x has to end at -9.
  MoveTo(object.transform(), {1, 2, 0}, 0.5f);
  Frames(30);
  EXPECT_NEAR(object.transform().position().x, 1, 1e-5);
  EXPECT_NEAR(object.transform().position().y, 2, 1e-5);
  MoveLocalX(object.transform(), -220, 0.5f);
  Frames(30);
  EXPECT_NEAR(object.transform().localPosition().x, -220, 1e-5);
  // The local move along x leaves the y from the earlier move alone.
  EXPECT_NEAR(object.transform().localPosition().y, 2, 1e-5);
  // Finished animations are no longer held, so there is nothing left to stop.
  EXPECT_EQ(engine.tweens().KillAll(&object.transform()), 0);
}

TEST_F(TweenTest, KillAllOfATransformStopsItsObjectsAnimations) {
  ScaleTo(object.transform(), Vec3(2, 3, 1), 0.5f);
  MoveLocalY(object.transform(), -30, 0.5f);
  // The transform and its object name the same target: both animations are stopped through one,
  // and none is left when counting by the other.
  EXPECT_EQ(engine.tweens().KillAll(&object.transform()), 2);
  EXPECT_EQ(engine.tweens().CountOf(&object), 0);
}

struct TurnCase {
  const char* name;
  float from, to;
  RotateMode mode;
  float halfway;  // modulo 360
};

class RotateTest : public TweenTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RotateTest, TurnsTheWayAskedAndLandsOnTheTarget) {
  const TurnCase& c = GetParam();
  object.transform().SetRotation(c.from);
  RotateTo(object.transform(), c.to, 0.5f, c.mode);
  Frames(15);
  // fmod keeps the sign of its first argument, so 720 is added first to bring negative angles into
  // 0..360: -45 becomes 675 and then 315.
  float half = std::fmod(object.transform().rotation() + 720, 360.0f);
  EXPECT_NEAR(half, c.halfway, 1e-3);
  Frames(15);
  // The final angle is the one asked for, not an equivalent: the shortest way from 350 to 10
  // passes 360 but must end at 10, not 370.
  EXPECT_EQ(object.transform().rotation(), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, RotateTest,
    ::testing::Values(TurnCase{"shortest_across_zero", 350, 10, RotateMode::Shortest, 0},
                      TurnCase{"literal_across_zero", 350, 10, RotateMode::Literal, 180},
                      TurnCase{"shortest_negative", 30, -30, RotateMode::Shortest, 0},
                      TurnCase{"shortest_wraps_target", 0, 270, RotateMode::Shortest, 315}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShortestTurnTest, StaysWithinHalfATurn) {
  EXPECT_FLOAT_EQ(ShortestTurn(350, 10), 20);
  EXPECT_FLOAT_EQ(ShortestTurn(10, 350), -20);
  EXPECT_FLOAT_EQ(ShortestTurn(0, 720 + 90), 90);
  // A turn of exactly half goes the negative way, so results lie from -180 up to but not including
  // 180.
  EXPECT_FLOAT_EQ(ShortestTurn(0, 180), -180);
}

TEST_F(TweenTest, PunchSwingsAroundTheStartScaleAndEndsExactlyOnIt) {
  object.transform().SetLocalScale({2, 2, 1});
  PunchScale(object.transform(), {1.2f, 1.2f, 1.2f}, 1, 2, 1);
  float lowest = 2, highest = 2;
  // Stops one frame before the end of the 1 s punch, so that the final frame can be checked on its
  // own for an exact return to the start scale.
  for (int i = 0; i < 59; ++i) {
    engine.Frame(kFrame);
    float x = object.transform().localScale().x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
  }
  EXPECT_GT(highest, 2.5f);
  EXPECT_LT(lowest, 1.5f);  // elasticity 1 swings past the start as far as the punch
  // A punch of 1.2 on a start of 2 may reach 3.2 at most.
  EXPECT_LE(highest, 2 + 1.2f);
  engine.Frame(kFrame);
  EXPECT_EQ(object.transform().localScale(), Vec3(2, 2, 1));
}

TEST(PunchOffsetTest, ElasticityZeroNeverGoesBelowTheStart) {
  for (int i = 0; i <= 100; ++i) {
    Vec3 o = PunchOffset({1, 1, 1}, i / 100.0f, 10, 0);
    EXPECT_GE(o.x, 0) << i;
  }
  // Both ends give exactly zero even with full elasticity, so a punch neither jumps at its start
  // nor leaves a remainder.
  EXPECT_EQ(PunchOffset({1, 1, 1}, 1, 10, 1), Vec3());
  EXPECT_EQ(PunchOffset({1, 1, 1}, 0, 10, 1), Vec3());
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Relies on the enumerators running from 0 without gaps and on InOutBounce being the last; a
  // curve added after it would not be covered.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    auto ease = static_cast<Ease>(e);
    EXPECT_EQ(EvaluateEase(ease, 0), 0) << EaseName(ease);
    EXPECT_EQ(EvaluateEase(ease, 1), 1) << EaseName(ease);
    EXPECT_EQ(ParseEase(EaseName(ease)), ease) << EaseName(ease);
    // Just before the end the curve must already be close to 1, so that the exact end value is not
    // reached by a jump.
    EXPECT_NEAR(EvaluateEase(ease, 0.999f), 1, 0.05f) << EaseName(ease);
  }
}

TEST(EaseTest, KnownMidpoints) {
  struct Case {
    Ease ease;
    float t, value;
  };
  // Worked by hand: OutCubic at 0.5 is 1 - 0.5^3 = 0.875. InOutBounce at 0.25 is halfway through
  // its mirrored first half, so (1 - 0.765625) / 2 = 0.117.
  for (const Case& c : {Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::InQuad, 0.5f, 0.25f},
                        Case{Ease::OutCubic, 0.5f, 0.875f}, Case{Ease::InOutSine, 0.5f, 0.5f},
                        Case{Ease::OutBounce, 0.5f, 0.765625f}, Case{Ease::InOutBounce, 0.5f, 0.5f},
                        Case{Ease::InOutBounce, 0.25f, (1 - 0.765625f) / 2}})
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.value, 1e-5) << EaseName(c.ease) << " at " << c.t;
  // The Back curves leave the range 0..1, so an animated value can pass its target or dip below
  // its start.
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1);  // overshoots
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0);
}

TEST(EaseTest, NamesParseInWordsOrCamelCase) {
  EXPECT_EQ(ParseEase("out-bounce"), Ease::OutBounce);
  EXPECT_EQ(ParseEase("InOutBounce"), Ease::InOutBounce);
  EXPECT_EQ(ParseEase("in out quad"), Ease::InOutQuad);
  EXPECT_EQ(ParseEase("LINEAR"), Ease::Linear);
  // An unknown or empty name gives no value instead of falling back to some default curve.
  EXPECT_EQ(ParseEase("bouncy"), std::nullopt);
  EXPECT_EQ(ParseEase(""), std::nullopt);
}

}  // namespace
