// `catchfall --level MODE:ID --watch` (always on in a window): a level designer edits the
// level's scene file and sees the level played again from it; a file the game refuses shows
// its message on screen instead of ending the run, and the next good save plays again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "child_process.h"
#include "core/game_manager.h"
#include "core/game_settings_data.h"
#include "core/utils.h"

namespace catchfall {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ChildProcess;

constexpr const char* kBroken = R"({"objects": [{"name": "BallHoleParent", )";

class LevelReloadFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(CATCHFALL_TEST_TMP) / "flows" / "reload" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(CATCHFALL_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
    scene = dir / "assets" / "levels" / "scene_1.json";
    std::ifstream in(scene);
    shipped = json::parse(in);
    // A player who has seen both first-play helps: the goal's OK starts the level.
    GameSettingsData seen;
    seen.showTutorial = seen.showNormalModeTutorial = seen.showReverseModeTutorial = false;
    ASSERT_TRUE(Common::Utils::Save(GameManager::GAME_SETTINGS,
                                    (dir / "save" / "Data").string() + "/", seen));
  }

  ChildProcess Start() {
    return ChildProcess({"--script", "-", "--seed", "1", "--size", "270x480", "--level", "NORMAL:1",
                         "--watch", "--assets", (dir / "assets").string(), "--data-dir",
                         (dir / "save").string()});
  }
  /// Runs the commands, then answers the state line after them.
  static json After(ChildProcess& child, const std::string& commands) {
    child.Send(commands + "state\n");
    std::optional<std::string> line = child.ReadLine(60000);
    EXPECT_TRUE(line.has_value()) << child.err();
    return line ? json::parse(*line) : json();
  }
  void Write(const std::string& text) { std::ofstream(scene, std::ios::trunc) << text; }

  fs::path dir, scene;
  json shipped;
};

TEST_F(LevelReloadFlowTest, AChangedFileIsPlayedAgainAndARefusedOneSaysWhyOnScreen) {
  ChildProcess child = Start();
  ASSERT_TRUE(child.started());
  json goal = After(child, "wait 1\npress okButton\nwait 3\n");
  ASSERT_EQ(goal["state"], "InGame") << child.err();
  const int total = goal["level"]["totalBalls"];
  ASSERT_LT(goal["remainingBalls"].get<int>(), total) << "the level is under way";

  // The designer saves a file the game refuses: its message comes up over the level menu.
  Write(kBroken);
  json refused = After(child, "wait 1.5\n");
  EXPECT_EQ(refused["state"], "LevelMenu");
  EXPECT_TRUE(refused["popup"]["open"]);
  EXPECT_EQ(refused["popup"]["title"], "LEVEL NOT LOADED");
  const std::string why = refused["popup"]["description"];
  EXPECT_EQ(why.rfind("levels/scene_1.json", 0), 0u) << why;
  EXPECT_NE(why.find("is not valid JSON: the text ends too early"), std::string::npos) << why;
  EXPECT_EQ(why.find("json.exception"), std::string::npos) << "the parser's words stay in the log";
  EXPECT_TRUE(refused["loadedScene"].is_null() || refused["loadedScene"] == 0) << refused;

  // The next good save plays the level again from it: its changed drop point, a fresh start.
  // Only the drop point and the restricted area are kept, so every ball falls straight down
  // whatever obstacles the shipped level has.
  json moved = shipped;
  moved["objects"] = json::array();
  for (json object : shipped["objects"]) {
    if (object["name"] == "BallHoleParent")
      object["children"] = {{{"name", "DropPoint1"}, {"position", {1.2, 2.9}}}};
    if (object["name"] == "BallHoleParent" || object["name"] == "RestrictedArea")
      moved["objects"].push_back(object);
  }
  Write(moved.dump(1));
  json again = After(child, "wait 1.5\n");
  EXPECT_EQ(again["state"], "InGame");
  EXPECT_EQ(again["popup"]["title"], "LEVEL GOAL");
  EXPECT_EQ(again["loadedScene"], 1);
  EXPECT_EQ(again["remainingBalls"], total);
  json played = After(child, "press okButton\nwait 4\n");
  ASSERT_FALSE(played["balls"]["positions"].empty()) << played;
  for (const json& ball : played["balls"]["positions"])
    EXPECT_NEAR(ball[0].get<double>(), 1.2, 0.6) << "every ball from the new drop point";

  // A change while the level is played starts it again from the goal.
  Write(shipped.dump(1));
  json restarted = After(child, "wait 1.5\n");
  EXPECT_EQ(restarted["state"], "InGame");
  EXPECT_TRUE(restarted["popup"]["open"]);
  EXPECT_EQ(restarted["popup"]["title"], "LEVEL GOAL");
  EXPECT_EQ(restarted["remainingBalls"], total);
  EXPECT_EQ(restarted["counters"]["ballCollected"], 0);
  EXPECT_EQ(restarted["balls"]["active"], 0);

  // And while it is paused: the game runs again, from the goal.
  json paused = After(child, "press okButton\nwait 3\npress btnPause\nwait 0.5\n");
  ASSERT_EQ(paused["state"], "Pause");
  Write(moved.dump(1));
  json unpaused = After(child, "wait 1.5\n");
  EXPECT_EQ(unpaused["state"], "InGame");
  EXPECT_EQ(unpaused["popup"]["title"], "LEVEL GOAL");
  EXPECT_EQ(unpaused["remainingBalls"], total);
  EXPECT_EQ(unpaused["time"]["scale"], 1.0);
  child.Send("quit\n");
  EXPECT_EQ(child.Wait(), 0) << child.err();
}

