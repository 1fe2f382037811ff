/*
 * On each activation, takes the current level type's colour from an existing level manager and
 * writes a lightened, opaque form of it into the burst's settings.
 */
#include "obstacles/effect_tint.h"

#include "data/level_manager.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_burst.h"
#include "engine/render/procedural_textures.h"

engine::Color EffectTint::PaleTint(engine::Color band) {
  // A channel of 0.5 becomes 0.5 + 0.5 * 0.78 = 0.89.
  auto pale = [](float c) { return c + (1 - c) * kTowardsWhite; };
  return {pale(band.r), pale(band.g), pale(band.b), 1};
}

void EffectTint::OnActivated() {
  auto* burst = object().Get<engine::ParticleBurst>();
  if (!burst) return;
  if (!burst->texture && !picture.empty())
    burst->texture = engine::Engine::Get().textures().Get(picture);
  // Only an existing catalogue is read: a pooled effect must never create singletons.
  auto* levels = engine::Scenes().FindFirst<LevelManager>();
  if (!levels) return;
  const auto band = static_cast<size_t>(levels->currentLevelType());
  // A negative type casts to a huge index, so this one check rejects it too and the burst keeps
  // its colour.
  if (band < levels->levelColor.size()) burst->settings.color = PaleTint(levels->levelColor[band]);
}
