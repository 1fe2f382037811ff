#pragma once
// Everything a behaviour needs to write and start timed routines: Routine, the waits and
// RoutineHandle (Behaviour::StartRoutine returns one).

#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "engine/routine/routine_wait.h"
