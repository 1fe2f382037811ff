/*
 * Checks the flight's curve formula on its own, then a whole flight and a pooled hit effect in a
 * running game. The flight test steps the engine by a fixed 0.02 s and compares positions between
 * frames, so its counts follow from duration divided by step. The pool test lets the timer send an
 * effect back, then draws until the same copy returns, to show that its state was reset.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/game_constants.h"
#include "core/pool_manager.h"
#include "engine/ui/rect_transform.h"
#include "game_fixture.h"
#include "obstacles/do_move_transform.h"
#include "obstacles/effect_destroy.h"

namespace {

using engine::Vec3;

class EffectsTest : public GameFixture {
 protected:
  /// A UI element at the screen's top-right corner, as the HUD's coin counter is.
  engine::RectTransform& Goal() {
    engine::SceneObject& goal =
        engine::Scenes().CreateObject("Goal", engine::Scenes().FindObject("UI"));
    auto& rect = goal.Add<engine::RectTransform>();
    rect.Set({1, 1}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {50, 50});
    return rect;
  }
  struct Host : engine::Behaviour {};
};

TEST(BezierTest, TheCurveStartsAtTheFirstPointAndEndsAtTheLast) {
  const Vec3 p0{1, 2, 0}, p1{5, -3, 1}, p2{-4, 7, 2}, p3{3, 3, 3};
  EXPECT_EQ(DoMoveTransform::ApplyBezierCurve(p0, p1, p2, p3, 0), p0);
  EXPECT_EQ(DoMoveTransform::ApplyBezierCurve(p0, p1, p2, p3, 1), p3);
  const Vec3 mid = DoMoveTransform::ApplyBezierCurve(p0, p1, p2, p3, 0.5f);
  // At t = 0.5 the cubic weights are 1/8, 3/8, 3/8 and 1/8, which gives 0.125 + 1.875 - 1.5 +
  // 0.375 = 0.875.
  EXPECT_FLOAT_EQ(mid.x, 0.125f * 1 + 0.375f * 5 + 0.375f * -4 + 0.125f * 3);
}

TEST_F(EffectsTest, AHalfSecondFlightAtFiftyFramesASecondMovesTwentyFiveTimesThenCallsBack) {
  Frames(1);
  for (int i = 0; i < 3; ++i) eng.Frame(0.02f);  // frame time is now 0.02 s
  engine::SceneObject& coin = engine::Scenes().CreateObject("Coin");
  coin.transform().SetPosition({-1, -3, 0});
  Host& host = coin.Add<Host>();
  engine::RectTransform& goal = Goal();
  int calls = 0, moves = 0;
  Vec3 last = coin.transform().position();
  DoMoveTransform(host, coin.transform(), &goal, 0.5f, 0, [&] { ++calls; });
  int frames = 0;
  std::vector<Vec3> path;
  auto moved = [&] {
    Vec3 now = coin.transform().position();
    if (!(now == last)) {
      ++moves;
      path.push_back(now);
    }
    last = now;
  };
  moved();  // the routine's first step runs as it starts
  // 0.5 s at 0.02 s a step is 25 moves: one already counted above and one in each of 24 frames;
  // frame 25 brings the callback. The cap of 100 ends the loop if it does not come.
  while (calls == 0 && frames < 100) {
    eng.Frame(0.02f);
    ++frames;
    if (calls == 0) moved();
  }
  EXPECT_EQ(moves, 25);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(frames, 25) << "the callback comes one frame after the last move";
  Frames(5);
  EXPECT_EQ(calls, 1);
  // With no bend every point lies on the line from the start to the goal.
  const Vec3 end = path.back();
  for (const Vec3& p : path) {
    // Cross product of start-to-point and start-to-end, with the start at (-1, -3); it is zero
    // when the point lies on the line.
    const float cross = (p.x + 1) * (end.y + 3) - (p.y + 3) * (end.x + 1);
    EXPECT_NEAR(cross, 0, 1e-2f);
  }
}

TEST_F(EffectsTest, AHitEffectGoesBackToItsPoolAfterItsTimerAndIgnoresASecondPlay) {
  PoolManager& pools = *PoolManager::instance();
  engine::SceneObject* effect = pools.GetObject(GameConstants::HIT_EFFECT, {0, 0, 0}, 0);
  ASSERT_NE(effect, nullptr);
  EffectDestroy& destroy = *effect->Get<EffectDestroy>();
  ASSERT_NE(destroy.particle, nullptr);
  destroy.Play();
  Frames(static_cast<int>(destroy.timer * 60 / 2));
  destroy.Play();  // does not restart the running timer
  EXPECT_TRUE(destroy.isPlayingCouroutine);
  // With a timer of 1 s this makes 30 frames, then 32, past the 60 needed; a timer restarted by
  // the second Play would still have 28 to go. The two extra frames cover what the casts cut off.
  Frames(static_cast<int>(destroy.timer * 60 / 2) + 2);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_FALSE(destroy.isPlayingCouroutine);
  engine::SceneObject* again = nullptr;
  for (int i = 0; i < 10 && again != effect; ++i)
    again = pools.GetObject(GameConstants::HIT_EFFECT, {0, 0, 0}, 0);
  ASSERT_EQ(again, effect) << "the pool hands the copy out again";
  destroy.Play();
  EXPECT_TRUE(destroy.isPlayingCouroutine) << "a returned effect plays again";
}

}  // namespace
