/*
 * Checks that a mesh keeps its triangle indices valid for its vertices when bad lists are refused
 * or vertices shrink, and that renderers sharing one mesh have separate materials. The cases start
 * from the same four-vertex strip, which the renderer case copies into a shared mesh.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"

using namespace engine;

namespace {

Mesh Quad() {
  Mesh mesh("strip");
  mesh.SetVertices({{-1, 0, 0}, {-1, -2, 0}, {3, 0, 0}, {3, -2, 0}});
  EXPECT_TRUE(mesh.SetTriangles({0, 2, 3, 0, 3, 1}));
  return mesh;
}

TEST(Mesh, BadTrianglesAreRefusedAndKeepThePreviousOnes) {
  Mesh mesh = Quad();
  int errors = Log::GetCounts().error;
  // Two indices make no whole triangle, 4 is one past the last of four vertices, and -1 is
  // negative; each refusal logs one error.
  EXPECT_FALSE(mesh.SetTriangles({0, 1}));
  EXPECT_FALSE(mesh.SetTriangles({0, 1, 4}));
  EXPECT_FALSE(mesh.SetTriangles({0, -1, 2}));
  EXPECT_EQ(Log::GetCounts().error, errors + 3);
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 2, 3, 0, 3, 1}));
}

TEST(Mesh, FewerVerticesDropTrianglesThatNoLongerFit) {
  Mesh mesh = Quad();
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 2, 0}});
  EXPECT_EQ(mesh.triangles().size(), 6u);  // still fit
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}});
  EXPECT_TRUE(mesh.triangles().empty());
  mesh.Clear();
  EXPECT_TRUE(mesh.vertices().empty());
}

TEST(MeshRenderer, BoundsFollowTheTransformAndMaterialsAreOwnCopies) {
  Engine engine;
  auto mesh = std::make_shared<Mesh>(Quad());
  Material shared;
  shared.tiling = {4, 1};
  auto& object = engine.scenes().CreateObject("arrow");
  object.transform().SetPosition({1, 1, 0});
  object.transform().SetRotation(180);
  auto& first = object.Add<MeshRenderer>(mesh, shared);
  auto& second = engine.scenes().CreateObject("arrow2").Add<MeshRenderer>(mesh, shared);
  // The strip spans x -1..3, y -2..0. Turning it 180 degrees gives x -3..1, y 0..2, and moving it
  // by (1, 1) gives x -2..2, y 1..3.
  Rect b = first.bounds();
  EXPECT_NEAR(b.x, -2, 1e-4f);
  EXPECT_NEAR(b.y, 1, 1e-4f);
  EXPECT_NEAR(b.width, 4, 1e-4f);
  EXPECT_NEAR(b.height, 2, 1e-4f);
  first.material().offset.x -= 0.5f;
  EXPECT_EQ(second.material().offset.x, 0);
  EXPECT_EQ(first.material().tiling, (Vec2{4, 1}));
}

}  // namespace
