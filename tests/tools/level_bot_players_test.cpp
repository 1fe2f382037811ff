// The level bot's players keep to human limits and do what a careful player does: the NORMAL
// finger waits its reaction time and never outruns its top speed, the REVERSE taps stay above
// the restricted area and meet the patrolling bucket.

#include <gtest/gtest.h>

#include <cmath>

#include "levelbot/bot_players.h"

namespace {

using levelbot::BallSeen;
using levelbot::Field;
using levelbot::NormalPlayer;
using levelbot::PlayerLimits;
using levelbot::ReversePlayer;
using levelbot::Touch;
using levelbot::View;

constexpr double kFrame = 1.0 / 60;

/// A ball released at (x, y) at `released`, falling freely: where it is at time t.
BallSeen Falling(uint64_t id, float x, float y, double released, double t, float g = 9.81f) {
  const auto s = static_cast<float>(t - released);
  return {id, {x, y - g * s * s / 2}, {0, -g * s}, false};
}

TEST(LevelBotNormalPlayer, WaitsItsReactionAndNeverOutrunsItsFinger) {
  struct Case {
    float reaction;
    float expectedWait;
  };
  // A reaction asked below the human floor is held at the floor.
  for (Case c : {Case{0.2f, 0.2f}, Case{0.4f, 0.4f}, Case{0.05f, levelbot::kMinReaction}}) {
    PlayerLimits limits;
    limits.reaction = c.reaction;
    limits.fingerSpeed = 6;
    limits.aimError = 0;
    Field field;
    field.dropXs = {0};
    NormalPlayer player(field, limits, 1);
    float last = 0, atRim = -9;
    double firstMove = -1;
    for (int frame = 0; frame < 120; ++frame) {
      const double t = frame * kFrame;
      View view{t, {Falling(1, 2.0f, 4.3f, 0, t)}, {}, 0, true, 1};
      std::vector<Touch> touches = player.Step(view);
      ASSERT_EQ(touches.size(), 1u);
      EXPECT_EQ(touches[0].kind, frame == 0 ? Touch::Kind::Down : Touch::Kind::Move);
      const float moved = std::abs(touches[0].at.x - last);
      EXPECT_LE(moved, limits.fingerSpeed * kFrame + 1e-4) << "frame " << frame;
      if (moved > 1e-5f && firstMove < 0) firstMove = t;
      last = touches[0].at.x;
      if (view.balls[0].position.y >= field.catchY) atRim = last;
    }
    EXPECT_GE(firstMove, c.expectedWait - 1e-6) << "reaction " << c.reaction;
    EXPECT_LE(firstMove, c.expectedWait + 2 * kFrame) << "reaction " << c.reaction;
    EXPECT_NEAR(atRim, 2.0f, 0.01f) << "the finger is under the ball when it reaches the rim";
  }
}

TEST(LevelBotNormalPlayer, GoesForTheBallThatArrivesFirst) {
  PlayerLimits limits;
  limits.aimError = 0;
  NormalPlayer player(Field{}, limits, 1);
  const Field field;
  float whenRight = 0, whenLeft = 0;
  for (int frame = 0; frame < 120; ++frame) {
    const double t = frame * kFrame;
    // The ball on the right was released earlier: it reaches the rim first, the other 0.6 s
    // later, time enough to get there too.
    View view{t, {Falling(1, -1.5f, 4.3f, 0, t), Falling(2, 1.5f, 4.3f, -0.6, t)}, {}, 0, true, 5};
    const float x = player.Step(view)[0].at.x;
    if (view.balls[1].position.y >= field.catchY) whenRight = x;
    if (view.balls[0].position.y >= field.catchY) whenLeft = x;
  }
  EXPECT_NEAR(whenRight, 1.5f, 0.01f);
  EXPECT_NEAR(whenLeft, -1.5f, 0.01f);
}

/// A REVERSE level in miniature: the bucket patrols as the game's does, each tap drops a ball
/// that falls straight down; answers the taps and how many balls met the bucket.
struct MiniReverse {
  MiniReverse() { field.restrictedEdge = {{-2.9f, -1}, {2.9f, -1}}; }
  Field field;
  std::vector<Touch> taps;
  int caught = 0, dropped = 0;
  /// A flipper across the screen at y 0 that turns over every `flipEvery` seconds (0: none):
  /// a ball passing it goes on 1.2 to the right or to the left, by the side it tips to.
  double flipEvery = 0;
  /// Whether the player is shown the flipper's side.
  bool showFlipper = true;

