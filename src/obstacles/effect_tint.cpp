#include "obstacles/effect_tint.h"

#include "data/level_manager.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_burst.h"

engine::Color EffectTint::PaleTint(engine::Color band) {
  auto pale = [](float c) { return c + (1 - c) * kTowardsWhite; };
  return {pale(band.r), pale(band.g), pale(band.b), 1};
}

void EffectTint::OnActivated() {
  auto* burst = object().Get<engine::ParticleBurst>();
  // Only an existing catalogue is read: a pooled effect must never create singletons.
  auto* levels = engine::Scenes().FindFirst<LevelManager>();
  if (!burst || !levels) return;
  const auto band = static_cast<size_t>(levels->currentLevelType());
  if (band < levels->levelColor.size()) burst->settings.color = PaleTint(levels->levelColor[band]);
}
