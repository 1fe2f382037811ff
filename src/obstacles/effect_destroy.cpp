/*
 * Runs a one-shot countdown on the object and then hands the object back to its pool; a flag makes
 * further plays during the countdown do nothing.
 */
#include "obstacles/effect_destroy.h"

#include "core/game_constants.h"
#include "core/pool_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_burst.h"
#include "engine/routine/routine_wait.h"

void EffectDestroy::OnCreate() { particle = object().Get<engine::ParticleBurst>(); }

void EffectDestroy::Play() {
  engine::Log::Debug("play");
  if (isPlayingCouroutine) return;
  playCouroutine.Stop();
  playCouroutine = StartRoutine(ReturnToPool());
}

engine::Routine EffectDestroy::ReturnToPool() {
  // Stays set across the wait, so Play() calls in between return early.
  isPlayingCouroutine = true;
  co_await engine::WaitSeconds(timer);
  PoolManager::instance()->ResetObject(GameConstants::HIT_EFFECT, &object());
  isPlayingCouroutine = false;
  engine::Log::Debug("Destroy effect");
}
