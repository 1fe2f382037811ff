// The pause screen through the executable: opened from a level, it freezes game time and
// shows its card; resume goes back to the level, and the main-menu button leaves the level
// under the overlay. Screenshots of the pause screen go to the test's folder for a look.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "flow_states.h"

namespace catchfall {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::Texts;

class PauseFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(CATCHFALL_TEST_TMP) / "flows" / "pause" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "config.json") << R"({"reachability": {"address": "http://127.0.0.1:9/"}})";
  }
  /// Runs on a fresh profile at the desktop window's size (drawn four times faster than the
  /// phone reference), answering every state line.
  std::vector<json> Run(const std::string& script, const std::string& size = "540x960") {
    return testing::RunStates({"--script", "-", "--seed", "5", "--size", size, "--data-dir",
                               (dir / "save").string(), "--config", (dir / "config.json").string()},
                              script);
  }
  std::string Shot(const std::string& name) { return (dir / (name + ".png")).string(); }
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  fs::path dir;
  /// From the start into the first NORMAL level, its goal confirmed, the first-play help
  /// closed and the first ball released (1.5 s of game time after the start).
  static constexpr const char* kIntoLevel =
      "wait 0.3\npress btnNormalMode\nwait 0.5\npress btnLevelSelect\nwait 1.2\n"
      "press okButton\nwait 0.3\npress btnNormalTutorial\nwait 2\n";
};

TEST_F(PauseFlowTest, PauseFreezesTheLevelAndResumeGoesOnWhereItStood) {
  auto states =
      Run(std::string(kIntoLevel) + "state\npress btnPause\nwait 0.5\nstate\nscreenshot " +
          Shot("pause-540") + "\nwait 1\nstate\npress btnResume\nwait 0.5\nstate\n");
  ASSERT_EQ(states.size(), 4u);
  ASSERT_EQ(states[0]["state"], "InGame");
  ASSERT_GE(states[0]["balls"]["active"], 1);

  const json& paused = states[1];
  EXPECT_EQ(paused["state"], "Pause");
  EXPECT_EQ(paused["previousState"], "InGame");
  EXPECT_EQ(paused["time"]["scale"], 0);
  EXPECT_EQ(paused["controls"], (json{"btnMainMenu", "btnResume", "btnLevel", "btnClose"}));
  std::vector<std::string> texts = Texts(paused);
  for (const char* text : {"PAUSED", "RESUME", "LEVEL MENU", "MAIN MENU"})
    EXPECT_TRUE(Has(texts, text)) << text;

  const json& later = states[2];
  EXPECT_GT(later["time"]["real"], paused["time"]["real"]);
  EXPECT_EQ(later["time"]["game"], paused["time"]["game"]) << "game time stands still";
  EXPECT_EQ(later["balls"], paused["balls"]) << "no ball moves, none is released";
  EXPECT_EQ(later["remainingBalls"], paused["remainingBalls"]);
  EXPECT_EQ(later["counters"], paused["counters"]);

  const json& resumed = states[3];
  EXPECT_EQ(resumed["state"], "InGame");
  EXPECT_EQ(resumed["previousState"], "Pause");
  EXPECT_EQ(resumed["time"]["scale"], 1);
  EXPECT_FALSE(resumed["overlay"]["shown"]) << "resume needs no overlay";
  EXPECT_EQ(resumed["loadedScene"], paused["loadedScene"]);
  EXPECT_FALSE(resumed["popup"]["open"]) << "the level is not set up again";
  EXPECT_EQ(resumed["remainingBalls"], paused["remainingBalls"]);
  EXPECT_EQ(resumed["counters"], paused["counters"]);
  const std::vector<std::string> hud = Texts(resumed);
  EXPECT_TRUE(Has(hud, std::to_string(resumed["remainingBalls"].get<int>())))
      << "the HUD shows the level's counters as they stand";
  EXPECT_TRUE(Has(hud, std::to_string(resumed["counters"]["ballCollected"].get<int>())));
  EXPECT_TRUE(fs::exists(Shot("pause-540")));
}

TEST_F(PauseFlowTest, HomeFromThePauseLeavesTheLevelUnderTheOverlay) {
  auto states = Run(std::string(kIntoLevel) +
                    "press btnPause\nwait 0.5\nstate\npress btnMainMenu\nwait 0.1\nstate\n"
                    "wait 1.5\nstate\n");
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0]["loadedScene"], 1);
  EXPECT_EQ(states[1]["state"], "Pause") << "the overlay grows before the screen leaves";
  EXPECT_TRUE(states[1]["overlay"]["shown"]);
  EXPECT_EQ(states[1]["controls"], json::array()) << "the overlay takes every touch";
  EXPECT_EQ(states[2]["state"], "MainMenu");
  EXPECT_EQ(states[2]["previousState"], "Pause");
  EXPECT_FALSE(states[2]["overlay"]["shown"]);
  EXPECT_EQ(states[2]["time"]["scale"], 1);
  EXPECT_TRUE(states[2]["loadedScene"].is_null());
}

TEST_F(PauseFlowTest, ThePauseScreenAtThePhoneReferenceSize) {
  auto states = Run(std::string(kIntoLevel) + "press btnPause\nwait 0.4\nstate\nscreenshot " +
                        Shot("pause") + "\n",
                    "1080x1920");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["state"], "Pause");
  EXPECT_TRUE(fs::exists(Shot("pause")));
}

}  // namespace
}  // namespace catchfall
