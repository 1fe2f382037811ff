// Behaviour's routine calls live with the routines, so the core does not depend on them.
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/routine/routine_scheduler.h"

namespace engine {

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (_detached || !isActiveAndEnabled()) {
    Log::Warning("Routine not started: {} on \"{}\" is inactive", className(), object().name());
    return {};
  }
  return engine().routines().Start(std::move(routine), this);
}

void Behaviour::StopAllRoutines() { engine().routines().StopAll(*this); }

}  // namespace engine
