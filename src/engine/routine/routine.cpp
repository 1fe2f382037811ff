#include "engine/routine/routine.h"

#include <exception>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  detail::RoutineState* state = promise.state;
  // A stopped routine goes no further: its owner destroys the frames once control is back.
  if (state && !state->stopped && promise.continuation) return promise.continuation;
  if (state && !promise.continuation) state->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  child.promise().state = parent.promise().state;
  child.promise().continuation = parent;
  return child;
}

void Routine::promise_type::unhandled_exception() {
  // Routines do not use exceptions for control flow; one escaping is a bug in the routine. It is
  // logged and the routine (with the routines awaiting it) ends, instead of taking the game down.
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  std::string host = state && state->host ? state->host->className() : std::string("no host");
  Log::Error("Routine of {} failed: {}", host, what);
  if (state) state->stopped = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = other._handle;
    other._handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

}  // namespace engine
