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
  std::vector<json> Run(const std::string& script, const std::string& size = "1080x1920") {
    return testing::RunStates({"--script", "-", "--seed", "5", "--size", size, "--data-dir",
                               (dir / "save").string(), "--config",
                               (dir / "config.json").string()},
                              script);
  }
  std::string Shot(const std::string& name) { return (dir / (name + ".png")).string(); }
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  fs::path dir;
  /// From the start into the first NORMAL level, its screen faded in.
  static constexpr const char* kIntoLevel =
      "wait 0.3\npress btnNormalMode\nwait 0.5\npress btnLevelSelect\nwait 1.2\n";
};

TEST_F(PauseFlowTest, PauseFreezesTheGameResumeGoesBackAndHomeLeavesTheLevel) {
  auto states = Run(std::string(kIntoLevel) + "state\npress btnPause\nwait 0.5\nstate\nscreenshot " +
                    Shot("pause") + "\nwait 1\nstate\npress btnResume\nwait 0.5\nstate\n" +
                    "press btnPause\nwait 0.5\npress btnMainMenu\nwait 0.1\nstate\nwait 1.5\n" +
                    "state\n");
  ASSERT_EQ(states.size(), 6u);
  EXPECT_EQ(states[0]["state"], "InGame");

  const json& paused = states[1];
  EXPECT_EQ(paused["state"], "Pause");
  EXPECT_EQ(paused["previousState"], "InGame");
  EXPECT_EQ(paused["time"]["scale"], 0);
  EXPECT_EQ(paused["controls"], (json{"btnMainMenu", "btnResume", "btnLevel", "btnClose"}));
  std::vector<std::string> texts = Texts(paused);
  for (const char* text : {"PAUSED", "RESUME", "LEVEL MENU", "MAIN MENU"})
    EXPECT_TRUE(Has(texts, text)) << text;
  EXPECT_EQ(states[2]["time"]["game"], paused["time"]["game"]) << "game time stands still";
  EXPECT_GT(states[2]["time"]["real"], paused["time"]["real"]);

  EXPECT_EQ(states[3]["state"], "InGame");
  EXPECT_EQ(states[3]["previousState"], "Pause");
  EXPECT_EQ(states[3]["time"]["scale"], 1);
  EXPECT_FALSE(states[3]["overlay"]["shown"]) << "resume needs no overlay";

  EXPECT_EQ(states[4]["state"], "Pause") << "the overlay grows before the screen leaves";
  EXPECT_TRUE(states[4]["overlay"]["shown"]);
  EXPECT_EQ(states[4]["controls"], json::array()) << "the overlay takes every touch";
  EXPECT_EQ(states[5]["state"], "MainMenu");
  EXPECT_EQ(states[5]["previousState"], "Pause");
  EXPECT_FALSE(states[5]["overlay"]["shown"]);
  EXPECT_EQ(states[5]["time"]["scale"], 1);
  EXPECT_TRUE(fs::exists(Shot("pause")));
}

TEST_F(PauseFlowTest, ThePauseScreenInTheDesktopWindowSize) {
  auto states = Run(std::string(kIntoLevel) + "press btnPause\nwait 0.5\nstate\nscreenshot " +
                        Shot("pause-540") + "\n",
                    "540x960");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["state"], "Pause");
  EXPECT_TRUE(fs::exists(Shot("pause-540")));
}

}  // namespace
}  // namespace catchfall
