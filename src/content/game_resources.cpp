/*
 * Sets up what scenes rely on before they are built: physics layers, generated textures and a
 * screen size.
 */
#include "content/game_resources.h"

#include "content/game_textures.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_layers.h"
#include "engine/render/render_system.h"

namespace content {

void RegisterGameResources(engine::Engine& engine) {
  engine::PhysicsLayers& layers = engine::Physics::Layers();
  for (const char* name : {kBallLayer, kCapLayer, kObstacleLayer, kDashLayer})
    layers.LayerIndex(name);
  RegisterGameTextures(engine::RenderSystem::Textures());
  engine::ScreenInfo& screen = engine.screen();
  // One bad side replaces both, so 1920 by 0 becomes the full design size, not a mix.
  if (screen.width <= 0 || screen.height <= 0) {
    screen.width = kDesignScreenWidth;
    screen.height = kDesignScreenHeight;
  }
}

}  // namespace content
