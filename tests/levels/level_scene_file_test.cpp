/*
 * Checks which level files the game accepts, what their text turns into, and the exact words with
 * which a bad one is refused. Cases are built as JSON text around one small valid level, so that
 * each refusal can be traced to a single change, and go through Parse() without touching the disk.
 * Tables of broken texts cover structure and numeric limits; the tests after them take values on
 * the edges of those limits, and one also builds and runs the scenes. An engine must exist before
 * parsing, because the names of its pictures are part of the check. The last test compares the
 * behaviour registry with the written guide.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/io/json_text.h"
#include "levels/behaviour_registry.h"
#include "levels/level_scene_builder.h"
#include "levels/level_scene_file.h"
#include "setup/game_resources.h"

namespace content {
namespace {

// A small level that the game accepts; each broken case below changes one thing in it.
std::string GoodLevel(const std::string& extraObjects = "",
                      const std::string& holes = R"([{"name": "Drop", "position": [0, 2.9]}])",
                      const std::string& area = R"({"name": "RestrictedArea", "layer": "dash",
        "behaviours": [{"class": "CreateMesh", "fields": {"height": 5}}],
        "children": [{"name": "L", "position": [-3, -1]}, {"name": "R", "position": [3, -1]}]})") {
  // The order is fixed: "BallHoleParent" first, "RestrictedArea" second, extra objects from the
  // third place on. An extra object without a name is therefore reported as "#3". The extra text
  // has to bring its own leading comma, which lets an empty string still give valid JSON.
  return R"({"about": "test", "objects": [
      {"name": "BallHoleParent", "children": )" +
         holes + "}, " + area + extraObjects + "]}";
}

// The path is only a label for the messages here, and the tests rely on it as the start of each
// refusal.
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
  // Two numbers set x and y only; the depth scale stays 1.
  EXPECT_EQ(bar->scale, engine::Vec3(2, 1, 1));
  EXPECT_EQ(bar->layer, "obstacle");
  ASSERT_TRUE(bar->collider.has_value());
  // The file's collider holds nothing but its bounciness, so kind and size must both come from the
  // shape beside it.
  EXPECT_EQ(bar->collider->kind, ColliderDescription::Kind::Box);
  EXPECT_EQ(bar->collider->shape.size, engine::Vec2(1.5f, 0.2f)) << "the collider takes the shape";
  EXPECT_FLOAT_EQ(bar->collider->bounciness, 0.4f);
  // The file has no "body" key; the kind is worked out from the rest of the object, which carries
  // a Move behaviour.
  EXPECT_EQ(bar->body, BodyKind::Kinematic) << "moving obstacles push through the simulation";
  ASSERT_EQ(bar->behaviours.size(), 1u);
  EXPECT_EQ(bar->behaviours[0].fields.size(), 3u);
  EXPECT_EQ(scene.Find("BallHoleParent")->children.size(), 1u);
}

// One refused file: the label names the case in a failure, and the message is a fragment that must
// occur somewhere in the refusal, so a case can leave out the parts it does not care about.
struct BrokenCase {
  const char* label;
  std::string text;
  const char* message;
};

/// A chain of objects named "N", each the only child of the one before, `depth` levels deep,
/// as a list entry after the first (", {...}").
std::string Nested(int depth) {
  // For a depth of 2 the first loop writes {"name": "N", "children": [{"name": "N" with both
  // objects still open. The second loop closes the inner one and its list with }], and the last
  // line adds the brace of the outermost object. A depth of 33 is one more than the reader allows.
  std::string text;
  for (int i = 0; i < depth; ++i)
    text += std::string(i ? ", \"children\": [" : "") + R"({"name": "N")";
  for (int i = 0; i < depth; ++i) text += i ? "}]" : "";
  return ", " + text + "}";
}

std::vector<BrokenCase> BrokenCases() {
  // Left open on purpose: the shape is closed but the object is not, so each case adds its
  // behaviours and then the closing brace.
  const std::string obstacle = R"(, {"name": "Bar", "layer": "obstacle", "shape": {"kind": "box"})";
  // Drop points are judged by their height in the world, where 3.10 is the highest allowed. A
  // parent at 1.5 with a child at 2 gives 3.50. A parent turned by 90 degrees carries a child at
  // (4, 0) to (0, 4), which gives 4.00, although the child's own y is 0. The list nested 300 000
  // deep must be refused by its depth with a plain message, not by running out of stack.
  return {
      // A plain sentence: the parser's own words ("[json.exception.parse_error.101] ...") are
      // for the log only.
      {"not json", "{\"objects\": [",
       "levels/test.json is not valid JSON: the text ends too early (line 1, column 14)"},
      {"a mistake in the json", "{\"objects\":\n  [}",
       "levels/test.json is not valid JSON: there is a mistake at line 2, column 4"},
      {"number beyond a double", GoodLevel(R"(, {"name": "Bar", "position": [1e999, 0]})"),
       "levels/test.json is not valid JSON: a number is out of range"},
      {"objects nested too deep", GoodLevel(Nested(LevelSceneFile::kMaxDepth + 1)),
       "\": children may be nested at most 32 levels deep"},
      {"lists nested 300 000 deep",
       GoodLevel(R"(, {"name": "Bar", "position": )" + std::string(300000, '[') +
                 std::string(300000, ']') + "}"),
       "levels/test.json nests its values more than 68 levels deep"},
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
    // Looks for the fragment anywhere, as the full message also holds the file and often the
    // object's path.
    EXPECT_NE(result.message().find(c.message), std::string::npos)
        << c.label << ": got \"" << result.message() << "\"";
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the message begins with the file's name.
    EXPECT_EQ(result.message().rfind("levels/test.json", 0), 0u)
        << c.label << ": " << result.message();
  }
}

// Values Box2D would abort the game on, or that would carry a body out of any sensible place:
// the checks refuse each one before anything is built.
std::vector<BrokenCase> OutOfLimitsCases() {
  // Places the keys in an object called "Bar", the name the expected messages use, and adds its
  // closing brace.
  auto object = [](const std::string& keys) {
    return GoodLevel(R"(, {"name": "Bar", )" + keys + "}");
  };
  // Gives "Bar" a valid shape and collider, so that the behaviour's field is the only thing left
  // to refuse. The text ends after the list of behaviours because object() closes the object
  // itself.
  auto behaviour = [&](const std::string& cls, const std::string& fields) {
    return object(R"("shape": {"kind": "box", "size": [1, 0.2]}, "collider": {},
        "behaviours": [{"class": ")" +
                  cls + R"(", "fields": )" + fields + "}]");
  };
  // Sizes are judged in the world, after the parents' transforms. A box 1 high scaled by 0.004 is
  // 0.0040 across, and a circle of radius 0.001 is 0.0020 across. A parent at 90 with a child at
  // 20 gives 110, and two scales of 50 multiply to 2500, though each value alone is within 100. A
  // box 90 wide at x 60 reaches 60 + 45 = 105. The value 3.5e38 fits a double but not a float, so
  // it must be caught before it is narrowed.
  return {
      {"box thinner than Box2D welds", object(R"("shape": {"kind": "box", "size": [1.6, 0.002]},
           "collider": {})"),
       "object \"Bar\": collider: 0.0020 across at its narrowest in the world, thinner than 0.01"},
      {"box collider made thin by its scale",
       object(R"("scale": [1, 0.004], "collider": {"kind": "box", "size": [1.6, 1]})"),
       "object \"Bar\": collider: 0.0040 across at its narrowest"},
      {"box made thin by its parent's scale",
       GoodLevel(R"(, {"name": "Group", "scale": [1, 0.001], "children": [{"name": "Bar",
           "shape": {"kind": "box", "size": [1, 1]}, "collider": {}}]})"),
       "object \"Group/Bar\": collider: 0.0010 across at its narrowest"},
      {"polygon as thin", object(R"("collider": {"kind": "polygon",
           "points": [[-0.8, 0], [0.8, 0], [0.8, 0.002], [-0.8, 0.002]]})"),
       "object \"Bar\": collider: 0.0020 across at its narrowest in the world"},
      {"circle collider too small", object(R"("collider": {"kind": "circle", "radius": 0.001})"),
       "object \"Bar\": collider: a circle 0.0020 across in the world is thinner than 0.01"},
      {"polygon not convex", object(R"("shape": {"kind": "polygon",
           "points": [[0, 0], [2, 0], [1, 0.3], [2, 1], [0, 1]]})"),
       "object \"Bar\": shape: \"points\" must go round a convex outline: the outline turns the "
       "other way at point 3"},
      {"polygon crossing itself", object(R"("collider": {"kind": "polygon",
           "points": [[0, 1], [0.59, -0.81], [-0.95, 0.31], [0.95, 0.31], [-0.59, -0.81]]})"),
       "object \"Bar\": collider: \"points\" must go round a convex outline once: the outline "
       "crosses itself"},
      {"polygon without area", object(R"("shape": {"kind": "polygon",
           "points": [[0, 0], [1, 0], [2, 0]]})"),
       "object \"Bar\": shape: \"points\" enclose no area"},
      {"position beyond a float", object(R"("position": [3.5e38, 0])"),
       "object \"Bar\": \"position\" holds 3.5e+38, beyond any size a level can use"},
      {"position beyond the bound", object(R"("position": [0, 1e30])"),
       "object \"Bar\": \"position\" 1e+30 is beyond 100 world units"},
      {"parent and child added", GoodLevel(R"(, {"name": "Group", "position": [90, 0],
           "children": [{"name": "Bar", "position": [20, 0]}]})"),
       "object \"Group/Bar\": its place in the world (110, 0), its parents' places added, is "
       "beyond 100 world units"},
      {"rotation beyond a float", object(R"("rotation": 1e39)"),
       "object \"Bar\": \"rotation\" 1e+39 is beyond any size a level can use"},
      {"rotation beyond ten turns", object(R"("rotation": 1e6)"),
       "object \"Bar\": \"rotation\" 1000000 is beyond 3600 degrees either way"},
      {"scale beyond the bound", object(R"("scale": 1000)"),
       "object \"Bar\": \"scale\" 1000 is beyond 100 either way"},
      {"scales multiplied beyond the bound",
       GoodLevel(R"(, {"name": "Group", "scale": 50, "children": [{"name": "Bar", "scale": 50}]})"),
       "object \"Group/Bar\": its scale in the world, its parents' scales multiplied, is beyond"},
      {"size beyond the bound", object(R"("shape": {"kind": "box", "size": [1000, 1]})"),
       "object \"Bar\": shape: \"size\" [1000, 1] is beyond 100 world units"},
      {"shape reaching beyond the bound",
       object(R"("position": [60, 0], "shape": {"kind": "box", "size": [90, 1]})"),
       "object \"Bar\": shape: it reaches (105, -0.5) in the world, beyond 100 world units"},
      {"collider offset beyond the bound",
       object(R"("collider": {"kind": "circle", "offset": [1e6, 0]})"),
       "object \"Bar\": collider: \"offset\" is beyond 100 world units"},
      {"edge point beyond the bound",
       object(R"("collider": {"kind": "edge", "points": [[0, 0], [1e20, 0]]})"),
       "object \"Bar\": collider: the point (1e+20, 0) is beyond 100 world units"},
      {"Move beyond its range", behaviour("Move", R"({"speed": 1, "range": 1e308})"),
       "object \"Bar\": behaviour Move: field \"range\" must be from -100 to 100, not 1e+308"},
      {"Rotate too fast", behaviour("Rotate", R"({"speed": 1e308, "range": 1})"),
       "behaviour Rotate: field \"speed\" must be from -1000 to 1000, not 1e+308"},
      {"Scale too large", behaviour("Scale", R"({"startScale": 1e308})"),
       "behaviour Scale: field \"startScale\" must be from -100 to 100, not 1e+308"},
      {"Flip too far", behaviour("Flip", R"({"flipAngle": -1e308})"),
       "behaviour Flip: field \"flipAngle\" must be from -3600 to 3600, not -1e+308"},
      {"Arrow too strong", behaviour("Arrow", R"({"speed": 1e308})"),
       "behaviour Arrow: field \"speed\" must be from -1000 to 1000, not 1e+308"},
  };
}

TEST(LevelSceneFileTest, ValuesBeyondTheLimitsAreRefusedWithTheFileTheObjectAndTheProblem) {
  engine::Engine eng;  // its pictures are the names a file may use
  for (const BrokenCase& c : OutOfLimitsCases()) {
    engine::Expected<LevelSceneDescription> result = Parse(c.text);
    EXPECT_FALSE(result.ok()) << c.label;
    EXPECT_NE(result.message().find(c.message), std::string::npos)
        << c.label << ": got \"" << result.message() << "\"";
    // Stricter than for the broken files: each of these mistakes lies in an object, so the message
    // must go on to name one right after the file.
    EXPECT_EQ(result.message().rfind("levels/test.json: object ", 0), 0u)
        << c.label << ": " << result.message();
  }
}

// The edges themselves are accepted, and they build and play: Box2D takes every one of them.
TEST(LevelSceneFileTest, ValuesAtTheLimitsAreAcceptedAndBuild) {
  engine::Engine eng;
  RegisterGameResources(eng);
  // The loader below captures this pointer by reference, so one registered scene builds whichever
  // description it points to at the time of loading. It has to be set before each load, and it is
  // only good while that round's result exists.
  const LevelSceneDescription* scene = nullptr;
  constexpr int kScene = 1;
  eng.scenes().RegisterScene(kScene, "At the limits", [&scene](engine::Scene&) {
    LevelSceneBuilder::Build(*scene, BehaviourRegistry::Game());
    return true;
  });
  // Each text sits on a limit or just inside it. A radius of 0.005 makes a circle 0.01 across, the
  // thinnest allowed. The box at x 50 is 1 wide and scaled by 100, so it reaches 50 + 50 = 100;
  // its 3600 degrees are ten whole turns, which leave it level. The polygon has three points in a
  // row on one line, which is accepted as long as the outline encloses an area.
  for (const std::string& keys :
       {std::string(R"("shape": {"kind": "box", "size": [1.6, 0.01]}, "collider": {})"),
        std::string(R"("collider": {"kind": "polygon", "points": [[-0.8, 0], [0.8, 0],
            [0.8, 0.01], [-0.8, 0.01]]})"),
        std::string(R"("collider": {"kind": "circle", "radius": 0.005})"),
        std::string(R"("position": [100, -100], "rotation": -3600, "scale": 100)"),
        std::string(R"("position": [50, -99], "rotation": 3600, "scale": [100, 0.0101],
            "collider": {"kind": "box", "size": [1, 1]})"),
        std::string(R"("shape": {"kind": "polygon", "points": [[0, 0], [1, 0], [2, 0], [1, 1]]})"),
        std::string(R"("shape": {"kind": "box", "size": [1, 0.2]}, "collider": {},
            "behaviours": [{"class": "Move", "fields": {"speed": -1000, "range": 100,
            "side": 1000}}, {"class": "Rotate", "fields": {"range": 3600}}])")}) {
    engine::Expected<LevelSceneDescription> result =
        Parse(GoodLevel(R"(, {"name": "Bar", )" + keys + "}"));
    ASSERT_TRUE(result.ok()) << keys << ": " << result.message();
    scene = &*result;
    ASSERT_NE(eng.scenes().LoadSceneNow(kScene), nullptr) << keys;
    // Runs the scene for some frames, so the behaviours and bodies with extreme values are also
    // updated and not merely created.
    for (int i = 0; i < 10; ++i) eng.Frame(1.0f / 60);
    // Unloading takes frames to complete, and the next round loads the same scene number, so the
    // old scene must be gone first. Four frames are the most it may take.
    auto unload = eng.scenes().UnloadSceneAsync(kScene);
    for (int i = 0; i < 4 && !unload->isDone; ++i) eng.Frame(1.0f / 60);
    EXPECT_TRUE(unload->isDone) << keys;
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
    // The first level has its drop point exactly at 3.1, so the limit itself is allowed. In the
    // second, 4.5 - 2 = 2.5 counts, not the parent's own height.
    engine::Expected<LevelSceneDescription> result = Parse(level);
    EXPECT_TRUE(result.ok()) << result.message();
  }
}

TEST(LevelSceneFileTest, ObjectsNestedToTheDeepestLevelAreAccepted) {
  engine::Engine eng;
  engine::Expected<LevelSceneDescription> result =
      Parse(GoodLevel(Nested(LevelSceneFile::kMaxDepth)));
  ASSERT_TRUE(result.ok()) << result.message();
  // All nested objects are called "N", so the walk below reaches the full count only if it starts
  // from the outermost one.
  const ObjectDescription* object = result->Find("N");
  int depth = 0;
  // Follows the first child until an object has none; the chain has one child at each step, so
  // this visits every link.
  for (; object; object = object->children.empty() ? nullptr : &object->children[0]) ++depth;
  EXPECT_EQ(depth, LevelSceneFile::kMaxDepth);
}

// The deepest object of the deepest valid file holds the most deeply nested values a file can
// have: a polygon collider's points and a behaviour's fields. All within the file's bound.
TEST(LevelSceneFileTest, TheDeepestValuesOfTheDeepestObjectAreAccepted) {
  engine::Engine eng;
  std::string text = GoodLevel(Nested(LevelSceneFile::kMaxDepth));
  const std::string innermost = R"({"name": "N")";
  // The innermost object is written last, so the last match is the one wanted. The searched text
  // stops before the closing brace, which lets the new keys be inserted right behind the name and
  // inside the object.
  const size_t at = text.rfind(innermost);
  ASSERT_NE(at, std::string::npos);
  text.insert(at + innermost.size(), R"(, "collider": {"kind": "polygon",
      "points": [[0, 0], [1, 0], [0, 1]]}, "behaviours": [{"class": "Move", "fields": {"speed": 1}}])");
  engine::Expected<LevelSceneDescription> result = Parse(text);
  ASSERT_TRUE(result.ok()) << result.message();
  // The file and its list of objects are levels 1 and 2, and each nested object adds itself and a
  // list of children, so the 32nd object is at 2 * 32 + 1 = 65. A collider, its points and one
  // point add three more, as do the behaviours, one entry and its fields: 68. Raising the object
  // depth by one therefore means raising the JSON depth by two.
  EXPECT_EQ(engine::JsonNestingDepth(text, 1000), LevelSceneFile::kMaxJsonDepth);
}

TEST(LevelSceneFileTest, PortalsWithTheirExitsAreAccepted) {
  engine::Engine eng;  // its pictures are the names a file may use
  // The exit has index 1. The first entry is paired one to one and needs an exit with its own
  // index, which it finds. The second has index 7 and is not paired, so an exit with another index
  // is enough.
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
  // Compares the whole message, unlike the fragments above, so any change in the wording or the
  // path fails here.
  EXPECT_EQ(result.message(),
            "Level file /no/such/folder/scene_99.json cannot be read: it does not exist");
}

}  // namespace
}  // namespace content

namespace content {
namespace {

// The designers' guide must keep up with the behaviours a level file may use.
TEST(LevelFormatGuideTest, NamesEveryBehaviourAndFieldALevelMayUse) {
  // The guide is found from the assets folder, one step up and into docs, so the test does not
  // depend on the folder it is run from.
  std::ifstream in(std::filesystem::path(CATCHFALL_ASSETS_DIR) / ".." / "docs" / "level-format.md");
  ASSERT_TRUE(in) << "docs/level-format.md is missing";
  std::stringstream text;
  text << in.rdbuf();
  const std::string guide = text.str();
  for (const auto& entry : BehaviourRegistry::Game().entries()) {
    // The line break belongs to the heading, so a longer name that merely begins with this one is
    // not taken for it.
    const std::string heading = "### " + entry->name + "\n";
    size_t at = guide.find(heading);
    ASSERT_NE(at, std::string::npos) << "no section for " << entry->name;
    size_t end = guide.find("\n### ", at + heading.size());
    // The last section has no heading after it; passing npos on as the length then takes the rest
    // of the guide.
    const std::string section = guide.substr(at, end == std::string::npos ? end : end - at);
    // Only this behaviour's section is searched. Names such as "speed" belong to several
    // behaviours, and a row in another one's table must not count. The field has to fill a whole
    // table cell in backquotes, so a mention in running text is not enough either.
    for (const BehaviourRegistry::Field& field : entry->fields)
      EXPECT_NE(section.find("| `" + field.name + "` |"), std::string::npos)
          << entry->name << "." << field.name << " is not in its table";
  }
}

}  // namespace
}  // namespace content
