#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "levels/behaviour_registry.h"
#include "levels/level_scene_file.h"

namespace content {
namespace {

// A small level that the game accepts; each broken case below changes one thing in it.
std::string GoodLevel(const std::string& extraObjects = "",
                      const std::string& holes = R"([{"name": "Drop", "position": [0, 2.9]}])",
                      const std::string& area = R"({"name": "RestrictedArea", "layer": "dash",
        "behaviours": [{"class": "CreateMesh", "fields": {"height": 5}}],
        "children": [{"name": "L", "position": [-3, -1]}, {"name": "R", "position": [3, -1]}]})") {
  return R"({"about": "test", "objects": [
      {"name": "BallHoleParent", "children": )" +
         holes + "}, " + area + extraObjects + "]}";
}

engine::Expected<LevelSceneDescription> Parse(const std::string& text) {
  return LevelSceneFile::Parse(text, "levels/test.json", BehaviourRegistry::Game());
}

TEST(LevelSceneFileTest, GoodFileIsAcceptedWithItsObjects) {
  engine::Engine eng;  // its pictures are the names a file may use
  engine::Expected<LevelSceneDescription> result =
      Parse(GoodLevel(R"(, {"name": "Bar", "position": [1, 2, 0.5],
      "rotation": -20, "scale": [2, 1], "layer": "obstacle",
      "shape": {"kind": "box", "size": [1.5, 0.2]}, "collider": {"bounciness": 0.4},
      "behaviours": [{"class": "Move", "fields": {"speed": 1, "range": 2, "usePosition": true}}]})"));
  ASSERT_TRUE(result.ok()) << result.message();
  const LevelSceneDescription& scene = *result;
  EXPECT_EQ(scene.about, "test");
  ASSERT_EQ(scene.objects.size(), 3u);
  const ObjectDescription* bar = scene.Find("Bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->position, engine::Vec3(1, 2, 0.5f));
  EXPECT_FLOAT_EQ(bar->rotation, -20);
  EXPECT_EQ(bar->scale, engine::Vec3(2, 1, 1));
  EXPECT_EQ(bar->layer, "obstacle");
  ASSERT_TRUE(bar->collider.has_value());
  EXPECT_EQ(bar->collider->kind, ColliderDescription::Kind::Box);
  EXPECT_EQ(bar->collider->shape.size, engine::Vec2(1.5f, 0.2f)) << "the collider takes the shape";
  EXPECT_FLOAT_EQ(bar->collider->bounciness, 0.4f);
  EXPECT_EQ(bar->body, BodyKind::Kinematic) << "moving obstacles push through the simulation";
  ASSERT_EQ(bar->behaviours.size(), 1u);
  EXPECT_EQ(bar->behaviours[0].fields.size(), 3u);
  EXPECT_EQ(scene.Find("BallHoleParent")->children.size(), 1u);
}

struct BrokenCase {
  const char* label;
  std::string text;
  const char* message;
};

/// A chain of objects named "N", each the only child of the one before, `depth` levels deep,
/// as a list entry after the first (", {...}").
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i)
    text += std::string(i ? ", \"children\": [" : "") + R"({"name": "N")";
  for (int i = 0; i < depth; ++i) text += i ? "}]" : "";
  return ", " + text + "}";
}

