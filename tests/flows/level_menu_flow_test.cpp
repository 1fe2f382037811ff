// The level menu through the executable, on a level catalogue of the test's own whose modes
// and bands hold different numbers of levels (so a page tells at once whose levels it shows):
// a page per band turned by swipes, the band on its label, the buttons' locks and stars as the
// level files hold them, the locked popup that changes nothing, and the way into a level and
// back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/game_settings_data.h"
#include "core/utils.h"
#include "data/level_data.h"
#include "flow_levels.h"
#include "flow_states.h"

namespace catchfall {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::Texts;

// Levels per band: NORMAL mode 10, 3, 1; REVERSE mode 4, 7, 2.
const std::map<std::string, std::vector<int>> kBandSizes = {{"NORMAL", {10, 3, 1}},
                                                            {"REVERSE", {4, 7, 2}}};
// The index into this array serves as the band's place in kBandSizes, the band's page in the menu
// and the name in the catalogue's "type", so its order must match the order of the sizes above.
const char* const kBands[] = {"EASY", "NORMAL", "HARD"};

// Swipes across the middle of the pages of a 540 x 960 screen, to the next page and back.
constexpr const char* kToNextPage = "drag 440 500 100 500 0.2\nwait 0.4\n";
// The finger moves right here and left in kToNextPage. The wait after each drag gives the page
// time to settle before the next state line reads it.
constexpr const char* kToPreviousPage = "drag 100 500 440 500 0.2\nwait 0.4\n";
constexpr const char* kToNormalMenu = "wait 0.3\npress btnNormalMode\nwait 0.5\n";

// Builds levels.json from kBandSizes. Level numbers start at 1 again in each band, while ids run
// on through a mode: the NORMAL mode's bands get ids 1 to 10, 11 to 13 and 14, the REVERSE mode's
// 1 to 4, 5 to 11 and 12 to 13.
json Catalogue() {
  json catalogue;
  for (const auto& [mode, sizes] : kBandSizes) {
    json bands = json::array();
    // Declared outside the band loop so that ids stay unique within a mode; the other mode counts
    // from 1 again.
    int id = 0;
    for (size_t band = 0; band < sizes.size(); ++band) {
      json levels = json::array();
      for (int number = 1; number <= sizes[band]; ++number) {
        ++id;
        // The shipped scenes: 2 to 6 are NORMAL mode's, 7 to 12 REVERSE mode's; scene 1 is the
        // test's own, where every ball falls into the bucket.
        const int scene = mode == "NORMAL" ? (id == 1 ? 1 : 2 + (id - 2) % 5) : 7 + (id - 1) % 6;
        // Scenes repeat once a mode's range is used up: NORMAL id 6 gets scene 6 and id 7 gets 2 +
        // 5 % 5 = 2, while REVERSE id 7 gets 7 + 6 % 6 = 7. Only id 1 of each mode starts
        // unlocked, and its four balls keep the level that a test plays through short.
        levels.push_back({{"id", id},
                          {"level", number},
                          {"sceneIndex", scene},
                          {"mode", mode},
                          {"type", kBands[band]},
                          {"locked", id != 1},
                          {"stars", 0},
                          {"totalBalls", id == 1 ? 4 : 10},
                          {"ballsToCollect", 2}});
      }
      bands.push_back({{"type", kBands[band]}, {"levelList", levels}});
    }
    catalogue[mode == "NORMAL" ? "normalLevelData" : "reverseLevelData"] = bands;
  }
  return catalogue;
}

// Gives each test its own assets, config and save folder. Every Run in a test is a new process on
// that same save folder, so what one run saves the next one reads.
class LevelMenuFlowTest : public ::testing::Test {
 protected:
  // Assembles an assets folder from links to the shipped files plus a catalogue and a scene 1
  // written here. All of it must be in place before the first Run.
  void SetUp() override {
    dir = fs::path(CATCHFALL_TEST_TMP) / "flows" / "level_menu" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir / "assets" / "levels");
    const fs::path shipped = CATCHFALL_ASSETS_DIR;
    // A link keeps its target path as given, so the assets path must be absolute to resolve from
    // inside this folder. On POSIX the directory form also serves for the two plain files. The
    // remove_all above deletes links without following them, so the shipped assets stay untouched.
    for (const char* shared : {"Audio", "items.json", "config.json"})
      fs::create_directory_symlink(shipped / shared, dir / "assets" / shared);
    for (int scene = 2; scene <= 12; ++scene) {
      const std::string name = "scene_" + std::to_string(scene) + ".json";
      fs::create_symlink(shipped / "levels" / name, dir / "assets" / "levels" / name);
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the executable opens it.
    std::ofstream(dir / "assets" / "levels" / "scene_1.json")
        << testing::StraightDropScene("Every ball falls straight into the still bucket", 0).dump(1);
    std::ofstream(dir / "assets" / "levels.json") << Catalogue().dump(1);
    std::ofstream(dir / "config.json") << R"({"reachability": {"address": "http://127.0.0.1:9/"}})";
    // A player who has seen both first-play helps, so a level's goal leads straight into it.
    GameSettingsData seen;
    seen.showTutorial = seen.showNormalModeTutorial = seen.showReverseModeTutorial = false;
    EXPECT_TRUE(Common::Utils::Save(GameManager::GAME_SETTINGS, Saves(), seen));
  }
  // The trailing slash matters: callers append the mode and band as plain text. The executable is
  // given the parent folder, "save", as its data folder.
  std::string Saves() const { return (dir / "save" / "Data").string() + "/"; }
  // Answers one JSON value per "state" line, in script order, which is what the tests index by.
  // The scripts have no "quit" line; the end of their input ends the run, and RunStates expects
  // exit status 0.
  std::vector<json> Run(const std::string& script) {
    return testing::RunStates(
        {"--script", "-", "--seed", "1", "--size", "540x960", "--assets", (dir / "assets").string(),
         "--data-dir", (dir / "save").string(), "--config", (dir / "config.json").string()},
        script);
  }
  /// A level's progress as its save file holds it.
  void WriteLevelFile(const std::string& mode, const std::string& band, int number, int id,
                      bool locked, int stars) {
    // The file is named by the level's number within its band, not by its id: NORMAL mode's first
    // NORMAL level has id 11 but is saved as Level-1 under NORMAL/NORMAL/.
    LeveLData data{id, locked, stars};
    EXPECT_TRUE(Common::Utils::Save("Level-" + std::to_string(number),
                                    Saves() + mode + "/" + band + "/", data));
  }
  /// Every file of the save folder with its bytes and time of writing.
  std::map<std::string, std::pair<std::string, fs::file_time_type>> SaveFolder() const {
    // Comparing two of these maps shows a file added, removed or changed. The write time is kept
    // as well because a file rewritten with the same bytes would otherwise look untouched.
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir / "save")) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      files[entry.path().string()] = {bytes.str(), entry.last_write_time()};
    }
    return files;
  }
  // Several controls can share one name, as the level buttons do, so this counts them instead of
  // only looking for one.
  static int Count(const json& state, const std::string& control) {
    int n = 0;
    for (const json& c : state["controls"]) n += c == control;
    return n;
  }
  // Matches a whole text exactly, not a part of one.
  static bool Shows(const json& state, const std::string& text) {
    const std::vector<std::string> texts = Texts(state);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  /// The numbers on the level buttons of the page on screen.
  static std::vector<std::string> Numbers(const json& state) {
    // The state line holds each level number as a string, which is why OneTo builds strings to
    // compare with.
    std::vector<std::string> numbers;
    for (const json& button : state["levelMenu"]["buttons"]) numbers.push_back(button["level"]);
    return numbers;
  }
  static std::vector<std::string> OneTo(int n) {
    std::vector<std::string> numbers;
    for (int i = 1; i <= n; ++i) numbers.push_back(std::to_string(i));
    return numbers;
  }
  fs::path dir;
};

