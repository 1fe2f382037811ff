/*
 * Both calls lock the weak state first; once it is gone, Stop does nothing and running answers
 * false.
 */
#include "engine/routine/routine_handle.h"

#include "engine/routine/routine_scheduler.h"

namespace engine {

void RoutineHandle::Stop() {
  if (auto state = _state.lock()) state->scheduler->Stop(*state);
}

bool RoutineHandle::running() const {
  auto state = _state.lock();
  return state && !state->over();
}

}  // namespace engine
