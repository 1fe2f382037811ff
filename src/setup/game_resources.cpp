/*
 * Puts the layer names, pictures and fallback screen size into the engine it is handed, keeping no
 * state of its own.
 */
#include "setup/game_resources.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/procedural_textures.h"
#include "setup/game_textures.h"

namespace content {

void RegisterGameResources(engine::Engine& engine) {
  engine::PhysicsLayers& layers = engine.physics().layers();
  for (const char* name : {kBallLayer, kCapLayer, kObstacleLayer, kDashLayer})
    layers.LayerIndex(name);
  engine::ProceduralTextures& textures = engine.textures();
  textures.RegisterTogether([&] { RegisterGameTextures(textures); });
  engine::ScreenInfo& screen = engine.screen();
  // One missing side replaces both: a host giving 800 x 0 gets 1080 x 1920, not a mix.
  if (screen.width <= 0 || screen.height <= 0) {
    screen.width = kDesignScreenWidth;
    screen.height = kDesignScreenHeight;
  }
}

}  // namespace content
