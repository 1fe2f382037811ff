// The screens through the executable: from the start through the main menu to the level menu
// and back, into a level and out again, and the locked-level popup, with a screenshot of each
// screen on the way (written to the test's folder for a look).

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

// Each test works in a folder named after itself, so profiles, configs and screenshots of
// different tests never mix, and every path a script uses is built from that folder.
class ScreensFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(CATCHFALL_TEST_TMP) / "flows" / "screens" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Wiping comes first because a save left by an earlier run could already have levels unlocked,
    // and an old screenshot would satisfy the exists checks even if none was written this time.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // run reads it.
    std::ofstream(dir / "config.json") << R"({"reachability": {"address": "http://127.0.0.1:9/"}})";
  }
  /// Runs the script on a fresh profile; answers every state line.
  std::vector<json> Run(const std::string& script) {
    // The save folder is not created in SetUp, so the first run of a test finds no saved progress.
    // The fixed seed keeps runs repeatable.
    return testing::RunStates({"--script", "-", "--seed", "5", "--data-dir",
                               (dir / "save").string(), "--config", (dir / "config.json").string()},
                              script);
  }
  std::string Shot(const std::string& name) { return (dir / (name + ".png")).string(); }
  /// Levels in the first band of a mode in the shipped catalogue: the level menu's first page.
  static int FirstBandLevels(const char* mode) {
    // Reading the shipped catalogue keeps the expected count right when levels are added. A
    // missing mode or band makes at() throw, which fails the test.
    std::ifstream file(fs::path(CATCHFALL_ASSETS_DIR) / "levels.json");
    const json catalogue = json::parse(file);
    return static_cast<int>(catalogue.at(mode).at(0).at("levelList").size());
  }
  // A name appears in the controls once for each control that carries it, so the level tiles are
  // counted by equal names: two btnLevelSelect and one btnClose give 2 for btnLevelSelect.
  static int Count(const json& state, const std::string& control) {
    int n = 0;
    for (const json& c : state["controls"]) n += c == control;
    return n;
  }
  fs::path dir;
};

TEST_F(ScreensFlowTest, FromTheStartThroughTheMainMenuToTheLevelMenuAndBack) {
  // Five state commands give five entries: after one frame, after the fade in, 0.1 s into leaving,
  // in the level menu, and back in the main menu. Screenshots add no entry.
  auto states = Run("frames 1\nstate\nwait 0.3\nstate\nscreenshot " + Shot("main-menu") +
                    "\npress btnHardMode\nwait 0.1\nstate\nwait 0.4\nstate\nscreenshot " +
                    Shot("level-menu") + "\npress btnClose\nwait 0.5\nstate\n");
  ASSERT_EQ(states.size(), 5u);
  EXPECT_EQ(states[0]["state"], "MainMenu");
  EXPECT_EQ(states[0]["controls"], json::array()) << "nothing takes touches while it fades in";
  // JSON arrays compare in order, so this fixes the sequence of the controls as well as their
  // names.
  EXPECT_EQ(states[1]["controls"], (json{"btnNormalMode", "btnHardMode", "btnStore", "btnSettings",
                                         "btnCoin", "btnRate", "btnMoreGames"}));
  EXPECT_EQ(Texts(states[1]),
            (std::vector<std::string>{"CATCHFALL", "0", "NORMAL", "REVERSE", "STORE", "\u2699",
                                      "SETTINGS", "COINS", "RATE", "MORE GAMES"}));
  EXPECT_EQ(states[2]["state"], "MainMenu") << "still leaving";
  EXPECT_EQ(states[2]["controls"], json::array());
  EXPECT_EQ(states[3]["state"], "LevelMenu");
  EXPECT_EQ(states[3]["previousState"], "MainMenu");
  EXPECT_EQ(states[3]["mode"], "REVERSE");
  EXPECT_EQ(Count(states[3], "btnLevelSelect"), FirstBandLevels("reverseLevelData"))
      << "the levels of the first band's page";
  EXPECT_EQ(Count(states[3], "btnClose"), 1);
  std::vector<std::string> texts = Texts(states[3]);
  EXPECT_EQ(texts.at(0), "REVERSE");
  EXPECT_EQ(texts.at(1), "EASY");
  EXPECT_EQ(states[4]["state"], "MainMenu");
  EXPECT_EQ(states[4]["previousState"], "LevelMenu");
  EXPECT_TRUE(fs::exists(Shot("main-menu")));
  EXPECT_TRUE(fs::exists(Shot("level-menu")));
}

TEST_F(ScreensFlowTest, ALockedLevelShowsItsPopupAndChangesNothing) {
  // The suffix #2 picks the second control of that name, here the second level, which a fresh
  // profile has not unlocked.
  auto states =
      Run("wait 0.3\npress btnNormalMode\nwait 0.5\npress btnLevelSelect#2\nwait 0.3\n"
          "state\nscreenshot " +
          Shot("locked-popup") + "\npress okButton\nwait 0.3\nstate\n");
  ASSERT_EQ(states.size(), 2u);
  // The whole object is compared, so a field added to the popup's state fails here too. Pairs in
  // braces become an object, while the two button names become an array.
  EXPECT_EQ(states[0]["popup"], (json{{"open", true},
                                      {"title", "LEVEL LOCKED"},
                                      {"description", "THIS LEVEL IS LOCKED! "},
                                      {"buttons", {"okButton", "closeButton"}}}));
  EXPECT_EQ(states[0]["controls"], (json{"okButton", "closeButton"})) << "the popup is modal";
  EXPECT_EQ(states[0]["state"], "LevelMenu");
  EXPECT_TRUE(states[0]["level"].is_null());
  EXPECT_FALSE(states[1]["popup"]["open"]);
  // The full count of tiles shows that closing the popup hands the touches back to the menu
  // beneath it.
  EXPECT_EQ(Count(states[1], "btnLevelSelect"), FirstBandLevels("normalLevelData"));
}

TEST_F(ScreensFlowTest, ALevelIsEnteredUnderTheOverlayAndOpensWithItsGoal) {
  auto states =
      Run("wait 0.3\npress btnNormalMode\nwait 0.5\npress btnLevelSelect\nwait 0.2\n"
          "state\nscreenshot " +
          Shot("overlay") + "\nwait 1\nstate\nscreenshot " + Shot("in-game") + "\n");
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(states[0]["overlay"]["shown"]);
  EXPECT_EQ(states[0]["state"], "LevelMenu") << "the level menu leaves once it is covered";
  EXPECT_EQ(states[0]["controls"], json::array());
  EXPECT_EQ(states[1]["state"], "InGame");
  EXPECT_EQ(states[1]["previousState"], "LevelMenu");
  EXPECT_FALSE(states[1]["overlay"]["shown"]);
  EXPECT_EQ(states[1]["level"]["id"], 1);
  EXPECT_EQ(states[1]["loadedScene"], 1) << "the scene of NORMAL:1";
  EXPECT_EQ(states[1]["popup"]["title"], "LEVEL GOAL");
  // Braces around a single string make an array of one element, which is the form the controls
  // have.
  EXPECT_EQ(states[1]["controls"], json{"okButton"}) << "the popup takes every touch";
}

}  // namespace
}  // namespace catchfall
