#pragma once
// The hit effect's timer: a pooled particle burst (it fires by itself whenever the pool
// activates its object) that goes back to the "HitEffect" pool a fixed time after Play().

#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"

namespace engine {
class ParticleBurst;
}

class EffectDestroy : public engine::Behaviour {
 public:
  /// Seconds of game time the effect stays out of its pool (set by the template).
  float timer = 0.5f;
  /// The burst on the same object, taken on creation; not started or stopped here.
  engine::ParticleBurst* particle = nullptr;
  /// The return routine last started.
  engine::RoutineHandle playCouroutine;
  /// True while the return routine waits.
  bool isPlayingCouroutine = false;

  /// Starts the return timer; a timer already running is not restarted.
  void Play();

  void OnCreate() override;
  /// Leaving the scene or the pool stops the routine; the next Play() starts a fresh timer.
  void OnDeactivated() override { isPlayingCouroutine = false; }

 private:
  engine::Routine ReturnToPool();
};
