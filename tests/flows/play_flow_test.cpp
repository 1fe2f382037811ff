// A level from its goal popup to its game-over card, through the executable, on a small level
// catalogue of the test's own: scene 1 drops every ball straight into the still bucket (every
// ball caught), scene 2 drops every ball beside it (every ball missed). A run's seed decides
// whether a lost level offers to continue; the seeds below were chosen for each path.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "core/game_manager.h"
#include "core/game_settings_data.h"
#include "core/utils.h"
#include "engine/net/loopback_server.h"
#include "flow_levels.h"

namespace catchfall {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::RunScript;

// Seeds of lost runs of NORMAL:2: straight to the game-over card, or the continue offer first.
constexpr const char* kLostWithoutOffer = "2";
// The offer comes from the run's random draws, so this seed fits NORMAL:2 played with these
// scripts. A change to what the game draws before the level ends can swap the two paths, and the
// seeds then have to be chosen again.
constexpr const char* kLostWithOffer = "1";
// A won run of NORMAL:1 that catches coin balls.
constexpr const char* kWonWithCoins = "6";
// From the goal's OK to the end of a level of 20 caught balls, and of 4 missed ones.
constexpr const char* kPlayTwentyCaught = "wait 36\n";
// Tied to the totalBalls of 4 in the catalogue below: a level with more balls needs a longer wait,
// or the state line is taken while balls are still falling.
constexpr const char* kPlayFourMissed = "wait 12\n";
// A small screen of the game's shape draws fast; the world and the layout are the same.
constexpr const char* kSize = "270x480";

// One level entry of the catalogue, with `id` doubling as the level number and no stars earned
// yet. `band` is the difficulty group and has to match the group the entry is listed under.
// ballsToCollect stays 1 throughout, while the goal test expects 14 of 20 and 3 of 5, marks that
// follow from the band and totalBalls instead.
json Level(int id, int scene, const char* mode, const char* band, bool locked, int balls) {
  return {{"id", id},     {"level", id},         {"sceneIndex", scene},
          {"mode", mode}, {"type", band},        {"locked", locked},
          {"stars", 0},   {"totalBalls", balls}, {"ballsToCollect", 1}};
}

// Each test gets a folder of its own with assets, a config.json and one or more save folders. Play
// starts a new game process on them, so whatever one run hands to the next goes through the save
// folder on disk.
class PlayFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(CATCHFALL_TEST_TMP) / "flows" / "play" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Leftovers of an earlier run must go, because Play treats an existing save folder as a
    // profile to carry on with. remove_all deletes the links made below, not the shipped assets
    // they point to.
    fs::remove_all(dir);
    fs::create_directories(dir / "assets" / "levels");
    const fs::path shipped = CATCHFALL_ASSETS_DIR;
    // Only the catalogue and the scenes are the test's own; the rest is linked rather than copied.
    // The config.json linked here is the shipped one, while the runs are given the file that
    // Configure writes through --config.
    for (const char* shared : {"Audio", "items.json", "config.json"})
      fs::create_directory_symlink(shipped / shared, dir / "assets" / shared);
    // Ids run on across the bands of a mode, so NORMAL:4 is the HARD level. NORMAL:2 and NORMAL:3
    // start locked, which lets a win on NORMAL:1 show that it unlocks the next level and no
    // further one. NORMAL:1 and NORMAL:2 differ in scene, which decides between a sure win and a
    // sure loss.
    json catalogue = {
        {"normalLevelData",
         {{{"type", "EASY"},
           {"levelList",
            {Level(1, 1, "NORMAL", "EASY", false, 20), Level(2, 2, "NORMAL", "EASY", true, 4)}}},
          {{"type", "NORMAL"}, {"levelList", {Level(3, 1, "NORMAL", "NORMAL", true, 4)}}},
          {{"type", "HARD"}, {"levelList", {Level(4, 1, "NORMAL", "HARD", false, 5)}}}}},
        {"reverseLevelData",
         {{{"type", "EASY"}, {"levelList", {Level(1, 2, "REVERSE", "EASY", false, 4)}}},
          {{"type", "NORMAL"}, {"levelList", {Level(2, 2, "REVERSE", "NORMAL", true, 4)}}},
          {{"type", "HARD"}, {"levelList", {Level(3, 2, "REVERSE", "HARD", true, 4)}}}}}};
    std::ofstream(dir / "assets" / "levels.json") << catalogue.dump(1);
    std::ofstream(dir / "assets" / "levels" / "scene_1.json")
        << testing::StraightDropScene("Every ball falls straight into the still bucket", 0).dump(1);
    std::ofstream(dir / "assets" / "levels" / "scene_2.json")
        << testing::StraightDropScene("Every ball falls beside the bucket", 2.4f).dump(1);
    // An empty patch writes the base configuration, so a test that never calls Configure still has
    // a config.json to pass.
    Configure(json::object());
  }

  /// The configuration of the runs: offline unless `reachability` is given, short ads.
  void Configure(const json& extra) {
    // The base is built afresh on each call, so settings patched in for one case do not leak into
    // the next.
    json config = {{"reachability", {{"address", "http://127.0.0.1:9/"}}},
                   {"ads", {{"simulation", {{"adSeconds", 1}, {"loadSeconds", 0.2}}}}}};
    // A merge patch changes just the keys it names: {"ads": {"simulation": {"failLoads": true}}}
    // keeps adSeconds 1 and loadSeconds 0.2. A patch that is not an object would replace the whole
    // configuration, hence the check.
    if (extra.is_object()) config.merge_patch(extra);
    std::ofstream(dir / "config.json") << config.dump();
  }

  /// Plays `level` with the script on the test's save folder `save`; answers the state lines.
  /// A new save folder starts as a player's who has seen both first-play helps, so the goal's
  /// OK starts the level.
  std::vector<json> Play(const std::string& level, const std::string& seed,
                         const std::string& script, const std::string& save = "save") {
    const std::string saves = (dir / save / "Data").string() + "/";
    // The settings are written only for a folder that does not exist yet. A second Play on the
    // same folder therefore starts from what the first run saved, which the unlock test relies on.
    if (!fs::exists(saves)) {
      GameSettingsData seen;
      seen.showTutorial = seen.showNormalModeTutorial = seen.showReverseModeTutorial = false;
      EXPECT_TRUE(Common::Utils::Save(GameManager::GAME_SETTINGS, saves, seen));
    }
    std::string out, err;
    int status = RunScript({"--script", "-", "--seed", seed, "--size", kSize, "--level", level,
                            "--assets", (dir / "assets").string(), "--config",
                            (dir / "config.json").string(), "--data-dir", (dir / save).string()},
                           script, &out, &err);
    // A function that returns a value cannot use ASSERT, so a failed run still returns the lines
    // it got. Callers check the count, or use at(), before they index.
    EXPECT_EQ(status, 0) << err;
    std::vector<json> states;
    std::istringstream in(out);
    // Standard output must hold nothing but state lines, one JSON document each; any other line
    // makes parse throw and fails the test.
    for (std::string line; std::getline(in, line);) states.push_back(json::parse(line));
    return states;
  }
  /// From the start through the goal's OK.
  static std::string Goal() { return "wait 1\npress okButton\n"; }
  std::string Shot(const std::string& name) { return (dir / (name + ".png")).string(); }

  static std::vector<std::string> Texts(const json& state) {
    std::vector<std::string> texts;
    for (const json& t : state["texts"]) texts.push_back(t["text"]);
    return texts;
  }
  // Compares whole texts, not parts of them, so an expected text needs its exact spacing, such as
  // the space that ends "COMPLETION : 100% ".
  static bool Shows(const json& state, const std::string& text) {
    std::vector<std::string> texts = Texts(state);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  static bool HasControl(const json& state, const std::string& name) {
    for (const json& c : state["controls"])
      if (c == name) return true;
    return false;
  }
  /// Every level file of a save folder with its bytes.
  std::map<std::string, std::string> LevelFiles(const std::string& save) {
    // Keys are paths relative to the save folder, so the maps of two folders compare equal when
    // they hold the same files with the same bytes. The folder's Data directory must exist, or the
    // iterator throws; play on it first.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir / save / "Data")) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || name.rfind("Level-", 0) != 0) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      files[fs::relative(entry.path(), dir / save).string()] = bytes.str();
    }
    return files;
  }

  fs::path dir;
};

