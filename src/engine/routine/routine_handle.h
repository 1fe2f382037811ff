#pragma once
// A non-owning handle of a started routine: stop it, or ask whether it still runs. An empty
// handle (default, or from a start that was refused) is never running and stops nothing.

#include <memory>

#include "engine/routine/routine.h"

namespace engine {

class RoutineHandle {
 public:
  RoutineHandle() = default;

  /// Stops the routine (its frames are destroyed at once, or as soon as it reaches its next
  /// wait when it stops itself). Harmless on a finished or stopped routine.
  void Stop();
  /// True until the routine has run to its end or been stopped.
  bool running() const;
  explicit operator bool() const { return running(); }

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : _state(std::move(state)) {}
  std::weak_ptr<detail::RoutineState> _state;
};

}  // namespace engine
