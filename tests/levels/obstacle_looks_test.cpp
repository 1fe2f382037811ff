// Each kind of obstacle is drawn with the marks of its kind, so bars, pegs, pads, flippers and
// arrows read apart; portals and decorations get none. The marks' widths are world units even
// on a stretched obstacle.

#include "levels/obstacle_looks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "levels/level_scene_description.h"

namespace {

using content::ObjectDescription;
using content::ObstacleKind;
using content::ShapeDescription;

// Describes an obstacle by shape, behaviours and collider. Size and radius are both filled in
// whatever the shape, but a polygon's points are not, so the caller adds them. With `collider`
// false the trigger flag has no effect.
ObjectDescription Obstacle(ShapeDescription::Kind shape, std::vector<std::string> behaviours,
                           bool collider = true, bool trigger = false) {
  ObjectDescription d;
  d.name = "Thing";
  d.shape.emplace();
  d.shape->shape.kind = shape;
  d.shape->shape.size = {1.2f, 0.18f};
  d.shape->shape.radius = 0.2f;
  if (collider) {
    d.collider.emplace();
    d.collider->trigger = trigger;
  }
  for (const std::string& b : behaviours) d.behaviours.push_back({b, {}});
  return d;
}

TEST(ObstacleLooksTest, EachObstacleTakesTheLookOfItsKind) {
  using K = ShapeDescription::Kind;
  struct Case {
    const char* name;
    ObjectDescription d;
    ObstacleKind kind;
    std::set<std::string> marks;
  };
  // A portal has a sprite and no shape, so the loop below skips AddKindLooks for it and its object
  // ends with no children, matching the empty set of marks.
  ObjectDescription portal;
  portal.sprite.emplace();
  portal.collider.emplace();
  portal.collider->trigger = true;
  portal.behaviours.push_back({"Portal", {}});
  const Case cases[] = {
      {"a fixed bar", Obstacle(K::Box, {}), ObstacleKind::Bar, {"Rim", "Shine"}},
      {"a spinning bar", Obstacle(K::Box, {"Rotate"}), ObstacleKind::Bar, {"Rim", "Shine"}},
      {"a polygon", Obstacle(K::Polygon, {}), ObstacleKind::Bar, {"Rim"}},
      {"a peg", Obstacle(K::Circle, {"Rotate"}), ObstacleKind::Peg, {"Rim", "Shine"}},
      {"a pulsing pad",
       Obstacle(K::Circle, {"Rotate", "Scale"}),
       ObstacleKind::Pad,
       {"Face", "Rim", "Ring"}},
      {"a flipper",
       Obstacle(K::Box, {"Flip"}),
       ObstacleKind::Flipper,
       {"Rim", "Pivot", "PivotHole"}},
      {"an arrow", Obstacle(K::Box, {"Arrow"}, true, true), ObstacleKind::Arrow, {"Rim"}},
      {"an arrow's strip", Obstacle(K::Box, {}, false), ObstacleKind::None, {}},
      {"a trigger", Obstacle(K::Box, {}, true, true), ObstacleKind::None, {}},
      {"a portal", portal, ObstacleKind::None, {}},
  };
  engine::Engine eng;
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    if (c.d.shape && c.d.shape->shape.kind == K::Polygon)
      c.d.shape->shape.points = {{-0.5f, -0.1f}, {0.5f, -0.1f}, {0, 0.3f}};
    EXPECT_EQ(content::KindOf(c.d), c.kind) << content::KindName(content::KindOf(c.d));
    engine::SceneObject& object = eng.scenes().CreateObject(c.name);
    if (c.d.shape) content::AddKindLooks(object, c.d);
    std::set<std::string> marks;
    for (engine::SceneObject* child : object.children()) {
      marks.insert(child->name());
      EXPECT_NE(child->Get<engine::MeshRenderer>(), nullptr) << child->name();
    }
    EXPECT_EQ(marks, c.marks);
  }
  // The kinds' names are all different.
  std::set<std::string_view> names;
  for (ObstacleKind k : {ObstacleKind::None, ObstacleKind::Bar, ObstacleKind::Peg,
                         ObstacleKind::Pad, ObstacleKind::Flipper, ObstacleKind::Arrow})
    names.insert(content::KindName(k));
  // A set drops duplicates, so six entries for the six listed kinds means no two share a name. A
  // new kind must be added to the list and the count by hand.
  EXPECT_EQ(names.size(), 6u);
}