TEST_F(PlayFlowTest, TheGoalPopupNamesThePassMarkAndOneBallMoreThanItsShare) {
  struct Case {
    const char* level;
    const char* description;
  };
  for (Case c : {Case{"NORMAL:1",
                      "COMPLETE STAGE BY COLLECTING 65% Of THE TOTAL BALL OR 14 "
                      "BALLS OR MORE!"},  // 13 of 20, plus one
                 Case{"NORMAL:4",
                      "COMPLETE STAGE BY COLLECTING 50% Of THE TOTAL BALL OR 3 "
                      "BALLS OR MORE!"}}) {  // 2.5 of 5 rounds to the even 2
    // OK is not pressed, so the popup is still open when the state is taken.
    auto states = Play(c.level, "1", "wait 1\nstate\n");
    ASSERT_EQ(states.size(), 1u) << c.level;
    EXPECT_EQ(states[0]["popup"]["open"], true) << c.level;
    EXPECT_EQ(states[0]["popup"]["title"], "LEVEL GOAL") << c.level;
    EXPECT_EQ(states[0]["popup"]["description"], c.description) << c.level;
    EXPECT_EQ(states[0]["popup"]["buttons"], json{"okButton"}) << c.level;
  }
}

TEST_F(PlayFlowTest, AWonLevelShowsLevelCompletedSavesItsStarsAndUnlocksTheNextLevelOnDisk) {
  // The waits after OK add up to the 36 seconds of a twenty-ball level, split at 12 to catch the
  // HUD in mid-play; the last 4 leave time for the game-over card and the overlay to settle.
  auto states = Play("NORMAL:1", kWonWithCoins,
                     "wait 1\nstate\nscreenshot " + Shot("goal") + "\npress okButton\nwait 12\n" +
                         "state\nscreenshot " + Shot("hud") + "\nwait 24\nstate\nwait 4\n" +
                         "state\nscreenshot " + Shot("won") + "\n");
  ASSERT_EQ(states.size(), 4u);
  EXPECT_EQ(states[1]["state"], "InGame");
  EXPECT_GT(states[1]["counters"]["ballCollected"], 0) << "the HUD counts while it plays";
  EXPECT_TRUE(Shows(states[1], std::to_string(states[1]["counters"]["ballCollected"].get<int>())));
  const json& end = states[3];
  EXPECT_EQ(end["state"], "GameOver");
  EXPECT_EQ(end["previousState"], "InGame");
  EXPECT_FALSE(end["overlay"]["shown"]) << "shrunk once the level scene is gone";
  for (const char* text :
       {"LEVEL COMPLETED", "COMPLETION : 100% ", "BALLS COLLECTED : 20", "BALLS MISSED : 0"})
    EXPECT_TRUE(Shows(end, text)) << text;
  EXPECT_TRUE(HasControl(end, "btnNextLevel"));
  EXPECT_TRUE(HasControl(end, "btnRestart"));

  // What the next start reads from the save folder.
  auto played = Play("NORMAL:1", "1", "frames 1\nstate\n");
  // The catalogue has this level locked, so an unlocked one can only come from the file the win
  // saved.
  auto next = Play("NORMAL:2", "1", "frames 1\nstate\n");
  auto after = Play("NORMAL:3", "1", "frames 1\nstate\n");
  EXPECT_EQ(played.at(0)["level"]["stars"], 3);
  EXPECT_EQ(next.at(0)["level"]["locked"], false) << "unlocked by the win";
  EXPECT_EQ(after.at(0)["level"]["locked"], true) << "two levels on stays locked";
}