std::vector<BrokenCase> BrokenCases() {
  const std::string obstacle = R"(, {"name": "Bar", "layer": "obstacle", "shape": {"kind": "box"})";
  return {
      {"not json", "{\"objects\": [", "levels/test.json is not valid JSON"},
      {"number beyond a double", GoodLevel(R"(, {"name": "Bar", "position": [1e999, 0]})"),
       "levels/test.json is not valid JSON: a number is out of range"},
      {"objects nested too deep", GoodLevel(Nested(LevelSceneFile::kMaxDepth + 1)),
       "\": children may be nested at most 32 levels deep"},
      {"not an object", "[1, 2]", "levels/test.json: the file must hold one JSON object"},
      {"unknown top key", R"({"objects": [], "level": 3})",
       "levels/test.json: unknown key \"level\""},
      {"no drop point parent", R"({"objects": [{"name": "RestrictedArea"}]})",
       "levels/test.json: object \"BallHoleParent\": missing: the level has no drop points"},
      {"no drop point", GoodLevel("", "[]"),
       "levels/test.json: object \"BallHoleParent\": no drop point: it needs at least one child"},
      {"drop point behind the HUD", GoodLevel("", R"([{"name": "Drop1", "position": [0, 2.9]},
                                                     {"name": "Drop2", "position": [1, 4.3]}])"),
       "levels/test.json: object \"BallHoleParent/Drop2\": drop point at y 4.30 is inside the "
       "HUD band"},
      {"drop point just above the highest allowed",
       GoodLevel("", R"([{"name": "Drop", "position": [0, 3.11]}])"),
       "object \"BallHoleParent/Drop\": drop point at y 3.11 is inside the HUD band"},
      {"drop point raised by its parent",
       R"({"objects": [{"name": "BallHoleParent", "position": [0, 1.5],
           "children": [{"name": "Drop", "position": [0, 2]}]}]})",
       "object \"BallHoleParent/Drop\": drop point at y 3.50 is inside the HUD band"},
      {"drop point raised by its parent's turn",
       R"({"objects": [{"name": "BallHoleParent", "rotation": 90,
           "children": [{"name": "Drop", "position": [4, 0]}]}]})",
       "object \"BallHoleParent/Drop\": drop point at y 4.00 is inside the HUD band"},
      {"no restricted area",
       R"({"objects": [{"name": "BallHoleParent", "children": [{"name": "Drop"}]}]})",
       "levels/test.json: object \"RestrictedArea\": missing"},
      {"restricted area off its layer",
       GoodLevel("", R"([{"name": "Drop"}])",
                 R"({"name": "RestrictedArea", "children": [{"name": "L"}, {"name": "R"}],
                     "behaviours": [{"class": "CreateMesh"}]})"),
       "object \"RestrictedArea\": must be on layer \"dash\""},
      {"restricted area without CreateMesh",
       GoodLevel("", R"([{"name": "Drop"}])",
                 R"({"name": "RestrictedArea", "layer": "dash",
                     "children": [{"name": "L"}, {"name": "R"}]})"),
       "object \"RestrictedArea\": needs the behaviour CreateMesh"},
      {"one marker",
       GoodLevel("", R"([{"name": "Drop"}])",
                 R"({"name": "RestrictedArea", "layer": "dash", "children": [{"name": "L"}],
                     "behaviours": [{"class": "CreateMesh"}]})"),
       "object \"RestrictedArea\": needs at least two marker children"},
      {"unknown behaviour", GoodLevel(obstacle + R"(, "behaviours": [{"class": "Wobble"}]})"),
       "levels/test.json: object \"Bar\": unknown behaviour \"Wobble\""},
      {"unknown field",
       GoodLevel(obstacle + R"(, "behaviours": [{"class": "Move", "fields": {"sped": 1}}]})"),
       "object \"Bar\": behaviour Move has no field \"sped\""},
      {"number as text",
       GoodLevel(obstacle + R"(, "behaviours": [{"class": "Move", "fields": {"speed": "1"}}]})"),
       "object \"Bar\": behaviour Move: field \"speed\" must be a number, not the text \"1\""},
      {"bool as number",
       GoodLevel(obstacle +
                 R"(, "behaviours": [{"class": "Arrow", "fields": {"baseOnCollision": 1}}]})"),
       "behaviour Arrow: field \"baseOnCollision\" must be true or false, not a whole number"},
      {"whole number with a fraction",
       GoodLevel(obstacle + R"(, "behaviours": [{"class": "Portal", "fields": {"index": 1.5}}]})"),
       "behaviour Portal: field \"index\" must be a whole number, not a number"},
      {"unknown enum name",
       GoodLevel(obstacle +
                 R"(, "behaviours": [{"class": "Arrow", "fields": {"direction": "UP"}}]})"),
       "field \"direction\" must be one of RIGHT, LEFT, not the text \"UP\""},
      {"fields beside class",
       GoodLevel(obstacle + R"(, "behaviours": [{"class": "Move", "speed": 1}]})"),
       "behaviour Move: unknown key \"speed\" (fields go in \"fields\")"},
      {"fields not an object",
       GoodLevel(obstacle + R"(, "behaviours": [{"class": "Move", "fields": [1, 2]}]})"),
       "object \"Bar\": behaviour Move: \"fields\" must be an object"},
      {"unknown object key", GoodLevel(R"(, {"name": "Bar", "positon": [0, 0]})"),
       "object \"Bar\": unknown key \"positon\""},
      {"object without name", GoodLevel(R"(, {"position": [0, 0]})"),
       "object \"#3\": \"name\" must be a text that is not empty"},
      {"bad position", GoodLevel(R"(, {"name": "Bar", "position": [0]})"),
       "object \"Bar\": \"position\" must be [x, y] or [x, y, z]"},
      {"unknown layer", GoodLevel(R"(, {"name": "Bar", "layer": "obstacles"})"),
       "object \"Bar\": \"layer\" must be one of Default, ball, cap, obstacle, dash"},
      {"unknown texture", GoodLevel(R"(, {"name": "Bar", "sprite": {"texture": "rings"}})"),
       "object \"Bar\": \"texture\" must be one of "},
      {"colour out of range",
       GoodLevel(R"(, {"name": "Bar", "shape": {"kind": "box", "color": [2, 0, 0]}})"),
       "\"color\" must be [r, g, b] or [r, g, b, a], each from 0 to 1"},
      {"collider without shape", GoodLevel(R"(, {"name": "Bar", "collider": {}})"),
       "collider: \"kind\" is missing and there is no shape to take it from"},
      {"polygon too big", GoodLevel(R"(, {"name": "Bar", "shape": {"kind": "polygon", "points":
           [[0,0],[1,0],[2,1],[2,2],[1,3],[0,3],[-1,2],[-1,1],[-0.5,0.2]]}})"),
       "object \"Bar\": a polygon has at most 8 points"},
      {"child error names its path",
       GoodLevel(R"(, {"name": "Group", "children": [{"name": "Bar", "body": "floating"}]})"),
       "object \"Group/Bar\": \"body\" must be static, kinematic or dynamic"},
      {"entry portal without exit parent",
       GoodLevel(R"(, {"name": "PortalIn", "behaviours": [{"class": "Portal"}]})"),
       "object \"PortalIn\": entry portal without an exit portal: \"PortalOutParent\" holds no "
       "OUT portal"},
      {"paired entry portal without its exit",
       GoodLevel(R"(, {"name": "PortalIn", "behaviours": [{"class": "Portal",
           "fields": {"index": 2, "isOneToOne": true}}]},
           {"name": "PortalOutParent", "children": [{"name": "Out", "behaviours":
           [{"class": "Portal", "fields": {"type": "OUT", "index": 1}}]}]})"),
       "object \"PortalIn\": entry portal without an exit portal: no child of \"PortalOutParent\" "
       "is an OUT portal with index 2"},
  };
}

