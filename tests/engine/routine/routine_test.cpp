/*
 * Runs coroutines on an engine stepped in fixed 1/60 s frames and checks when each part runs, what
 * stops it and when its locals are destroyed. The coroutines report through references to test
 * locals: a log, a tick counter or a flag that the test reads between frames. Guard objects inside
 * them count destructions, which shows whether a suspended coroutine was really torn down. Because
 * of those references, a routine must have ended before the locals it writes to go out of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/routine/routine_wait.h"

using namespace engine;

namespace {

// With this step an expected frame count is seconds times 60, divided by the time scale for
// game-time waits: 1 s at half scale takes 120 frames.
constexpr float kFrame = 1.0f / 60;

class Host : public Behaviour {};

/// Counts its destructions, to see that a stopped routine's locals are destroyed.
struct Guard {
  // The counter is held by reference, so it must outlive the coroutine that owns the guard.
  explicit Guard(int& count) : _count(count) {}
  ~Guard() { ++_count; }
  int& _count;
};

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() : object(engine.scenes().CreateObject("host")), host(object.Add<Host>()) {}

  /// Runs frames until done() or the limit; returns the frames run.
  template <typename F>
  int FramesUntil(F done, int limit = 1000) {
    // The condition is tested before each frame, so one that already holds returns 0. A condition
    // that never holds returns the limit, which makes the caller's comparison fail instead of
    // hanging the test.
    int frames = 0;
    while (!done() && frames < limit) {
      engine.Frame(kFrame);
      ++frames;
    }
    return frames;
  }

  // The engine must stay declared before the two references: members are initialised in
  // declaration order, and both are made from it.
  Engine engine;
  SceneObject& object;
  Host& host;
};

// The flag is set in the same resume that ends the wait, so the frame on which it turns true is
// the frame on which the wait ended.
Routine Waiter(float seconds, bool real, bool& done) {
  if (real)
    co_await WaitRealSeconds(seconds);
  else
    co_await WaitSeconds(seconds);
  done = true;
}

struct TimedCase {
  const char* name;
  float seconds;
  // Affects only the game-time cases: 1 s at scale 2 ends after 30 frames, while a real-time half
  // second still ends after 30 frames at scale 0.
  float scale;
  bool real;
  int expectedFrames;  // of 1/60 s real time
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base beside the one from RoutineTest.
class RoutineTimingTest : public RoutineTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(RoutineTimingTest, WaitEndsAfterTheRightTime) {
  const TimedCase& c = GetParam();
  engine.clock().SetTimeScale(c.scale);
  bool done = false;
  host.StartRoutine(Waiter(c.seconds, c.real, done));
  // Even a wait of zero seconds suspends, so the flag cannot be set before a frame has run.
  EXPECT_FALSE(done);
  int frames = FramesUntil([&] { return done; });
  EXPECT_EQ(frames, c.expectedFrames);
}

INSTANTIATE_TEST_SUITE_P(Waits, RoutineTimingTest,
                         ::testing::Values(TimedCase{"game_1s_scale1", 1, 1, false, 60},
                                           TimedCase{"game_1s_scale_half", 1, 0.5f, false, 120},
                                           TimedCase{"game_1s_scale_double", 1, 2, false, 30},
                                           TimedCase{"real_1s_scale_half", 1, 0.5f, true, 60},
                                           TimedCase{"real_half_s_paused", 0.5f, 0, true, 30},
                                           TimedCase{"game_zero_waits_a_frame", 0, 1, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, GameTimeWaitHoldsStillWhilePausedAndResumesAfter) {
  bool done = false;
  host.StartRoutine(Waiter(0.5f, false, done));
  for (int i = 0; i < 15; ++i) engine.Frame(kFrame);  // a quarter second played
  engine.clock().SetTimeScale(0);
  // Ten seconds of real time pass here and must add nothing: 0.25 s of the 0.5 s wait is left,
  // which is the 15 frames expected at the end.
  for (int i = 0; i < 600; ++i) engine.Frame(kFrame);
  EXPECT_FALSE(done);
  engine.clock().SetTimeScale(1);
  EXPECT_EQ(FramesUntil([&] { return done; }), 15);
}

Routine Steps(std::vector<std::string>& log) {
  log.push_back("start");
  co_await NextFrame();
  log.push_back("frame1");
  co_await NextFrame();
  log.push_back("frame2");
}

TEST_F(RoutineTest, FirstPartRunsInsideStartAndEachNextFrameWaitsOneFrame) {
  std::vector<std::string> log;
  engine.Frame(kFrame);
  RoutineHandle handle = host.StartRoutine(Steps(log));
  // No frame has run since the start, so this entry was written inside StartRoutine itself.
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  EXPECT_TRUE(handle.running());
  engine.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "frame1"}));
  engine.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "frame1", "frame2"}));
  // The resume that wrote "frame2" also ran off the end of the body, so the routine is over in
  // that frame and not one later.
  EXPECT_FALSE(handle.running());
}

/// Starts a routine from inside OnFrame, as game code does.
class FrameStarter : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  bool start = false;
  void OnFrame() override {
    if (!start) return;
    // Cleared before starting, so later frames do not start a second routine.
    start = false;
    StartRoutine(Steps(*log));
  }
};

TEST_F(RoutineTest, RoutineStartedDuringAFrameResumesInTheNextFrame) {
  std::vector<std::string> log;
  auto& starter = object.Add<FrameStarter>();
  starter.log = &log;
  engine.Frame(kFrame);
  starter.start = true;
  // The routine starts in the middle of this frame. Its NextFrame must not be satisfied by the
  // frame already under way, or "frame1" would appear here too.
  engine.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  engine.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "frame1"}));
}

// Both parameters are references kept across the wait, so the condition sees later changes to the
// caller's flag. The flag must therefore be a variable that outlives the routine, not a temporary.
Routine Until(const bool& flag, int& resumed) {
  co_await WaitUntil([&] { return flag; });
  ++resumed;
}

TEST_F(RoutineTest, WaitUntilChecksNowAndThenOnceAFrame) {
  bool flag = true;
  int resumed = 0;
  host.StartRoutine(Until(flag, resumed));
  EXPECT_EQ(resumed, 1);  // already true: no wait

  flag = false;
  host.StartRoutine(Until(flag, resumed));
  for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
  EXPECT_EQ(resumed, 1);
  flag = true;
  engine.Frame(kFrame);
  EXPECT_EQ(resumed, 2);
}

Routine Child(std::vector<std::string>& log, int& guards) {
  Guard guard(guards);
  log.push_back("child start");
  co_await WaitSeconds(0.5f);
  log.push_back("child end");
}

// Awaiting the child starts it at once, and the parent goes on in the same frame in which the
// child ends.
Routine Parent(std::vector<std::string>& log, int& guards) {
  Guard guard(guards);
  log.push_back("parent start");
  co_await Child(log, guards);
  log.push_back("parent after child");
  co_await NextFrame();
  log.push_back("parent end");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
  std::vector<std::string> log;
  int guards = 0;
  RoutineHandle handle = host.StartRoutine(Parent(log, guards));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  // The log jumps from two entries to four in frame 30 (0.5 s): the child's end and the parent's
  // next line share that frame.
  EXPECT_EQ(FramesUntil([&] { return log.size() == 4; }), 30);
  EXPECT_EQ(log[2], "child end");
  EXPECT_EQ(log[3], "parent after child");
  EXPECT_EQ(guards, 1);  // the child's frame is gone once it has ended
  engine.Frame(kFrame);
  EXPECT_EQ(log.back(), "parent end");
  EXPECT_EQ(guards, 2);
  EXPECT_FALSE(handle.running());
}

// The loop has no exit, so the guard can be counted only when the suspended coroutine is destroyed
// from outside.
Routine Forever(int& guards, int& ticks) {
  Guard guard(guards);
  for (;;) {
    co_await NextFrame();
    ++ticks;
  }
}

Routine ParentOfForever(int& guards, int& ticks) {
  Guard guard(guards);
  co_await Forever(guards, ticks);
}

TEST_F(RoutineTest, HandleStopsAndDestroysTheFramesOfNestedRoutines) {
  int guards = 0, ticks = 0;
  RoutineHandle handle = host.StartRoutine(ParentOfForever(guards, ticks));
  for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(handle.running());
  handle.Stop();
  EXPECT_FALSE(handle.running());
  // Only the outer routine was started through the host, yet stopping its handle must also destroy
  // the child it is waiting for.
  EXPECT_EQ(guards, 2);  // parent and child locals destroyed at once
  for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
  EXPECT_EQ(ticks, 3);
  handle.Stop();  // a second stop is harmless
  EXPECT_EQ(RoutineScheduler::Get().runningCount(), 0);
}

enum class HostEnd { Deactivate, Destroy, Disable, StopAll };

class RoutineHostEndTest : public RoutineTest, public ::testing::WithParamInterface<HostEnd> {};

// One frame runs before the host ends and three after it, so the stopped routine stays at 1 tick
// while the other reaches 1 + 3 = 4.
TEST_P(RoutineHostEndTest, RoutinesStopWithTheirHost) {
  int guards = 0, ticks = 0;
  RoutineHandle handle = host.StartRoutine(Forever(guards, ticks));
  // A routine on another object is not affected.
  auto& other = engine.scenes().CreateObject("other").Add<Host>();
  int otherGuards = 0, otherTicks = 0;
  RoutineHandle otherHandle = other.StartRoutine(Forever(otherGuards, otherTicks));
  engine.Frame(kFrame);
  switch (GetParam()) {
    case HostEnd::Deactivate:
      object.SetActive(false);
      break;
    case HostEnd::Destroy:
      object.Destroy();
      break;
    case HostEnd::Disable:
      host.SetEnabled(false);
      break;
    case HostEnd::StopAll:
      host.StopAllRoutines();
      break;
  }
  // Checked before another frame runs: each of the four ways must stop the routine within the call
  // itself, not at the next update.
  EXPECT_FALSE(handle.running());
  EXPECT_EQ(guards, 1);
  for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(otherHandle.running());
  EXPECT_EQ(otherTicks, 4);
  EXPECT_EQ(otherGuards, 0);
  // The other routine counts into this body's locals: it must end before they go.
  otherHandle.Stop();
  EXPECT_EQ(otherGuards, 1);
}

INSTANTIATE_TEST_SUITE_P(Ends, RoutineHostEndTest,
                         ::testing::Values(HostEnd::Deactivate, HostEnd::Destroy, HostEnd::Disable,
                                           HostEnd::StopAll));

Routine DeactivatesOwnHost(SceneObject& object, std::vector<std::string>& log, int& guards) {
  Guard guard(guards);
  co_await NextFrame();
  // The routine is executing while its host goes inactive, so it cannot be destroyed on the spot;
  // that happens once it reaches its next wait, still within this frame.
  object.SetActive(false);
  log.push_back("after deactivate");  // the current part still finishes
  co_await NextFrame();
  log.push_back("never");
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsHostEndsAtItsNextWait) {
  std::vector<std::string> log;
  int guards = 0;
  RoutineHandle handle = host.StartRoutine(DeactivatesOwnHost(object, log, guards));
  engine.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"after deactivate"}));
  EXPECT_EQ(guards, 1);
  EXPECT_FALSE(handle.running());
  // Reactivating the host must not bring the ended routine back.
  object.SetActive(true);
  for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(RoutineTest, StartingOnAnInactiveHostWarnsAndRunsNothing) {
  object.SetActive(false);
  int guards = 0, ticks = 0;
  // The test compares against the count taken here, so warnings logged earlier do not matter.
  int warnings = Log::GetCounts().warning;
  RoutineHandle handle = host.StartRoutine(Forever(guards, ticks));
  EXPECT_EQ(Log::GetCounts().warning, warnings + 1);
  EXPECT_FALSE(handle.running());
  object.SetActive(true);
  for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(guards, 0);  // the frame never ran, so the local never existed
}

// The counters live outside the inner block because the engine's destructor still writes to them
// through the guards. One routine has a host and the other is started with none, so shutdown must
// reach both kinds.
TEST(RoutineEngineTest, EngineShutdownDestroysPendingRoutines) {
  int guards = 0, ticks = 0;
  {
    Engine engine;
    auto& host = engine.scenes().CreateObject("h").Add<Host>();
    host.StartRoutine(Forever(guards, ticks));
    RoutineScheduler::Get().Start(Forever(guards, ticks), nullptr);
  }
  EXPECT_EQ(guards, 2);
}

// The handle is taken by reference because the test assigns it only after this routine has
// started; a copy would still be the empty handle.
Routine StopsAnother(RoutineHandle& other, int& step) {
  co_await NextFrame();
  other.Stop();
  step = 1;
}

TEST_F(RoutineTest, ARoutineMayStopAnotherDuringTheSamePass) {
  int guards = 0, ticks = 0, step = 0;
  RoutineHandle target;
  host.StartRoutine(StopsAnother(target, step));
  target = host.StartRoutine(Forever(guards, ticks));
  engine.Frame(kFrame);
  EXPECT_EQ(step, 1);
  EXPECT_FALSE(target.running());
  EXPECT_EQ(guards, 1);
}

// Throws after a wait, so the exception arises while a frame resumes the routine and not inside
// StartRoutine.
Routine Throws(int& guards) {
  Guard guard(guards);
  co_await NextFrame();
  throw std::runtime_error("broken");
}

Routine AwaitsThrower(int& guards, bool& after) {
  co_await Throws(guards);
  after = true;
}

TEST_F(RoutineTest, AnEscapingExceptionIsLoggedAndEndsTheRoutine) {
  int guards = 0;
  bool after = false;
  int errors = Log::GetCounts().error;
  RoutineHandle handle = host.StartRoutine(AwaitsThrower(guards, after));
  engine.Frame(kFrame);
  // The exception passes through two nested routines but is logged once, and it does not escape
  // from Frame.
  EXPECT_EQ(Log::GetCounts().error, errors + 1);
  EXPECT_FALSE(after);
  EXPECT_FALSE(handle.running());
  EXPECT_EQ(guards, 1);
}

}  // namespace
