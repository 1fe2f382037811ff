/*
 * Builds a restricted area from marker objects and checks the resulting geometry: the full mesh
 * shared with the collider, the shown part, the dashed edge and the ray hits. Markers have to be
 * in place before DrawRestictedArea runs, since the area is built from them.
 */
#include "gameplay/create_mesh.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game_fixture.h"
#include "levels/restricted_area.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class CreateMeshTest : public GameFixture {
 protected:
  // Markers become children in the order given, which is also the order of the vertex pairs.
  CreateMesh& Area(const std::vector<Vec3>& markers) {
    engine::SceneObject& area = engine::Scenes().CreateObject("RestrictedArea");
    content::BuildRestrictedArea(area);
    for (Vec3 p : markers)
      engine::Scenes().CreateObject("Marker", &area).transform().SetPosition(p);
    return *area.Get<CreateMesh>();
  }
};

TEST_F(CreateMeshTest, ThreeMarkersGiveTheStripAndTheClosingQuadInOrder) {
  CreateMesh& area = Area({{-3, 1, 0}, {0, 0, 0}, {3, 1, 0}});
  area.height = 5;
  // The second build must replace the first, not append to it, and must still use the markers that
  // the first one hid.
  for (int build = 0; build < 2; ++build) {
    area.DrawRestictedArea();
    ASSERT_NE(area.mesh, nullptr);
    const engine::Mesh& mesh = *area.mesh;
    EXPECT_EQ(mesh.name, "RestrictedArea");
    // Marker i gives vertices 2i and 2i + 1: its own position and a point at y = -height, so the
    // lower points all sit at -5 whatever the marker's y.
    EXPECT_EQ(
        mesh.vertices(),
        (std::vector<Vec3>{{-3, 1, 0}, {-3, -5, 0}, {0, 0, 0}, {0, -5, 0}, {3, 1, 0}, {3, -5, 0}}))
        << "build " << build;
    EXPECT_EQ(mesh.triangles(),
              (std::vector<int>{0, 3, 1, 0, 2, 3, 2, 5, 3, 2, 4, 5, 4, 1, 5, 4, 0, 1}));
    EXPECT_EQ(mesh.normals(), std::vector<Vec3>(6, Vec3{0, 0, 1}));
    EXPECT_EQ(mesh.uv(), (std::vector<Vec2>{{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}}));
    EXPECT_EQ(area.meshCollider->vertices(), mesh.vertices());
    EXPECT_EQ(area.meshCollider->triangles(), mesh.triangles());
    for (engine::SceneObject* marker : area.object().children())
      EXPECT_FALSE(marker->activeSelf()) << "markers are hidden";
  }
}

TEST_F(CreateMeshTest, TheShownAreaIsTheStripsFacingTheCameraAndTheEdgeFollowsTheMarkers) {
  CreateMesh& area = Area({{-3, 1, 0}, {0, 0, 0}, {3, 1, 0}});
  area.DrawRestictedArea();
  const engine::Mesh& shown = *area.filter->mesh();
  EXPECT_EQ(shown.triangles(), (std::vector<int>{0, 3, 1, 0, 2, 3, 2, 5, 3, 2, 4, 5}))
      << "the closing pair faces away from the camera";
  const engine::Mesh& edge = *area.edgeFilter->mesh();
  ASSERT_EQ(edge.vertices().size(), 8u) << "one quad per stretch between markers";
  // Both stretches span 3 across and 1 up or down, about 3.16 each, so the last u is about 6.32 /
  // kDashLength: the dashes follow distance along the slope, not x.
  const float length = Vec3{3, -1, 0}.Length();
  EXPECT_NEAR(edge.uv().back().x, 2 * length / CreateMesh::kDashLength, 1e-4f);
}

TEST_F(CreateMeshTest, TapsHitTheAreaOnTheDashLayer) {
  CreateMesh& area = Area({{-3, -1, 0}, {3, -1, 0}});
  area.DrawRestictedArea();
  // The area's top edge is at y -1, so a ray at -2 hits it and one at 0.5 passes above.
  auto below = engine::Engine::Get().physics().Raycast({0, -2, -10}, {0, 0, 1}, 100);
  ASSERT_TRUE(below.has_value());
  EXPECT_EQ(below->object, &area.object());
  EXPECT_EQ(below->layer, engine::Engine::Get().physics().layers().LayerIndex("dash"));
  EXPECT_FALSE(engine::Engine::Get().physics().Raycast({0, 0.5f, -10}, {0, 0, 1}, 100).has_value());
}

}  // namespace
