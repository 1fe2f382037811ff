/*
 * Suspends a routine by recording in its shared state which coroutine to resume and which wait to
 * poll; the timed waits then compare the clock with the moment they began.
 */
#include "engine/routine/routine_wait.h"

#include "engine/core/engine.h"
#include "engine/routine/routine_scheduler.h"

namespace engine {

void RoutineWait::await_suspend(Routine::Handle waiting) {
  detail::RoutineState* state = waiting.promise().state;
  const Clock& clock = state->scheduler->engine().clock();
  _begun = FrameStamp::Now(clock);
  Begin(clock);
  state->leaf = waiting;
  state->wait = this;
}

// Done is not asked until the stamp has passed, which is all that NextFrame waits for.
bool RoutineWait::Ready(const Clock& clock) { return _begun.Passed(clock) && Done(clock); }

bool WaitSeconds::Done(const Clock& clock) {
  return clock.gameTime() - _start + kTimeEpsilon >= _seconds;
}

bool WaitRealSeconds::Done(const Clock& clock) {
  return clock.realTime() - _start + kTimeEpsilon >= _seconds;
}

}  // namespace engine
