// The screenshot scripts that travel a level's whole road (tools/screens/road-*.txt), run as
// scripts/screens runs them (fresh profile, seed 1, 540x960), checked from their state lines:
// every screen on the way came up in order, the level was played for real and won, its stars
// and the next level's lock were saved, and the road ends back at the main menu.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/utils.h"
#include "data/level_data.h"
#include "flow_states.h"

namespace catchfall {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class RoadFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(CATCHFALL_TEST_TMP) / "flows" / "road" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "config.json") << R"({"reachability": {"address": "http://127.0.0.1:9/"}})";
  }

  /// Runs tools/screens/NAME.txt with its screenshots written to the test's folder.
  std::vector<json> RunRoad(const std::string& name) {
    const fs::path file =
        fs::path(CATCHFALL_ASSETS_DIR).parent_path() / "tools" / "screens" / (name + ".txt");
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    std::string script;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("screenshot ", 0) == 0) {
        const std::string shot = line.substr(11);
        shots.push_back(shot);
        line = "screenshot " + (dir / shot).string();
      }
      script += line + "\n";
    }
    return testing::RunStates({"--script", "-", "--seed", "1", "--size", "540x960", "--data-dir",
                               (dir / "save").string(), "--config", (dir / "config.json").string()},
                              script);
  }

  /// The saved progress of a level of the save folder.
  LeveLData Saved(const std::string& mode, int level) const {
    LeveLData read;
    read.stars = -1;
    EXPECT_TRUE(Common::Utils::Load("Level-" + std::to_string(level),
                                    (dir / "save" / "Data" / mode / "EASY").string() + "/", read))
        << mode << " " << level;
    return read;
  }

  static std::vector<std::string> States(const std::vector<json>& states) {
    std::vector<std::string> names;
    for (const json& s : states) names.push_back(s["state"]);
    return names;
  }
  static std::vector<std::string> Controls(const json& state) {
    std::vector<std::string> names;
    for (const json& c : state["controls"]) names.push_back(c);
    return names;
  }
  static bool Shows(const json& state, const std::string& text) {
    for (const std::string& t : testing::Texts(state))
      if (t == text) return true;
    return false;
  }

  /// The first four stops of both roads: main menu, level menu, goal popup, first-play help.
  static void ExpectTheWayIn(const std::vector<json>& states, const std::string& mode,
                             const std::string& helpButton) {
    EXPECT_EQ(states[0]["state"], "MainMenu");
    EXPECT_EQ(states[1]["state"], "LevelMenu");
    EXPECT_EQ(states[1]["mode"], mode);
    EXPECT_EQ(states[1]["levelMenu"]["buttons"][0],
              (json{{"level", "1"}, {"locked", false}, {"stars", 0}}));
    EXPECT_EQ(states[2]["state"], "InGame");
    EXPECT_EQ(states[2]["level"]["id"], 1);
    EXPECT_EQ(states[2]["popup"]["title"], "LEVEL GOAL");
    EXPECT_TRUE(states[2]["popup"]["open"]);
    EXPECT_FALSE(states[3]["popup"]["open"]);
    EXPECT_EQ(Controls(states[3]), std::vector<std::string>{helpButton}) << "the first-play help";
  }

  /// The game-over card of a won level with these counts, and a state half-way through it.
  static void ExpectWon(const json& over, const json& inPlay, int caught, int missed, int stars) {
    EXPECT_EQ(over["state"], "GameOver");
    EXPECT_EQ(over["level"]["stars"], stars);
    EXPECT_TRUE(Shows(over, "LEVEL COMPLETED"));
    EXPECT_TRUE(Shows(over, "BALLS COLLECTED : " + std::to_string(caught)));
    EXPECT_TRUE(Shows(over, "BALLS MISSED : " + std::to_string(missed)));
    // Half-way the level was really being played: balls caught, some still to come.
    EXPECT_GT(inPlay["counters"]["ballCollected"], 0);
    EXPECT_GT(inPlay["remainingBalls"], 0);
  }

  void ExpectEveryShotWritten() const {
    EXPECT_FALSE(shots.empty());
    for (const std::string& shot : shots) EXPECT_TRUE(fs::exists(dir / shot)) << shot;
  }

  fs::path dir;
  std::vector<std::string> shots;
};

TEST_F(RoadFlowTest, NormalLevelOneIsWonByDraggingTheBucketAndNextLeadsOnAndHome) {
  auto states = RunRoad("road-normal");
  ASSERT_EQ(States(states),
            (std::vector<std::string>{"MainMenu", "LevelMenu", "InGame", "InGame", "InGame",
                                      "GameOver", "InGame", "Pause", "MainMenu"}));
  ExpectTheWayIn(states, "NORMAL", "btnNormalTutorial");
  EXPECT_GT(states[4]["bucket"]["x"], 1.4) << "the bucket was dragged to the right";
  ExpectWon(states[5], states[4], 7, 3, 1);
  EXPECT_EQ(states[6]["level"]["id"], 2) << "NEXT opens level 2";
  EXPECT_EQ(states[6]["popup"]["title"], "LEVEL GOAL");
  EXPECT_TRUE(states[6]["popup"]["open"]) << "no help the second time in the mode";
  EXPECT_EQ(states[8]["previousState"], "Pause");
  EXPECT_EQ(Saved("NORMAL", 1).stars, 1);
  EXPECT_FALSE(Saved("NORMAL", 2).locked);
  ExpectEveryShotWritten();
}

TEST_F(RoadFlowTest, ReverseLevelOneIsWonByTapsAndTheLevelMenuShowsItsStars) {
  auto states = RunRoad("road-reverse");
  ASSERT_EQ(States(states),
            (std::vector<std::string>{"MainMenu", "LevelMenu", "InGame", "InGame", "InGame",
                                      "GameOver", "LevelMenu", "MainMenu"}));
  ExpectTheWayIn(states, "REVERSE", "btnReverseTutorial");
  ExpectWon(states[5], states[4], 10, 0, 3);
  EXPECT_EQ(states[4]["counters"]["ballMissed"], 0);
  const json& buttons = states[6]["levelMenu"]["buttons"];
  ASSERT_GE(buttons.size(), 3u);
  EXPECT_EQ(buttons[0], (json{{"level", "1"}, {"locked", false}, {"stars", 3}}));
  EXPECT_EQ(buttons[1], (json{{"level", "2"}, {"locked", false}, {"stars", 0}}));
  EXPECT_EQ(buttons[2], (json{{"level", "3"}, {"locked", true}, {"stars", 0}}));
  EXPECT_EQ(states[7]["previousState"], "LevelMenu");
  EXPECT_EQ(Saved("REVERSE", 1).stars, 3);
  EXPECT_FALSE(Saved("REVERSE", 2).locked);
  ExpectEveryShotWritten();
}

}  // namespace
}  // namespace catchfall
