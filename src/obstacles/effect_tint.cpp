#include "obstacles/effect_tint.h"

#include "data/level_manager.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_burst.h"

void EffectTint::OnActivated() {
  auto* burst = object().Get<engine::ParticleBurst>();
  // Only an existing catalogue is read: a pooled effect must never create singletons.
  auto* levels = engine::Scenes().FindFirst<LevelManager>();
  if (burst && levels && levels->particleEffectMaterial)
    burst->settings.color = levels->particleEffectMaterial->color;
}
