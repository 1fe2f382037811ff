#pragma once
// What a timed routine can wait for:
//   co_await WaitSeconds(s);      seconds of game time (scaled; holds still at scale 0)
//   co_await WaitRealSeconds(s);  seconds of real time, whatever the scale
//   co_await WaitUntil(pred);     until pred() is true (checked now, then once a frame)
//   co_await NextFrame();         until the next frame
// A wait begun during a frame is first checked in the next frame, after every behaviour's
// OnFrame; time is counted with the engine clock from the frame in which the wait began.

#include <functional>

#include "engine/routine/frame_stamp.h"
#include "engine/routine/routine.h"

namespace engine {

/// Base of the awaitables. It lives in the waiting coroutine's frame while that is suspended.
class RoutineWait {
 public:
  RoutineWait() = default;
  RoutineWait(const RoutineWait&) = delete;
  RoutineWait& operator=(const RoutineWait&) = delete;

  bool await_ready() { return ReadyNow(); }
  void await_suspend(Routine::Handle waiting);
  void await_resume() const noexcept {}

  /// Polled by the scheduler once a frame; true when the routine may go on.
  bool Ready(const Clock& clock);

 protected:
  virtual ~RoutineWait() = default;
  /// Whether the wait is over before suspending at all.
  virtual bool ReadyNow() { return false; }
  virtual void Begin(const Clock& /*clock*/) {}
  virtual bool Done(const Clock& clock) = 0;

 private:
  FrameStamp _begun;
};

/// Waits a number of seconds of game time.
class WaitSeconds : public RoutineWait {
 public:
  explicit WaitSeconds(float seconds) : _seconds(seconds) {}

 private:
  void Begin(const Clock& clock) override { _start = clock.gameTime(); }
  bool Done(const Clock& clock) override;
  float _seconds;
  double _start = 0;
};

/// Waits a number of seconds of real time, ignoring the game-time scale.
class WaitRealSeconds : public RoutineWait {
 public:
  explicit WaitRealSeconds(float seconds) : _seconds(seconds) {}

 private:
  void Begin(const Clock& clock) override { _start = clock.realTime(); }
  bool Done(const Clock& clock) override;
  float _seconds;
  double _start = 0;
};

/// Waits until the condition holds; true already means no wait at all.
class WaitUntil : public RoutineWait {
 public:
  explicit WaitUntil(std::function<bool()> condition) : _condition(std::move(condition)) {}

 private:
  bool ReadyNow() override { return !_condition || _condition(); }
  bool Done(const Clock&) override { return _condition(); }
  std::function<bool()> _condition;
};

/// Waits until the next frame.
class NextFrame : public RoutineWait {
 private:
  bool Done(const Clock&) override { return true; }
};

}  // namespace engine
