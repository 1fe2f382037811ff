#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/edge_collider.h"
#include "engine/physics/polygon_collider.h"
#include "physics_fixture.h"

namespace engine::testing {
namespace {

using ColliderTest = PhysicsTest;

// At first the box reaches only to x = 0.5, and the ball's left side is at 1.2 - 0.25 = 0.95, so
// it would fall past. At width 3 the box reaches 1.5 and its top is at 0.1, so the ball rests at
// 0.35.
TEST_F(ColliderTest, BoxSizeAndOffsetChangeAtRunTime) {
  SceneObject& cup = Box({0, 0}, {1, 0.2f});
  auto* box = cup.Get<BoxCollider>();
  SceneObject& ball = Ball({1.2f, 2});
  box->SetSize({3, 0.2f});  // now wide enough to catch the ball at x = 1.2
  Seconds(1.5f);
  EXPECT_NEAR(Pos(ball).y, 0.1f + 0.25f, 0.02f);
  // The shape now spans x from -6.5 to -3.5, so a ball that was already resting on it has to fall.
  box->SetOffset({-5, 0});  // the shape leaves from under the ball
  Seconds(1);
  EXPECT_LT(Pos(ball).y, -1);
}

TEST_F(ColliderTest, ObjectScaleSizesTheShapeAndChangesRebuildIt) {
  SceneObject& box = Box({0, 0}, {1, 1});
  SceneObject& ball = Ball({1.5f, 2});
  Seconds(1.2f);
  EXPECT_LT(Pos(ball).y, -0.5f);  // missed the unit box
  // Four times as wide, the box reaches x = 2 and is under the ball at 1.5. The ball has fallen
  // past by now, so it is put back and its speed cleared before the second try.
  box.transform().SetLocalScale({4, 1, 1});
  ball.transform().SetPosition({1.5f, 2, 0});
  ball.Get<PhysicsBody>()->SetVelocity({0, 0});
  Seconds(1.5f);
  EXPECT_NEAR(Pos(ball).y, 0.5f + 0.25f, 0.02f);
}

TEST_F(ColliderTest, CircleRadiusFollowsTheLargerScale) {
  Box({0, 0}, {4, 1});
  SceneObject& ball = Ball({0, 2}, 0.25f);
  // The radius becomes 0.25 * 2 = 0.5, so the ball rests at 1.0 on the box's top at 0.5. Taking
  // the x scale instead would leave it at 0.75.
  ball.transform().SetLocalScale({1, 2, 1});
  Seconds(1.5f);
  EXPECT_NEAR(Pos(ball).y, 0.5f + 0.5f, 0.02f);
}

TEST_F(ColliderTest, ChildColliderOfRotatedParentSitsWhereTheChildIs) {
  SceneObject& arm = Object("arm", {0, 0});
  arm.transform().SetRotation(90);
  SceneObject& plate = engine.scenes().CreateObject("plate", &arm);
  plate.transform().SetLocalPosition({2, 0, 0});  // world (0, 2) after the parent's turn
  plate.Add<BoxCollider>(Vec2{0.2f, 3});          // lies flat in the world
  // Turned by 90 degrees, the 0.2 by 3 plate covers x from -1.5 to 1.5 and y from 1.9 to 2.1, so
  // this point is inside. The next one, (2, 0), is where the plate would be if the parent's turn
  // were ignored.
  EXPECT_NE(engine.physics().OverlapPoint({1.2f, 2}), nullptr);
  EXPECT_EQ(engine.physics().OverlapPoint({2, 0}), nullptr);
  SceneObject& ball = Ball({1, 4});
  Seconds(1.5f);
  EXPECT_NEAR(Pos(ball).y, 2.1f + 0.25f, 0.02f);
}

TEST_F(ColliderTest, PolygonAndEdgeShapesCollideOnBothSides) {
  SceneObject& ramp = Object("ramp", {0, 0});
  ramp.Add<PolygonCollider>(std::vector<Vec2>{{-2, 0}, {2, 0}, {2, 0.5f}, {-2, 0.5f}});
  SceneObject& ball = Ball({0, 2});
  SceneObject& floor = Object("floor", {5, 0});
  // The edge is a line at y = 0 without thickness, so the rising ball's centre stops one radius
  // below it, at -0.25.
  floor.Add<EdgeCollider>(std::vector<Vec2>{{-2, 0}, {0, 0}, {2, 0}});
  SceneObject& fromBelow = Ball({5, -2});
  fromBelow.Get<PhysicsBody>()->SetGravityScale(-1);  // rises into the edge's underside
  Seconds(1.5f);
  EXPECT_NEAR(Pos(ball).y, 0.5f + 0.25f, 0.02f);
  EXPECT_NEAR(Pos(fromBelow).y, -0.25f, 0.02f);
}

TEST_F(ColliderTest, InvalidShapesAreLoggedAndTakeNoPart) {
  struct Case {
    const char* name;
    std::vector<Vec2> polygon;
  };
  for (const Case& c :
       {Case{"two points", {{0, 0}, {1, 0}}}, Case{"collinear", {{0, 0}, {1, 0}, {2, 0}}},
        Case{"too many",
             {{0, 0}, {1, 0}, {2, 1}, {2, 2}, {1, 3}, {0, 3}, {-1, 2}, {-1, 1}, {-0.5f, 0.2f}}},
        // Long, but so thin that Box2D welds its corners in pairs: two points would be left.
        Case{"thinner than Box2D welds", {{-0.8f, 0}, {0.8f, 0}, {0.8f, 0.002f}, {-0.8f, 0.002f}}},
        Case{"not finite", {{0, 0}, {1, 0}, {0, std::numeric_limits<float>::infinity()}}}}) {
    SceneObject& o = Object(c.name, {0, 0});
    int errors = Log::GetCounts().error;
    auto& poly = o.Add<PolygonCollider>(c.polygon);
    EXPECT_EQ(Log::GetCounts().error, errors + 1) << c.name;
    EXPECT_FALSE(poly.inWorld()) << c.name;
    Frames(3);  // not retried (and logged) every step
    EXPECT_EQ(Log::GetCounts().error, errors + 1) << c.name;
    poly.SetPoints({{0, 0}, {1, 0}, {0, 1}});
    EXPECT_TRUE(poly.inWorld()) << c.name;
  }
  SceneObject& flat = Box({0, 0}, {1, 1});
  flat.transform().SetLocalScale({1, 0, 1});
  Frames(2);
  EXPECT_FALSE(flat.Get<Collider>()->inWorld());
  SceneObject& thin = Box({0, 3}, {1.6f, 0.002f});
  Frames(2);
  EXPECT_FALSE(thin.Get<Collider>()->inWorld());
  thin.transform().SetLocalScale({1, 2, 1});  // 0.004 thick: Box2D keeps all four corners
  Frames(2);
  EXPECT_TRUE(thin.Get<Collider>()->inWorld());
  EXPECT_FALSE(Object("edge", {0, 0}).Add<EdgeCollider>(std::vector<Vec2>{{0, 0}}).inWorld());
}

TEST_F(ColliderTest, OverlapPointFindsTriggersAndHonoursTheLayerMask) {
  SceneObject& zone = Box({0, 0}, {2, 2});
  zone.Get<Collider>()->SetTrigger(true);
  EXPECT_EQ(engine.physics().OverlapPoint({0.5f, 0.5f}), zone.Get<Collider>());
  EXPECT_EQ(engine.physics().OverlapPoint({1.5f, 0.5f}), nullptr);
  // The same point as above, but the mask admits only the "mover" layer, which the zone is not on.
  EXPECT_EQ(engine.physics().OverlapPoint({0.5f, 0.5f},
                                          1u << engine.physics().layers().LayerIndex("mover")),
            nullptr);
  zone.SetActive(false);
  EXPECT_EQ(engine.physics().OverlapPoint({0.5f, 0.5f}), nullptr);
}

TEST_F(ColliderTest, LayerTableNamesAndLimits) {
  PhysicsLayers layers;
  // A new table holds "Default" alone; every other layer is its user's.
  EXPECT_EQ(layers.layerCount(), 1);
  EXPECT_EQ(layers.LayerName(0), "Default");
  EXPECT_EQ(layers.FindLayer("portal"), -1);
  // LayerIndex adds a name it does not know, while FindLayer above only looks. That is why the
  // index here is 1, and why asking again gives the same one.
  int portal = layers.LayerIndex("portal");
  EXPECT_EQ(portal, 1);
  EXPECT_EQ(layers.LayerIndex("portal"), portal);
  EXPECT_EQ(layers.LayerName(portal), "portal");
  EXPECT_EQ(layers.LayerName(99), "");
  EXPECT_TRUE(layers.Collides(portal, 0));
  layers.SetCollision(portal, 0, false);
  // Set as (portal, 0) and read as (0, portal): the table is symmetric. A layer's collision with
  // itself stays as it was.
  EXPECT_FALSE(layers.Collides(0, portal));
  EXPECT_TRUE(layers.Collides(portal, portal));
  int errors = Log::GetCounts().error;
  EXPECT_EQ(layers.LayerIndex(""), -1);
  // Each name is built from the current count, so it is new and the table grows on each turn until
  // it is full.
  while (layers.layerCount() < PhysicsLayers::kMaxLayers)
    layers.LayerIndex("extra" + std::to_string(layers.layerCount()));
  EXPECT_EQ(layers.LayerIndex("one too many"), -1);
  layers.SetCollision(-1, 40, false);
  // The three errors are the empty name, the name that no longer fits, and the SetCollision call
  // with indices out of range. Filling the table logs none.
  EXPECT_EQ(Log::GetCounts().error, errors + 3);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(ColliderTest, FrictionChangeActsOnAContactAlreadyMade) {
  SceneObject& floor = Box({0, 0}, {40, 1});
  floor.Get<Collider>()->SetFriction(0);
  // The floor's top is at 0.5, so a ball at 0.75 starts out touching it, and the contact exists
  // before any friction is changed.
  SceneObject& ball = Ball({0, 0.75f});
  ball.Get<Collider>()->SetFriction(0);
  Seconds(0.5f);
  ball.Get<PhysicsBody>()->SetVelocity({2, 0});
  Seconds(0.5f);
  EXPECT_NEAR(ball.Get<PhysicsBody>()->velocity().x, 2, 1e-3f);  // slides without friction
  // The ball stays on the floor, so no new contact is made; the new friction has to reach the
  // existing one. A uniform disc that goes from sliding to rolling keeps two thirds of its speed,
  // about 1.33 of 2, well under the limit below.
  floor.Get<Collider>()->SetFriction(1);
  ball.Get<Collider>()->SetFriction(1);
  Seconds(1);
  // A sliding ball rolls once friction grips it; it no longer slides at 2 units/s.
  EXPECT_LT(ball.Get<PhysicsBody>()->velocity().x, 1.9f);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// A static collider only looks at its pose again when a transform on its way to the root has
// changed: every kind of such change, made between steps, must still move its shape.
TEST_F(ColliderTest, AStaticShapeFollowsEveryChangeOnItsWayToTheRoot) {
  SceneObject& root = Object("root", {0, 0});
  SceneObject& arm = engine.scenes().CreateObject("arm", &root);
  SceneObject& plate = engine.scenes().CreateObject("plate", &arm);
  plate.Add<BoxCollider>(Vec2{1, 1});
  SceneObject& elsewhere = Object("elsewhere", {10, 0});
  auto shapeAt = [&](Vec2 p) { return engine.physics().OverlapPoint(p) != nullptr; };
  struct Case {
    const char* what;
    std::function<void()> change;
    // `inside` must be covered after the change. `outside` must be free: it is a place the shape
    // has left, or where it would be if part of the change were missed.
    Vec2 inside, outside;
  };
  // The cases build on each other, so their order matters. The plate goes from (0, 0) to (3, 0),
  // then to (3, 2) as the turned arm points its offset of 2 upwards, then to (3, 4) as the root
  // doubles that offset. Under `elsewhere` at (10, 0) it loses the root's scale and sits at (10,
  // 2), where the last case expects it to stay.
  const std::vector<Case> cases = {
      {"root moved",
       [&] {
         root.transform().SetPosition({3, 0, 0});
       },
       {3, 0},
       {0, 0}},
      {"middle turned",
       [&] {
         arm.transform().SetLocalRotation(90);
         plate.transform().SetLocalPosition({2, 0, 0});
       },
       {3, 2},
       {5, 0}},
      {"root scaled",
       [&] {
         root.transform().SetLocalScale({2, 2, 1});
       },
       {3, 4},
       {3, 2}},
      {"re-parented, local values kept",
       [&] { arm.SetParent(&elsewhere, false); },
       {10, 2},
       {3, 4}},
      {"nothing changed", [] {}, {10, 2}, {3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    // One step has to be enough for the static shape to catch up before the world is queried.
    StepOnce();
    EXPECT_TRUE(shapeAt(c.inside));
    EXPECT_FALSE(shapeAt(c.outside));
  }
}

}  // namespace
}  // namespace engine::testing