// Each mode takes one run with five state lines: on entry, after three swipes forward and after
// one back. The third swipe checks that the last page holds.
TEST_F(LevelMenuFlowTest, EachModeIsTitledByItsNameAndListsOnlyItsOwnLevelsBandByBand) {
  struct Case {
    const char* button;
    const char* mode;
  };
  // The button that opens the REVERSE mode is named btnHardMode; HARD as a band is something else.
  for (Case c : {Case{"btnHardMode", "REVERSE"}, Case{"btnNormalMode", "NORMAL"}}) {
    auto states = Run(std::string("wait 0.3\npress ") + c.button + "\nwait 0.5\nstate\n" +
                      kToNextPage + "state\n" + kToNextPage + "state\n" + kToNextPage + "state\n" +
                      kToPreviousPage + "state\n");
    ASSERT_EQ(states.size(), 5u) << c.mode;
    const std::vector<int>& sizes = kBandSizes.at(c.mode);
    // Pages 0, 1, 2, 2 again (there is no fourth) and back to 1.
    const int pages[] = {0, 1, 2, 2, 1};
    for (size_t i = 0; i < states.size(); ++i) {
      const json& s = states[i];
      const int page = pages[i];
      // In REVERSE mode, for example, the expected button counts over the five steps are 4, 7, 2,
      // 2 and 7.
      const int size = sizes[static_cast<size_t>(page)];
      EXPECT_EQ(s["state"], "LevelMenu");
      EXPECT_EQ(s["mode"], c.mode);
      EXPECT_EQ(Texts(s).at(0), c.mode) << "the title";
      EXPECT_EQ(s["levelMenu"]["page"], page) << c.mode << " step " << i;
      EXPECT_EQ(s["levelMenu"]["band"], kBands[page]) << c.mode << " step " << i;
      EXPECT_TRUE(Shows(s, kBands[page])) << "the band label, step " << i;
      EXPECT_EQ(Numbers(s), OneTo(size)) << c.mode << " step " << i;
      // Controls are those a tap can reach, so buttons of the neighbouring pages must not be
      // counted here.
      EXPECT_EQ(Count(s, "btnLevelSelect"), size) << "every button of the page can be pressed";
      EXPECT_EQ(Count(s, "btnClose"), 1);
    }
  }
}

