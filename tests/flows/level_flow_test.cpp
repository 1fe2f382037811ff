// `catchfall --level MODE:ID`: straight into a level the way the level menu enters one, under
// the transition overlay and through the goal popup.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"

namespace catchfall {
namespace {

using testing::RunScript;

// Starts the executable directly in a level and checks its state lines, or the message and status
// 2 when the level is refused. Each run gets its own emptied data folder from `FreshDir`, so no
// save of an earlier run can change the outcome. `Lines` splits the output into one entry per
// `state` command, and the tests pick entries by the order of those commands in the script. A
// `state` command added to or taken out of a script therefore shifts the indexes used after it.
std::string FreshDir(const std::string& name) {
  auto dir = std::filesystem::path(CATCHFALL_TEST_TMP) / "flows" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A small screen of the game's shape draws fast; the world is the same.
constexpr const char* kSize = "270x480";
// Steers the bucket with a finger, taps the play field and reads the state on the way.
constexpr const char* kScript =
    "wait 1\npress okButton\nwait 2\nstate\ndrag 135 375 190 375 1\nwait 2\nstate\ntap 75 100\ntap "
    "200 125\n"
    "drag 190 375 100 375 0.5\nwait 8\nstate\nquit\n";

TEST(LevelFlowTest, TheSameLevelSeedAndScriptGiveIdenticalStateLines) {
  for (const char* level : {"NORMAL:1", "REVERSE:1"}) {
    // Both runs are kept as raw text, so the comparison below also covers number formatting and
    // the order of fields, not just parsed values.
    std::vector<std::string> runs[2];
    for (int run = 0; run < 2; ++run) {
      std::string out, err;
      // Separate folders keep the second run from reading what the first one saved. The next level
      // uses the same two names again, which works because `FreshDir` empties them.
      const std::string dir = FreshDir(std::string("level-repeat-") + std::to_string(run));
      ASSERT_EQ(RunScript({"--script", "-", "--seed", "42", "--size", kSize, "--level", level,
                           "--data-dir", dir},
                          kScript, &out, &err),
                0)
          << level << ": " << err;
      runs[run] = Lines(out);
    }
    // `kScript` holds three `state` commands. This has to be an ASSERT, since entries 0 and 2 are
    // read below and would not exist in a shorter output.
    ASSERT_EQ(runs[0].size(), 3u) << level;
    EXPECT_EQ(runs[0], runs[1]) << level;
    auto first = nlohmann::json::parse(runs[0][0]);
    EXPECT_EQ(first["state"], "InGame") << level;
    EXPECT_FALSE(first["loadedScene"].is_null()) << level;
    auto last = nlohmann::json::parse(runs[0][2]);
    // Only the presence of these fields is checked; their values are covered by the comparison of
    // the two runs.
    EXPECT_TRUE(last["balls"].contains("positions")) << level;
    EXPECT_TRUE(last["bucket"].contains("x")) << level;
    EXPECT_TRUE(last["counters"].contains("levelPercentage")) << level;
    EXPECT_TRUE(last.contains("remainingBalls")) << level;
  }
}

TEST(LevelFlowTest, ANormalLevelStartsWhenItsGoalIsConfirmedAndDropsItsBalls) {
  std::string out, err;
  // The script reads the state three times: after one frame, while the overlay still covers the
  // level; about three seconds later, with the goal popup open; and four seconds after both the
  // popup and the tutorial card were dismissed.
  ASSERT_EQ(RunScript({"--script", "-", "--seed", "3", "--size", kSize, "--level", "NORMAL:1",
                       "--data-dir", FreshDir("level-normal")},
                      "frames 1\nstate\nwait 3\nstate\npress okButton\nwait 0.3\n"
                      "press btnNormalTutorial\nwait 4\nstate\nquit\n",
                      &out, &err),
            0)
      << err;
  // `at` throws when the line is missing, which fails the test with a message instead of reading
  // past the end.
  auto covered = nlohmann::json::parse(Lines(out).at(0));
  EXPECT_TRUE(covered["overlay"]["shown"]) << "entered under the overlay, as from the level menu";
  EXPECT_FALSE(covered["popup"]["open"]);
  auto goal = nlohmann::json::parse(Lines(out).at(1));
  EXPECT_EQ(goal["state"], "InGame");
  EXPECT_FALSE(goal["overlay"]["shown"]);
  EXPECT_TRUE(goal["popup"]["open"]);
  EXPECT_EQ(goal["popup"]["title"], "LEVEL GOAL");
  // Three seconds have passed by now, so a ball timer that ran behind the popup would already have
  // lowered the count.
  EXPECT_EQ(goal["remainingBalls"], goal["level"]["totalBalls"]) << "no ball before the goal's OK";
  auto state = nlohmann::json::parse(Lines(out).at(2));
  EXPECT_EQ(state["state"], "InGame");
  EXPECT_EQ(state["mode"], "NORMAL");
  EXPECT_EQ(state["level"]["id"], 1);
  EXPECT_EQ(state["time"]["scale"], 1.0);
  const int total = state["level"]["totalBalls"];
  // Only a lower count is asked for, so the level's drop rate can be tuned without touching this
  // test.
  EXPECT_LT(state["remainingBalls"].get<int>(), total) << "balls fall on the level's timer";
}

TEST(LevelFlowTest, ALevelThatDoesNotExistIsABadCommandLine) {
  struct Case {
    const char* level;
    const char* message;
  };
  // The first entry names its type so that the list's element type can be deduced; the others may
  // then be plain braces. The cases are an unknown id in a real mode, an unknown mode, and an id
  // that is not a number.
  for (Case c : {Case{"NORMAL:999", "no level 999 in mode NORMAL"},
                 {"SIDEWAYS:1", "expected MODE:ID"},
                 {"REVERSE:x", "expected MODE:ID"}}) {
    std::string out, err;
    EXPECT_EQ(RunScript({"--script", "-", "--level", c.level, "--data-dir", FreshDir("level-bad")},
                        "state\nquit\n", &out, &err),
              2)
        << c.level;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.level << ": " << err;
    // The script asks for a state first, so empty output shows that the run was refused before its
    // first command.
    EXPECT_EQ(out, "") << c.level;
  }
}

// A level whose file the loader refuses is refused with the command line, the message naming
// the file and the problem, before the game has left its start.
TEST(LevelFlowTest, ALevelWhoseFileIsBrokenIsABadCommandLine) {
  const std::filesystem::path assets = std::filesystem::path(FreshDir("level-broken")) / "assets";
  // A full copy and not links: the scene lies in a subfolder, and writing through a linked folder
  // would damage the real assets. The copy itself creates `assets`, as `FreshDir` made only its
  // parent.
  std::filesystem::copy(CATCHFALL_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
  const auto scene = assets / "levels" / "scene_1.json";
  std::ofstream(scene, std::ios::trunc) << R"({"objects": [{"name": "BallHoleParent", )";
  std::string out, err;
  // The save folder needs a name of its own: calling `FreshDir` with "level-broken" again would
  // delete the assets just prepared.
  EXPECT_EQ(RunScript({"--script", "-", "--level", "NORMAL:1", "--assets", assets.string(),
                       "--data-dir", FreshDir("level-broken-save")},
                      "state\nquit\n", &out, &err),
            2);
  EXPECT_NE(err.find("level NORMAL:1 cannot be played"), std::string::npos) << err;
  EXPECT_NE(err.find("scene_1.json"), std::string::npos) << err;
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace catchfall