TEST(LevelSceneFileTest, BrokenFilesAreRefusedWithTheFileTheObjectAndTheProblem) {
  engine::Engine eng;  // its pictures are the names a file may use
  for (const BrokenCase& c : BrokenCases()) {
    engine::Expected<LevelSceneDescription> result = Parse(c.text);
    EXPECT_FALSE(result.ok()) << c.label;
    EXPECT_NE(result.message().find(c.message), std::string::npos)
        << c.label << ": got \"" << result.message() << "\"";
    EXPECT_EQ(result.message().rfind("levels/test.json", 0), 0u)
        << c.label << ": " << result.message();
  }
}

TEST(LevelSceneFileTest, DropPointsBelowTheHudAreAccepted) {
  engine::Engine eng;
  // The highest place allowed, and a point placed high that its parent brings down.
  for (const std::string& level :
       {GoodLevel("", R"([{"name": "Drop", "position": [-1, 3.1]}])"),
        std::string(R"({"about": "test", "objects": [{"name": "BallHoleParent",
             "position": [0, 4.5], "children": [{"name": "Drop", "position": [0, -2]}]},
             {"name": "RestrictedArea", "layer": "dash",
              "behaviours": [{"class": "CreateMesh"}],
              "children": [{"name": "L", "position": [-3, -1]}, {"name": "R", "position": [3, -1]}]}]})")}) {
    engine::Expected<LevelSceneDescription> result = Parse(level);
    EXPECT_TRUE(result.ok()) << result.message();
  }
}