TEST(ObstacleLooksTest, AnOutlineMovedInKeepsItsEdgesParallelOrIsTooSmall) {
  const std::vector<engine::Vec2> box{{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}};
  std::vector<engine::Vec2> clockwise(box.rbegin(), box.rend());
  for (const auto& outline : {box, clockwise}) {
    const std::vector<engine::Vec2> inner = content::Inset(outline, 0.1f);
    ASSERT_EQ(inner.size(), 4u);
    for (engine::Vec2 p : inner) {
      // Half extents of 1 and 0.5 less 0.1 leave 0.9 and 0.4. The absolute values let one check
      // serve the four corners in whatever order they come.
      EXPECT_NEAR(std::abs(p.x), 0.9f, 1e-5f);
      EXPECT_NEAR(std::abs(p.y), 0.4f, 1e-5f);
    }
  }
  // The box is 1 high, so moving top and bottom in by 0.5 brings both to y = 0; by 0.7 the top
  // would lie at -0.2, below the bottom at 0.2. Both must give an empty outline.
  EXPECT_TRUE(content::Inset(box, 0.5f).empty()) << "nothing is left of it";
  EXPECT_TRUE(content::Inset(box, 0.7f).empty()) << "it would turn inside out";
  const std::vector<engine::Vec2> triangle{{0, 0}, {2, 0}, {0, 2}};
  const std::vector<engine::Vec2> inner = content::Inset(triangle, 0.1f);
  ASSERT_EQ(inner.size(), 3u);
  // The legs lie on the axes, so moving both in by 0.1 puts the right-angled corner at (0.1, 0.1).
  // This also pins the order: the first inner point belongs to the first outline point.
  EXPECT_NEAR(inner[0].x, 0.1f, 1e-5f);
  EXPECT_NEAR(inner[0].y, 0.1f, 1e-5f);
}

// An arrow is stretched (a unit box scaled to 5.6 x 0.36): its outline is as thick along it as
// across it, on screen.
TEST(ObstacleLooksTest, AStretchedArrowsOutlineIsEvenInTheWorld) {
  ObjectDescription d = Obstacle(ShapeDescription::Kind::Box, {"Arrow"}, true, true);
  d.shape->shape.size = {1, 1};
  d.scale = {5.6f, 0.36f, 1};
  engine::Engine eng;
  engine::SceneObject& object = eng.scenes().CreateObject("Arrow");
  content::AddKindLooks(object, d);
  ASSERT_EQ(object.children().size(), 1u);
  const auto& vertices = object.children()[0]->Get<engine::MeshRenderer>()->mesh()->vertices();
  ASSERT_EQ(vertices.size(), 8u);  // the outline, then the same moved in
  // Vertices 0 and 4 are one corner before and after moving in; their mesh distance times the
  // scale is the width in the world. A width of 0.036, say, needs 0.036 / 0.36 = 0.1 in mesh y but
  // only 0.036 / 5.6, about 0.0064, in mesh x.
  const float across = (vertices[0].y - vertices[4].y) * d.scale.y;
  const float along = (vertices[0].x - vertices[4].x) * d.scale.x;
  EXPECT_NEAR(std::abs(across), std::abs(along), 1e-4f);
  // Two widths of zero would pass the comparison above, so the outline must also have a real
  // thickness.
  EXPECT_GT(std::abs(across), 0.01f);
}

}  // namespace
