/*
 * Checks ray casts against mesh colliders: what is hit, which mesh wins, and which meshes are
 * refused. Quad builds flat rectangles facing the ray, and Down casts from z = -10 along +z, so a
 * mesh at depth z is hit at distance z + 10. No frames are run here: casts see changes to
 * transforms and active state straight away.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "physics_fixture.h"

namespace engine::testing {
namespace {

class RaycastTest : public PhysicsTest {
 protected:
  /// A quad from (x0, y0) to (x1, y1) at depth z, as two triangles.
  MeshCollider& Quad(const std::string& name, float x0, float y0, float x1, float y1, float z = 0) {
    // The object sits at the origin, so the corner coordinates passed in are world coordinates
    // until a test moves it.
    SceneObject& o = Object(name, {0, 0});
    auto& mesh = o.Add<MeshCollider>();
    // The corners are numbered top left, bottom left, top right, bottom right. Both triangles
    // share the diagonal from corner 0 to corner 3.
    EXPECT_TRUE(
        mesh.SetMesh({{x0, y1, z}, {x0, y0, z}, {x1, y1, z}, {x1, y0, z}}, {0, 3, 1, 0, 2, 3}));
    return mesh;
  }
  static std::optional<MeshRaycastHit> Down(float x, float y, float max = 100) {
    return Physics::Raycast({x, y, -10}, {0, 0, 1}, max);
  }
};

TEST_F(RaycastTest, FindsTheMeshUnderAPointAndMissesBesideIt) {
  MeshCollider& area = Quad("RestrictedArea", -3, -5, 3, 1);
  area.object().SetLayer(Physics::Layers().LayerIndex("zone"));
  struct Case {
    float x, y;
    bool hit;
  };
  // The rectangle spans x from -3 to 3 and y from -5 to 1. The points lie 0.1 inside two opposite
  // corners or 0.1 outside the right, top and bottom edges.
  for (Case c : {Case{0, 0, true}, Case{-2.9f, 0.9f, true}, Case{2.9f, -4.9f, true},
                 Case{3.1f, 0, false}, Case{0, 1.1f, false}, Case{0, -5.1f, false}}) {
    auto hit = Down(c.x, c.y);
    ASSERT_EQ(hit.has_value(), c.hit) << c.x << ", " << c.y;
    if (!hit) continue;
    EXPECT_EQ(hit->object, &area.object());
    EXPECT_EQ(hit->collider, &area);
    EXPECT_EQ(hit->layer, Physics::Layers().FindLayer("zone"));
    EXPECT_NEAR(hit->distance, 10, 1e-4f);
    EXPECT_NEAR(hit->point.x, c.x, 1e-5f);
    EXPECT_NEAR(hit->point.z, 0, 1e-5f);
  }
}

TEST_F(RaycastTest, NearestActiveMeshWithinReachWins) {
  MeshCollider& back = Quad("back", -1, -1, 1, 1, 5);
  MeshCollider& front = Quad("front", -1, -1, 1, 1, 2);
  // The farther mesh was created first, so taking the first hit found instead of the nearest would
  // fail here.
  EXPECT_EQ(Down(0, 0)->collider, &front);
  EXPECT_FALSE(Down(0, 0, 11).has_value());  // front is 12 away
  front.object().SetActive(false);
  EXPECT_EQ(Down(0, 0)->collider, &back);
  EXPECT_NEAR(Down(0, 0)->distance, 15, 1e-4f);
  back.object().transform().SetPosition({10, 0, 0});  // the object's transform places its mesh
  EXPECT_FALSE(Down(0, 0).has_value());
  EXPECT_TRUE(Down(10, 0).has_value());
  // A zero direction gives no ray to follow and must count as a miss.
  EXPECT_FALSE(Physics::Raycast({10, 0, -10}, {0, 0, 0}).has_value());
  EXPECT_FALSE(Physics::Raycast({10, 0, -10}, {0, 0, -1}).has_value());  // pointing away
}

TEST_F(RaycastTest, BadMeshIsRefusedAndTheOldOneKept) {
  MeshCollider& mesh = Quad("area", -1, -1, 1, 1);
  int errors = Log::GetCounts().error;
  // The three refusals differ: index 2 with only two vertices, an index count that is not a
  // multiple of three, and a negative index.
  EXPECT_FALSE(mesh.SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}));
  EXPECT_FALSE(mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1}));
  EXPECT_FALSE(mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, -1}));
  EXPECT_EQ(Log::GetCounts().error, errors + 3);
  // The size counts indices, not triangles: the quad's two triangles have three each.
  EXPECT_EQ(mesh.triangles().size(), 6u);
  EXPECT_TRUE(Down(0, 0).has_value());
}

}  // namespace
}  // namespace engine::testing
