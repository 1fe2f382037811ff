#pragma once
// Runs the timed routines: resumes each one whose wait is over, once a frame after every
// behaviour's OnFrame, and stops a behaviour's routines when it is deactivated or destroyed.

#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"

namespace engine {

class Engine;

class RoutineScheduler : public EngineSystem {
 public:
  explicit RoutineScheduler(Engine& engine) : _engine(engine) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler() override;

  /// Starts a routine: its first part runs now, up to its first wait. host may be null (the
  /// routine then ends only by itself or through its handle); otherwise precondition: host is
  /// active and enabled (Behaviour::StartRoutine checks this).
  RoutineHandle Start(Routine routine, Behaviour* host);
  /// Stops every routine hosted by this behaviour.
  void StopAll(const Behaviour& host);
  /// Number of routines that have not ended.
  int runningCount() const;
  /// The engine whose clock the waits count with.
  Engine& engine() const { return _engine; }

  void LateFrame() override;
  void OnBehaviourDeactivated(Behaviour& behaviour) override { StopAll(behaviour); }
  void OnBehaviourDestroyed(Behaviour& behaviour) override { StopAll(behaviour); }

 private:
  friend class RoutineHandle;
  using State = detail::RoutineState;

  void Resume(State& state, std::coroutine_handle<> at);
  void Stop(State& state);
  void DestroyFrames(State& state);
  void Compact();

  Engine& _engine;
  std::vector<std::shared_ptr<State>> _routines;
  int _iterating = 0;
};

}  // namespace engine