  void Play(ReversePlayer& player, int balls) {
    float bucket = 0;
    bool right = true;
    struct Flying {
      uint64_t id;
      float x, y;
      double at;
      bool done = false;
      bool shifted = false;
    };
    std::vector<Flying> flying;
    uint64_t next = 0;
    for (int frame = 0; frame < 60 * 180 && (dropped < balls || !flying.back().done); ++frame) {
      const double t = frame * kFrame;
      const bool tipsRight = flipEvery > 0 && static_cast<long>(t / flipEvery) % 2 == 1;
      View view{t, {}, {}, bucket, right, balls - dropped};
      if (flipEvery > 0 && showFlipper) view.signs.push_back({0, 3, 0, tipsRight, true});
      for (Flying& f : flying) {
        if (f.done) continue;
        BallSeen seen = Falling(f.id, f.x, f.y, f.at, t, field.gravity);
        if (flipEvery > 0 && !f.shifted && seen.position.y < 0) {
          f.shifted = true;
          f.x += tipsRight ? 1.2f : -1.2f;
          seen.position.x = f.x;
        }
        if (seen.position.y < field.catchY) {
          f.done = true;
          if (std::abs(seen.position.x - bucket) <= field.catchHalfWidth) ++caught;
          seen.caught = std::abs(seen.position.x - bucket) <= field.catchHalfWidth;
        }
        view.balls.push_back(seen);
      }
      for (const Touch& touch : player.Step(view))
        if (touch.kind == Touch::Kind::Down) {
          taps.push_back(touch);
          flying.push_back({++next, touch.at.x, touch.at.y, t});
          ++dropped;
        }
      // The patrol: turn at the edges, then move at its speed.
      const float lo = field.xMin + field.bucketHalfWidth, hi = field.xMax - field.bucketHalfWidth;
      if (bucket >= hi)
        right = false;
      else if (bucket <= lo)
        right = true;
      bucket += static_cast<float>(kFrame) * field.patrolSpeed * (right ? 1.f : -1.f);
    }
  }
};

TEST(LevelBotReversePlayer, TapsAboveTheRestrictedAreaInTimeForTheBucket) {
  MiniReverse mini;
  // A restricted area whose edge rises in the middle.
  mini.field.restrictedEdge = {{-2.9f, 0}, {0, 1.5f}, {2.9f, 0}};
  PlayerLimits limits;
  limits.timingError = 0;
  ReversePlayer player(mini.field, limits, 3);
  mini.Play(player, 12);
  ASSERT_EQ(mini.dropped, 12);
  for (const Touch& tap : mini.taps)
    EXPECT_GT(tap.at.y, mini.field.EdgeAt(tap.at.x) + 0.2f) << "tap at x " << tap.at.x;
  EXPECT_EQ(mini.caught, 12) << "straight falls and exact timing catch every ball";
}

TEST(LevelBotReversePlayer, ATimingErrorCostsBalls) {
  MiniReverse steady, shaky;
  PlayerLimits limits;
  limits.timingError = 0;
  ReversePlayer sure(steady.field, limits, 5);
  steady.Play(sure, 20);
  limits.timingError = 0.4f;
  ReversePlayer unsure(shaky.field, limits, 5);
  shaky.Play(unsure, 20);
  EXPECT_EQ(steady.caught, 20);
  EXPECT_LT(shaky.caught, 16);
}

TEST(LevelBotReversePlayer, LearnsWhereAFlipperSendsBallsAndItsRhythm) {
  PlayerLimits limits;
  limits.timingError = 0;
  auto play = [&](bool shown) {
    MiniReverse mini;
    mini.flipEvery = 2.5;
    mini.showFlipper = shown;
    mini.field.restrictedEdge = {{-2.9f, 0.5f}, {2.9f, 0.5f}};  // every tap falls past it
    ReversePlayer player(mini.field, limits, 7);
    mini.Play(player, 30);
    EXPECT_EQ(mini.dropped, 30);
    return mini.caught;
  };
  // Told nothing, a player learns one landing per spot and the flipper spoils half of them;
  // reading the flipper's side and rhythm, it tells the two apart.
  const int blind = play(false), seeing = play(true);
  EXPECT_GE(seeing, blind + 6) << "blind " << blind << ", seeing " << seeing;
  EXPECT_GE(seeing, 15);
}

TEST(LevelBotGeometry, PatrolTurnsAtTheEdgesAndWrapsBalls) {
  Field field;  // patrol between -1.6125 and 1.6125 at 5 units a second
  struct Case {
    float x;
    bool right;
    float seconds;
    float expected;
  };
  for (Case c : {Case{0, true, 0.2f, 1.0f}, Case{0, true, 0.5f, 1.6125f - 0.8875f},
                 Case{0, false, 0.5f, -1.6125f + 0.8875f}, Case{1.0f, true, 1.29f + 0.645f, -1.0f}})
    EXPECT_NEAR(levelbot::PatrolAhead(field, c.x, c.right, c.seconds), c.expected, 1e-3)
        << c.x << (c.right ? " right " : " left ") << c.seconds;
  EXPECT_NEAR(levelbot::Wrap(field, 3.0f), 3.0f - field.width(), 1e-5);
  EXPECT_NEAR(levelbot::WrapDelta(field, 2.5f, -2.5f), field.width() - 5.0f, 1e-4)
      << "across the wrapping edge is the short way";
  EXPECT_NEAR(field.EdgeAt(0), -5, 1e-6) << "no restricted area: the whole screen may be tapped";
}

}  // namespace