TEST_F(LevelMenuFlowTest, TheButtonsShowTheLocksAndStarsOfTheLevelFiles) {
  // The files are written before the executable starts. Levels 2 and 3 are locked with no stars in
  // the catalogue, so the values expected below can only come from these files.
  WriteLevelFile("NORMAL", "EASY", 1, 1, false, 3);
  WriteLevelFile("NORMAL", "EASY", 2, 2, false, 2);
  WriteLevelFile("NORMAL", "EASY", 3, 3, false, 0);
  WriteLevelFile("NORMAL", "NORMAL", 1, 11, false, 1);
  WriteLevelFile("REVERSE", "EASY", 1, 1, true, 0);  // a file wins over the catalogue
  auto states = Run(std::string(kToNormalMenu) + "state\n" + kToNextPage +
                    "state\npress btnClose\nwait 0.5\npress btnHardMode\nwait 0.5\nstate\n");
  ASSERT_EQ(states.size(), 3u);
  auto Button = [](const char* number, bool locked, int stars) {
    return json{{"level", number}, {"locked", locked}, {"stars", stars}};
  };
  // A braced list of JSON objects becomes an array, in the order of the buttons on the page.
  // Levels 4 to 10 get no file here, so they keep the catalogue's lock and zero stars.
  json easy = {Button("1", false, 3), Button("2", false, 2), Button("3", false, 0)};
  for (int n = 4; n <= 10; ++n) easy.push_back(Button(std::to_string(n).c_str(), true, 0));
  EXPECT_EQ(states[0]["levelMenu"]["buttons"], easy);
  EXPECT_EQ(states[1]["levelMenu"]["buttons"],
            (json{Button("1", false, 1), Button("2", true, 0), Button("3", true, 0)}));
  EXPECT_EQ(states[2]["mode"], "REVERSE");
  EXPECT_EQ(states[2]["levelMenu"]["page"], 1) << "the page stays between visits";
  EXPECT_EQ(states[2]["levelMenu"]["buttons"].size(), 7u);
}

TEST_F(LevelMenuFlowTest, ALockedLevelShowsTheLockedPopupAndChangesNothing) {
  Run("frames 2\n");  // the first start writes every level's file
  // Taken after that first run, since the files it creates would otherwise show up as changes made
  // by the locked press.
  const auto before = SaveFolder();
  auto states = Run(std::string(kToNormalMenu) + "state\npress btnLevelSelect#2\nwait 0.3\n" +
                    "state\npress okButton\nwait 0.3\nstate\n");
  ASSERT_EQ(states.size(), 3u);
  const json& popup = states[1];
  // The whole popup object is compared, so the space that ends the description counts too.
  EXPECT_EQ(popup["popup"], (json{{"open", true},
                                  {"title", "LEVEL LOCKED"},
                                  {"description", "THIS LEVEL IS LOCKED! "},
                                  {"buttons", {"okButton", "closeButton"}}}));
  EXPECT_EQ(popup["controls"], (json{"okButton", "closeButton"})) << "the popup is modal";
  // The same checks hold with the popup open and after it is closed: the press selects no level
  // and leaves the menu as it was in the first state.
  for (const json& s : {popup, states[2]}) {
    EXPECT_EQ(s["state"], "LevelMenu");
    EXPECT_EQ(s["previousState"], "MainMenu");
    EXPECT_EQ(s["level"], nullptr);
    EXPECT_EQ(s["levelType"], states[0]["levelType"]);
    EXPECT_EQ(s["levelMenu"], states[0]["levelMenu"]);
    EXPECT_FALSE(s["overlay"]["shown"]);
  }
  EXPECT_FALSE(states[2]["popup"]["open"]);
  EXPECT_EQ(Count(states[2], "btnLevelSelect"), 10);
  EXPECT_EQ(SaveFolder(), before) << "no file written";
}