TEST_F(PlayFlowTest, ALostLevelShowsLevelFailedAndChangesNoLevelFile) {
  // A single frame on a second folder gives the level files of a profile that has played nothing,
  // the baseline for the comparison at the end.
  Play("NORMAL:2", "1", "frames 1\n", "untouched");
  auto states = Play("NORMAL:2", kLostWithoutOffer,
                     Goal() + kPlayFourMissed + "state\nscreenshot " + Shot("lost") + "\n");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["state"], "GameOver");
  for (const char* text : {"LEVEL FAILED", "COMPLETION : 0% ", "BALLS MISSED : 4"})
    EXPECT_TRUE(Shows(states[0], text)) << text;
  EXPECT_FALSE(HasControl(states[0], "btnNextLevel")) << "a lost level leads to no next one";
  EXPECT_EQ(LevelFiles("save"), LevelFiles("untouched"));
}

TEST_F(PlayFlowTest, TheContinueOfferAddsTheUncaughtBallsWhenTheAdIsWatchedToTheEnd) {
  // Loading takes 0.2 seconds and the ad 1, together 1.2, so closing after 1.3 comes once the ad
  // has run to its end. The last wait lets the four added balls fall: 4 missed before the offer
  // and 4 after make 8.
  auto states = Play("NORMAL:2", kLostWithOffer,
                     Goal() + kPlayFourMissed + "state\nscreenshot " + Shot("offer") +
                         "\npress okButton\nwait 1.3\npress btnCloseAd\nwait 0.2\nstate\n"
                         "wait 10\nstate\n");
  ASSERT_EQ(states.size(), 3u);
  const json& offer = states[0]["popup"];
  EXPECT_EQ(offer["title"], "LEVEL FAILED");
  EXPECT_EQ(offer["description"], "WATCH ADS TO ADD 4 MORE BALLS AND CONTINUE.");
  EXPECT_EQ(offer["buttons"], (json{"okButton", "closeButton"}));
  EXPECT_TRUE(Shows(states[0], "WATCH"));
  EXPECT_EQ(states[1]["state"], "InGame");
  EXPECT_EQ(states[1]["remainingBalls"], 4) << "the uncaught balls come again";
  EXPECT_TRUE(HasControl(states[1], "btnPause"));
  EXPECT_EQ(states[2]["counters"]["ballMissed"], 8) << "the extra balls were released";
}