TEST_F(LevelReloadFlowTest, AWatchedLevelWhoseFileIsRefusedAtTheStartShowsWhyAndKeepsRunning) {
  Write(kBroken);
  ChildProcess child = Start();
  ASSERT_TRUE(child.started());
  json refused = After(child, "wait 1.5\n");
  EXPECT_EQ(refused["state"], "LevelMenu") << child.err();
  EXPECT_EQ(refused["popup"]["title"], "LEVEL NOT LOADED");
  Write(shipped.dump(1));
  json goal = After(child, "wait 1.5\n");
  EXPECT_EQ(goal["state"], "InGame");
  EXPECT_EQ(goal["popup"]["title"], "LEVEL GOAL");
  child.Send("quit\n");
  EXPECT_EQ(child.Wait(), 0) << child.err();
}

// Values Box2D would end the game on, saved while the level is played: each is refused on
// screen like any broken file, and the game plays on.
TEST_F(LevelReloadFlowTest, AFileWithValuesPhysicsCannotTakeIsRefusedOnScreen) {
  struct Hostile {
    const char* label;
    json object;
    const char* problem;
  };
  const json box = {{"kind", "box"}, {"size", {1.6, 0.002}}};
  const std::vector<Hostile> cases = {
      {"a box thinner than Box2D welds",
       {{"name", "Thin"}, {"position", {0, 1}}, {"shape", box}, {"collider", json::object()}},
       "object \"Thin\": collider: 0.0020 across at its narrowest"},
      {"a child placed beyond a float with its parent",
       {{"name", "Far"},
        {"position", {3e38, 0}},
        {"children",
         {{{"name", "Bar"},
           {"position", {3e38, 0}},
           {"shape", {{"kind", "box"}}},
           {"collider", json::object()}}}}},
       "object \"Far\": \"position\" 3e+38 is beyond 100 world units"},
      {"a rotation beyond a float",
       {{"name", "Turned"},
        {"rotation", 1e39},
        {"shape", {{"kind", "box"}}},
        {"collider", json::object()}},
       "object \"Turned\": \"rotation\" 1e+39 is beyond any size"},
      {"a slide beyond any range",
       {{"name", "Slide"},
        {"shape", {{"kind", "box"}, {"size", {1, 0.2}}}},
        {"collider", json::object()},
        {"behaviours", {{{"class", "Move"}, {"fields", {{"speed", 1e308}, {"range", 1e308}}}}}}},
       "behaviour Move: field \"range\" must be from -100 to 100, not 1e+308"},
  };
  ChildProcess child = Start();
  ASSERT_TRUE(child.started());
  ASSERT_EQ(After(child, "wait 1\npress okButton\nwait 1\n")["state"], "InGame") << child.err();
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.label);
    json hostile = shipped;
    hostile["objects"].push_back(c.object);
    Write(hostile.dump(1));
    json refused = After(child, "wait 1.5\n");
    ASSERT_FALSE(refused.is_null()) << "the game ended: " << child.err();
    EXPECT_EQ(refused["popup"]["title"], "LEVEL NOT LOADED");
    const std::string why = refused["popup"]["description"];
    EXPECT_NE(why.find(c.problem), std::string::npos) << why;
    Write(shipped.dump(1));
    json again = After(child, "wait 1.5\n");
    EXPECT_EQ(again["popup"]["title"], "LEVEL GOAL");
    After(child, "press okButton\nwait 1\n");
  }
  child.Send("quit\n");
  EXPECT_EQ(child.Wait(), 0) << child.err();
}

}  // namespace
}  // namespace catchfall
