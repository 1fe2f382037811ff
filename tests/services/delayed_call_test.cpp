/*
 * Steps an engine by hand so that Common::DelayedCall sees time pass only in frames of 0.1 s. The
 * tests count callback runs in a local captured by reference and compare the count with the game
 * time gone by. The last one also tells, by the object named "Delayed Calls", whether the calls
 * run on the host it set or on one of their own.
 */
#include "services/delayed_call.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace {

class DelayedCallTest : public ::testing::Test {
 protected:
  /// Runs frames of 0.1 s real time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(0.1f);
  }
  engine::Engine eng;
};

TEST_F(DelayedCallTest, CallsOnceAfterTheDelayInGameTime) {
  int calls = 0;
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  Common::DelayedCall::After([&calls, token] { ++calls; }, 0.5f);
  // Leaves the callback's capture as the only owner of the token, so `watch` expires just when the
  // last copy of the callback is gone.
  token.reset();
  Frames(3);
  EXPECT_EQ(calls, 0);
  Frames(4);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(watch.expired());  // the callback was dropped after it ran
  Frames(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallTest, HoldsStillWhileTheGameIsPaused) {
  int calls = 0;
  Common::DelayedCall::After([&] { ++calls; }, 0.2f);
  eng.clock().SetTimeScale(0);
  // Runs 2 s of real time, ten times the delay, at time scale 0.
  Frames(20);
  EXPECT_EQ(calls, 0);
  eng.clock().SetTimeScale(1);
  Frames(4);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallTest, RunsOnTheHostAndOutlivesTheScreenThatAsked) {
  auto& manager = eng.scenes().CreateObject("GameManager");
  auto& host = manager.Add<engine::Behaviour>();
  Common::DelayedCall::SetHost(&host);
  auto& screen = eng.scenes().CreateObject("Screen");
  int calls = 0;
  Common::DelayedCall::After([&] { ++calls; }, 0.2f);
  screen.SetActive(false);
  Frames(4);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(eng.scenes().FindObject("Delayed Calls"), nullptr);

  // Without a live host the calls get a host object of their own.
  manager.Destroy();
  Frames(1);
  Common::DelayedCall::After([&] { ++calls; }, 0.1f);
  EXPECT_NE(eng.scenes().FindObject("Delayed Calls"), nullptr);
  Frames(3);
  EXPECT_EQ(calls, 2);
}

}  // namespace