TEST_F(PlayFlowTest, AContinueOfferWhoseAdGivesNoRewardLeadsToTheGameOverCard) {
  struct Case {
    const char* name;
    json config;
    const char* afterWatch;
  };
  // After 0.4 seconds the 0.2 of loading is over but the 1 second ad is not, so closing it earns
  // nothing. With failLoads there is no ad to close, so that script goes straight on.
  for (const Case& c :
       {Case{"closed early", json::object(), "wait 0.4\npress btnCloseAd\n"},
        Case{"not loaded", {{"ads", {{"simulation", {{"failLoads", true}}}}}}, ""}}) {
    Configure(c.config);
    // Each case has its own save folder, named by whether its patch is empty, so both start from a
    // new profile.
    auto states =
        Play("NORMAL:2", kLostWithOffer,
             Goal() + kPlayFourMissed + "press okButton\n" + c.afterWatch + "wait 1\nstate\n",
             std::string("save-") + (c.config.empty() ? "early" : "unloaded"));
    ASSERT_EQ(states.size(), 1u) << c.name;
    EXPECT_FALSE(states[0]["popup"]["open"]) << c.name;
    EXPECT_EQ(states[0]["state"], "GameOver") << c.name;
    EXPECT_TRUE(Shows(states[0], "LEVEL FAILED")) << c.name;
    EXPECT_TRUE(Shows(states[0], "BALLS MISSED : 4")) << c.name << ": no ball was added";
  }
}

TEST_F(PlayFlowTest, DoubleCoinsAddsTheRunsCoinsOnceMoreOnlyForAnAdWatchedToTheEnd) {
  // The server answers the reachability check, which makes these runs online, unlike the others
  // here. It lives until the test returns and so serves both cases.
  testnet::LoopbackServer server;
  server.server().Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("up", "text/plain");
  });
  server.Start();
  Configure({{"reachability", {{"address", server.Url("/")}}}});
  // The 6 seconds after the last ball give the game-over card and the offer on top of it time to
  // appear.
  const std::string toOffer = Goal() + kPlayTwentyCaught + "wait 6\n";
  struct Case {
    const char* name;
    const char* watch;
    int factor;
  };
  // The factor is what the balance is multiplied by: with 5 coins caught, the watched ad ends at
  // 10 and the one closed early stays at 5.
  for (Case c : {Case{"watched", "wait 1.3\npress btnCloseAd\n", 2},
                 Case{"closed early", "wait 0.4\npress btnCloseAd\n", 1}}) {
    auto states = Play("NORMAL:1", kWonWithCoins,
                       toOffer + "state\nscreenshot " + Shot(std::string("double-") + c.name) +
                           "\npress okButton\n" + c.watch + "wait 0.5\nstate\n",
                       std::string("save-") + c.name);
    ASSERT_EQ(states.size(), 2u) << c.name;
    EXPECT_EQ(states[0]["popup"]["title"], "DOUBLE YOUR COINS") << c.name;
    EXPECT_EQ(states[0]["popup"]["description"], "WATCH ADS TO DOUBLE YOUR COINS.") << c.name;
    // On a new save folder the balance is just what this run caught, so it can be checked against
    // the card's count. A folder shared by the cases would bring in the first one's coins.
    const int coins = states[0]["coins"];
    ASSERT_GT(coins, 0) << c.name << ": the run caught coins";
    EXPECT_TRUE(Shows(states[0], "COINS COLLECTED : " + std::to_string(coins))) << c.name;
    EXPECT_EQ(states[1]["coins"], coins * c.factor) << c.name << ": the balance";
    EXPECT_TRUE(Shows(states[1], "COINS COLLECTED : " + std::to_string(coins * c.factor)))
        << c.name;
  }
}

}  // namespace
}  // namespace catchfall