TEST_F(LevelMenuFlowTest, LevelOneLeadsIntoTheGameThroughItsGoalAndBackToTheLevelMenu) {
  // The first state is read 0.2 seconds after the press, while the overlay is still covering the
  // menu; the next comes 1.2 seconds later, with the level loaded and its goal showing. Changed
  // transition times would need these waits changed too.
  auto states = Run(std::string(kToNormalMenu) + "press btnLevelSelect\nwait 0.2\nstate\n" +
                    "wait 1.2\nstate\npress okButton\nwait 0.5\nstate\npress btnPause\n" +
                    "wait 0.5\npress btnLevel\nwait 1.5\nstate\n");
  ASSERT_EQ(states.size(), 4u);
  EXPECT_EQ(states[0]["state"], "LevelMenu") << "it leaves once the overlay covers it";
  EXPECT_TRUE(states[0]["overlay"]["shown"]);
  EXPECT_EQ(states[0]["controls"], json::array()) << "the overlay takes every touch";
  EXPECT_EQ(states[0]["level"]["id"], 1);
  EXPECT_EQ(states[0]["levelType"], "EASY");

  EXPECT_EQ(states[1]["state"], "InGame");
  EXPECT_EQ(states[1]["previousState"], "LevelMenu");
  EXPECT_EQ(states[1]["loadedScene"], 1);
  EXPECT_EQ(states[1]["popup"]["title"], "LEVEL GOAL");
  EXPECT_FALSE(states[1]["overlay"]["shown"]);
  EXPECT_FALSE(states[2]["popup"]["open"]) << "the level runs";

  const json& back = states[3];
  EXPECT_EQ(back["state"], "LevelMenu");
  EXPECT_EQ(back["previousState"], "Pause");
  // The level is left from the pause screen without resuming, so this catches a time scale left
  // altered on that way out.
  EXPECT_EQ(back["time"]["scale"], 1);
  EXPECT_FALSE(back["overlay"]["shown"]);
  EXPECT_TRUE(back["loadedScene"].is_null());
  EXPECT_EQ(back["levelMenu"]["band"], "EASY");
  EXPECT_EQ(Numbers(back), OneTo(10));
  EXPECT_EQ(Count(back, "btnLevelSelect"), 10);
}

TEST_F(LevelMenuFlowTest, AWonLevelShowsItsStarsAndTheNextLevelOpenBackInTheLevelMenu) {
  // Four balls, each straight into the bucket: 100 percent, 3 stars.
  auto states = Run(std::string(kToNormalMenu) + "press btnLevelSelect\nwait 1.2\n" +
                    "press okButton\nwait 14\nstate\npress btnClose\nwait 1.5\nstate\n");
  ASSERT_EQ(states.size(), 2u);
  ASSERT_EQ(states[0]["state"], "GameOver");
  ASSERT_TRUE(Shows(states[0], "LEVEL COMPLETED"));
  const json& back = states[1];
  EXPECT_EQ(back["state"], "LevelMenu");
  EXPECT_EQ(back["previousState"], "GameOver");
  EXPECT_FALSE(back["overlay"]["shown"]);
  const json& buttons = back["levelMenu"]["buttons"];
  ASSERT_EQ(buttons.size(), 10u);
  EXPECT_EQ(buttons[0], (json{{"level", "1"}, {"locked", false}, {"stars", 3}}));
  // Winning level 1 opens level 2 alone, without stars; level 3 stays locked.
  EXPECT_EQ(buttons[1], (json{{"level", "2"}, {"locked", false}, {"stars", 0}}));
  EXPECT_EQ(buttons[2]["locked"], true);
  // The next start reads the same from the level files.
  auto again = Run(std::string(kToNormalMenu) + "state\n");
  // This is a second process on the same save folder, so equal buttons show that the stars and the
  // unlocking were written to disk and not just held in memory.
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]["levelMenu"]["buttons"], buttons);
}

}  // namespace
}  // namespace catchfall
