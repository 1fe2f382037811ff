/*
 * Equips an object as a restricted area: a translucent hatched fill, a striped edge, a collider
 * and the CreateMesh component that is handed both renderers. No geometry is set here, only
 * materials, sorting and wiring.
 */
#include "content/templates/restricted_area.h"

#include "engine/core/scene_object.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_layers.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "gameplay/create_mesh.h"

namespace content {
namespace {

// Above the obstacles and balls, under the play-field dimmer.
constexpr int kAreaSortOrder = 30;
// Hatch repeats over the area: one texture per marker along the edge, this many down it.
constexpr float kHatchRepeatsAcross = 8, kHatchRepeatsDown = 14;

engine::Material AreaMaterial(const char* texture, engine::Color color, engine::Vec2 tiling) {
  engine::Material material;
  material.name = texture;
  material.mainTexture = engine::RenderSystem::Textures().Get(texture);
  material.color = color;
  material.tiling = tiling;
  return material;
}

}  // namespace

void BuildRestrictedArea(engine::SceneObject& area) {
  // The layer is looked up by name, so its index can change without touching this code.
  area.SetLayer(engine::Physics::Layers().LayerIndex("dash"));
  auto& filter = area.Add<engine::MeshRenderer>();
  filter.SetMaterial(AreaMaterial("hatch", {1, 1, 1, kRestrictedAreaOpacity},
                                  {kHatchRepeatsAcross, kHatchRepeatsDown}));
  filter.SetSortingOrder(kAreaSortOrder);
  auto& edge = area.Add<engine::MeshRenderer>();
  edge.SetMaterial(AreaMaterial("stripes", engine::Color::White(), {1, 1}));
  // The edge sorts at 31 against the fill's 30, so the stripes stay on top of the hatch.
  edge.SetSortingOrder(kAreaSortOrder + 1);
  area.Add<engine::MeshCollider>();
  auto& mesh = area.Add<CreateMesh>();
  // These point at the renderers added above, so adding further components must not move existing
  // ones.
  mesh.filter = &filter;
  mesh.edgeFilter = &edge;
}

}  // namespace content
