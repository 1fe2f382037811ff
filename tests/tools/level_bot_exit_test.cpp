// The level bot as CI runs it: its exit status says whether every level it played is sound.
// A catalogue of our own (the shipped assets otherwise) holds an open level, a level whose V of
// bars holds a ball for good and a level file the game refuses.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The lock follows the id, so only level 1 of a band list starts open. The bot is still expected
// to play NORMAL:2, which this marks as locked.
json Level(int id, const char* mode, const char* band, int scene) {
  return {{"id", id},     {"level", 1},      {"sceneIndex", scene},
          {"mode", mode}, {"type", band},    {"locked", id != 1},
          {"stars", 0},   {"totalBalls", 3}, {"ballsToCollect", 2}};
}

// Wraps the given obstacles between the drop point and the restricted area; an empty array gives
// the open level. BallHoleParent must stay the first object, because SetUp spoils objects[0] and
// the test looks for that name in the error.
json Scene(json objects) {
  json all = json::array(
      {{{"name", "BallHoleParent"}, {"children", {{{"name", "Drop"}, {"position", {0, 2.9}}}}}}});
  for (auto& o : objects) all.push_back(o);
  all.push_back({{"name", "RestrictedArea"},
                 {"layer", "dash"},
                 {"behaviours", {{{"class", "CreateMesh"}, {"fields", {{"height", 5}}}}}},
                 {"children",
                  {{{"name", "Left"}, {"position", {-2.9, -2.5}}},
                   {{"name", "Right"}, {"position", {2.9, -2.5}}}}}});
  return {{"about", "a test level"}, {"objects", all}};
}

json Bar(float x, float angle) {
  return {{"name", "Side"},
          {"position", {x, 2.0}},
          {"rotation", angle},
          {"layer", "obstacle"},
          {"shape", {{"kind", "box"}, {"size", {1.0, 0.12}}}},
          {"collider", json::object()}};
}

class LevelBotExitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(CATCHFALL_TEST_TMP) / "levelbot-exit";
    // A run that was cut short leaves its links behind, and create_symlink throws on a name that
    // exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "assets" / "levels");
    for (const auto& entry : fs::directory_iterator(CATCHFALL_ASSETS_DIR)) {
      const std::string name = entry.path().filename().string();
      // These two are written by the test itself; linking them would send the writes below into
      // the shipped assets.
      if (name != "levels" && name != "levels.json")
        fs::create_symlink(entry.path(), dir / "assets" / name);
    }
    json bands = json::array();
    const char* names[] = {"EASY", "NORMAL", "HARD"};
    // The id picks the scene as well: NORMAL:1 gets the V, NORMAL:2 the open level, NORMAL:3 the
    // refused file.
    for (int b = 0; b < 3; ++b)
      bands.push_back(
          {{"type", names[b]}, {"levelList", {Level(b + 1, "NORMAL", names[b], b + 1)}}});
    json reverse = json::array();
    // All the REVERSE levels share the open scene 2.
    for (int b = 0; b < 3; ++b)
      reverse.push_back(
          {{"type", names[b]}, {"levelList", {Level(b + 1, "REVERSE", names[b], 2)}}});
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before the bot's process reads it.
    std::ofstream(dir / "assets" / "levels.json")
        << json{{"normalLevelData", bands}, {"reverseLevelData", reverse}}.dump(2);
    // Two bars meeting in a V right under the drop point.
    std::ofstream(dir / "assets" / "levels" / "scene_1.json")
        << Scene(json::array({Bar(-0.45f, -30), Bar(0.45f, 30)})).dump(2);
    std::ofstream(dir / "assets" / "levels" / "scene_2.json") << Scene(json::array()).dump(2);
    json refused = Scene(json::array());
    refused["objects"][0]["colour"] = "red";
    std::ofstream(dir / "assets" / "levels" / "scene_3.json") << refused.dump(2);
  }
  // remove_all deletes the symlinks themselves and does not follow them, so the shipped assets
  // stay.
  void TearDown() override { fs::remove_all(dir); }

  /// Runs the bot on the test's catalogue; answers its exit status, its error output in `err`.
  int Bot(const std::string& levels) {
    const fs::path out = dir / "out.txt", errors = dir / "err.txt";
    const std::string command = std::string(LEVELBOT_EXE) + " --quick --assets '" +
                                (dir / "assets").string() + "' --levels " + levels + " >'" +
                                out.string() + "' 2>'" + errors.string() + "'";
    const int status = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(errors).rdbuf();
    err = text.str();
    // std::system gives a wait status, not the exit code. A bot ended by a signal becomes -1,
    // which matches no expected status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir;
  std::string err;
};

// Status 0 means all the levels asked for were sound, 1 that a level was stuck or refused, and 2
// that the request itself named no playable level.
TEST_F(LevelBotExitTest, SoundLevelsPassAndAStuckBallOrARefusedFileFails) {
  struct Case {
    const char* levels;
    int status;
    const char* says;
  };
  for (Case c : {Case{"NORMAL:2,REVERSE:1", 0, "2 levels x 1 seed"},
                 Case{"NORMAL:1", 1, "NORMAL:1 (run 1): STUCK"},
                 Case{"NORMAL:3", 1, "scene_3.json: object \"BallHoleParent\": unknown key"},
                 Case{"NORMAL:9", 2, "there is no level 9 in mode NORMAL"},
                 Case{"SIDEWAYS:1", 2, "is not MODE:ID"}}) {
    EXPECT_EQ(Bot(c.levels), c.status) << c.levels << "\n" << err;
    // Reads what the Bot call just above left in err, so the order of the two checks matters. The
    // summary of a sound run is looked for in the error output too.
    EXPECT_NE(err.find(c.says), std::string::npos) << c.levels << "\n" << err;
  }
}

}  // namespace
