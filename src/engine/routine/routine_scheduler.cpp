#include "engine/routine/routine_scheduler.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/routine/routine_wait.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  ++_iterating;
  for (size_t i = 0; i < _routines.size(); ++i) {
    std::shared_ptr<State> state = _routines[i];
    state->stopped = true;
    DestroyFrames(*state);
  }
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* host) {
  Routine::Handle root = routine.Release();
  if (!root) return {};
  auto state = std::make_shared<State>();
  state->scheduler = this;
  state->host = host;
  state->root = root;
  root.promise().state = state.get();
  _routines.push_back(state);
  Resume(*state, root);
  Compact();
  return RoutineHandle(state);
}

void RoutineScheduler::StopAll(const Behaviour& host) {
  ++_iterating;
  for (size_t i = 0; i < _routines.size(); ++i) {
    std::shared_ptr<State> state = _routines[i];
    if (state->host == &host) Stop(*state);
  }
  --_iterating;
  Compact();
}

int RoutineScheduler::runningCount() const {
  return static_cast<int>(
      std::count_if(_routines.begin(), _routines.end(), [](const auto& s) { return !s->over(); }));
}

void RoutineScheduler::LateFrame() {
  const Clock& clock = _engine.clock();
  ++_iterating;
  // Routines started during this pass are visited too; their waits are not over before the
  // next frame.
  for (size_t i = 0; i < _routines.size(); ++i) {
    std::shared_ptr<State> state = _routines[i];
    if (state->over() || state->running || !state->wait) continue;
    if (state->wait->Ready(clock)) Resume(*state, state->leaf);
  }
  --_iterating;
  Compact();
}

void RoutineScheduler::Resume(State& state, std::coroutine_handle<> at) {
  state.wait = nullptr;
  state.leaf = {};
  state.running = true;
  at.resume();
  state.running = false;
  if (state.over()) DestroyFrames(state);
}

void RoutineScheduler::Stop(State& state) {
  if (!state.root) return;
  state.stopped = true;
  // A routine that stops itself (or deactivates its own host) is still on the stack; its
  // frames go when it reaches its next wait and control returns to Resume.
  if (!state.running) DestroyFrames(state);
}

void RoutineScheduler::DestroyFrames(State& state) {
  std::coroutine_handle<> root = state.root;
  if (!root) return;
  state.root = {};
  state.leaf = {};
  state.wait = nullptr;
  // Destroying the outermost frame destroys the awaited routines it holds, and every local.
  root.destroy();
}

void RoutineScheduler::Compact() {
  if (_iterating > 0) return;
  std::erase_if(_routines, [](const std::shared_ptr<State>& s) { return !s->root; });
}

}  // namespace engine
