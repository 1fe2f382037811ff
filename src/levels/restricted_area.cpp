#include "levels/restricted_area.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_textures.h"
#include "gameplay/create_mesh.h"

namespace content {
namespace {

// Above the obstacles and balls, under the play-field dimmer.
constexpr int kAreaSortOrder = 30;
// One hatch repeat this many world units square, laid in the world: the stripes run at the
// same angle and spacing in every level, however tall its area.
constexpr float kHatchRepeat = 0.7f;

engine::Material AreaMaterial(const char* texture, engine::Color color, engine::Vec2 tiling) {
  engine::Material material;
  material.name = texture;
  material.mainTexture = engine::Engine::Get().textures().Get(texture);
  material.color = color;
  material.tiling = tiling;
  return material;
}

}  // namespace

void BuildRestrictedArea(engine::SceneObject& area) {
  area.SetLayer(engine::Engine::Get().physics().layers().LayerIndex("dash"));
  auto& filter = area.Add<engine::MeshRenderer>();
  engine::Material hatch = AreaMaterial("hatch", {1, 1, 1, kRestrictedAreaOpacity}, {1, 1});
  hatch.worldRepeat = kHatchRepeat;
  filter.SetMaterial(hatch);
  filter.SetSortingOrder(kAreaSortOrder);
  auto& edge = area.Add<engine::MeshRenderer>();
  edge.SetMaterial(AreaMaterial("stripes", engine::Color::White(), {1, 1}));
  edge.SetSortingOrder(kAreaSortOrder + 1);
  area.Add<engine::MeshCollider>();
  auto& mesh = area.Add<CreateMesh>();
  mesh.filter = &filter;
  mesh.edgeFilter = &edge;
}

}  // namespace content