TEST(LevelSceneFileTest, ObjectsNestedToTheDeepestLevelAreAccepted) {
  engine::Engine eng;
  engine::Expected<LevelSceneDescription> result =
      Parse(GoodLevel(Nested(LevelSceneFile::kMaxDepth)));
  ASSERT_TRUE(result.ok()) << result.message();
  const ObjectDescription* object = result->Find("N");
  int depth = 0;
  for (; object; object = object->children.empty() ? nullptr : &object->children[0]) ++depth;
  EXPECT_EQ(depth, LevelSceneFile::kMaxDepth);
}

TEST(LevelSceneFileTest, PortalsWithTheirExitsAreAccepted) {
  engine::Engine eng;  // its pictures are the names a file may use
  for (const char* entry : {R"({"class": "Portal", "fields": {"index": 1, "isOneToOne": true}})",
                            R"({"class": "Portal", "fields": {"index": 7}})"}) {
    engine::Expected<LevelSceneDescription> result =
        Parse(GoodLevel(std::string(R"(, {"name": "PortalIn", "behaviours": [)") + entry + R"(]},
        {"name": "PortalOutParent", "children": [{"name": "Out", "behaviours":
        [{"class": "Portal", "fields": {"type": "OUT", "index": 1}}]}]})"));
    EXPECT_TRUE(result.ok()) << entry << ": " << result.message();
  }
}

TEST(LevelSceneFileTest, MissingFileIsRefusedByName) {
  engine::Engine eng;  // its pictures are the names a file may use
  engine::Expected<LevelSceneDescription> result =
      LevelSceneFile::Load("/no/such/folder/scene_99.json", BehaviourRegistry::Game());
  EXPECT_EQ(result.message(),
            "Level file /no/such/folder/scene_99.json cannot be read: it does not exist");
}

}  // namespace
}  // namespace content

namespace content {
namespace {

// The designers' guide must keep up with the behaviours a level file may use.
TEST(LevelFormatGuideTest, NamesEveryBehaviourAndFieldALevelMayUse) {
  std::ifstream in(std::filesystem::path(CATCHFALL_ASSETS_DIR) / ".." / "docs" / "level-format.md");
  ASSERT_TRUE(in) << "docs/level-format.md is missing";
  std::stringstream text;
  text << in.rdbuf();
  const std::string guide = text.str();
  for (const auto& entry : BehaviourRegistry::Game().entries()) {
    const std::string heading = "### " + entry->name + "\n";
    size_t at = guide.find(heading);
    ASSERT_NE(at, std::string::npos) << "no section for " << entry->name;
    size_t end = guide.find("\n### ", at + heading.size());
    const std::string section = guide.substr(at, end == std::string::npos ? end : end - at);
    for (const BehaviourRegistry::Field& field : entry->fields)
      EXPECT_NE(section.find("| `" + field.name + "` |"), std::string::npos)
          << entry->name << "." << field.name << " is not in its table";
  }
}

}  // namespace
}  // namespace content
