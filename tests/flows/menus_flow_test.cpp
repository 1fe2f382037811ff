// The main menu and the coin menu through the executable, on fresh data folders: the title
// music, the mode buttons and a tap during the hand-over, the store and developer links, and
// the coin menu offline (a warning every time) and online (a loopback page answers the
// reachability check): an ad watched to its end gives 5 coins on the popup's OK, one closed
// early gives none, and back and close lead to the main menu.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/net/loopback_server.h"
#include "flow_states.h"

namespace catchfall {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::Texts;

// Centres of the mode buttons in screenshot pixels of the 540x960 screen (the UI at half its
// 1080x1920 reference): NORMAL 40 and REVERSE 184 reference units under and over the middle.
constexpr const char* kTapNormal = "tap 270 460\n";
// The middle of the screen is at 480, so NORMAL is at 480 - 40 / 2 = 460 and REVERSE at 480 + 184
// / 2 = 572.
constexpr const char* kTapReverse = "tap 270 572\n";
// A loopback address where the tests count on nothing answering, so the check fails without
// leaving the machine.
constexpr const char* kOffline = "http://127.0.0.1:9/";

// Looks for an item equal to the whole value; an empty or null list holds none.
bool Has(const json& list, const std::string& value) {
  for (const json& item : list)
    if (item == value) return true;
  return false;
}

class MenusFlowTest : public ::testing::Test {
 protected:
  // Starts every test from an empty folder and the offline configuration; a test that needs links
  // or a connection calls Configure again before its run.
  void SetUp() override {
    dir = fs::path(CATCHFALL_TEST_TMP) / "flows" / "menus" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    Configure(kOffline);
  }
  /// The configuration of the next runs: the reachability page, short ads, and `extra` over it.
  void Configure(const std::string& reachability, const json& extra = json::object()) {
    json config = {{"reachability", {{"address", reachability}, {"timeoutSeconds", 1}}},
                   {"ads", {{"simulation", {{"loadSeconds", 0.3}, {"adSeconds", 1.5}}}}}};
    // The patch merges objects key by key, so adding links leaves the reachability and ad settings
    // as they are. A null in it would remove a key.
    config.merge_patch(extra);
    std::ofstream(dir / "config.json") << config.dump();
  }
  /// Runs the script on a fresh data folder of that name; answers every state line.
  std::vector<json> Run(const std::string& script, const std::string& save = "save") {
    return testing::RunStates({"--script", "-", "--seed", "3", "--size", "540x960", "--data-dir",
                               (dir / save).string(), "--config", (dir / "config.json").string()},
                              script);
  }
  fs::path dir;
};

// Reads the state after the very first frame, then goes to the coin menu and back, expecting the
// same track each time.
TEST_F(MenusFlowTest, TheTitleMusicPlaysFromTheFirstEntryAndGoesOnThroughTheCoinMenu) {
  auto states =
      Run("frames 1\nstate\nwait 0.3\nstate\npress btnCoin\nwait 0.5\nstate\npress btnBack\n"
          "wait 0.5\nstate\n");
  ASSERT_EQ(states.size(), 4u);
  EXPECT_EQ(states[0]["state"], "MainMenu");
  EXPECT_EQ(states[0]["music"], "Audio/BGM/BGM");
  EXPECT_FALSE(Has(states[1]["controls"], "btnFacebook")) << "the login button stays hidden";
  EXPECT_EQ(states[2]["state"], "BuyCoin");
  EXPECT_EQ(states[2]["music"], "Audio/BGM/BGM");
  // Arrays compare item by item, so the order of the controls counts, and none of the main menu's
  // may be left among them.
  EXPECT_EQ(states[2]["controls"], (json{"btnBack", "btnWatchAds", "btnClose"}));
  EXPECT_EQ(states[3]["state"], "MainMenu");
  EXPECT_EQ(states[3]["previousState"], "BuyCoin");
  EXPECT_EQ(states[3]["music"], "Audio/BGM/BGM");
  EXPECT_EQ(states[3]["controls"], states[1]["controls"]) << "everything is back";
}

// Taps at screen positions instead of pressing by name, so the second tap lands wherever the
// screen is at that moment. The first tap has to win in either order.
TEST_F(MenusFlowTest, AModeButtonSetsTheModeAndATapDuringTheHandOverChangesNothing) {
  struct Case {
    const char* name;
    std::string taps;
    const char* mode;
  };
  // No wait stands between the two taps, which puts the second one inside the hand-over to the
  // level menu.
  for (const Case& c :
       {Case{"reverse alone", kTapReverse, "REVERSE"}, Case{"normal alone", kTapNormal, "NORMAL"},
        Case{"reverse, then normal", std::string(kTapReverse) + kTapNormal, "REVERSE"},
        Case{"normal, then reverse", std::string(kTapNormal) + kTapReverse, "NORMAL"}}) {
    auto states = Run("wait 0.3\n" + c.taps + "wait 0.5\nstate\n", std::string("save-") + c.name);
    ASSERT_EQ(states.size(), 1u) << c.name;
    EXPECT_EQ(states[0]["state"], "LevelMenu") << c.name;
    EXPECT_EQ(states[0]["previousState"], "MainMenu") << c.name;
    EXPECT_EQ(states[0]["mode"], c.mode) << c.name;
  }
}

// Presses rate, more games and rate again. With the other link opened in between, the last check
// shows that the second press on rate opened its link once more.
TEST_F(MenusFlowTest, RateAndMoreGamesOpenTheConfiguredLinksEveryTimeAndTheMenuStays) {
  Configure(kOffline, {{"links",
                        {{"storePage", "https://example.com/catchfall-flow/rate"},
                         {"developerPage", "https://example.com/catchfall-flow/maker"}}}});
  auto states =
      Run("wait 0.3\nstate\npress btnRate\nstate\npress btnMoreGames\nstate\npress btnRate\n"
          "wait 0.5\nstate\n");
  ASSERT_EQ(states.size(), 4u);
  // Null until a link has been opened, so the later values come from the presses.
  EXPECT_EQ(states[0]["lastLink"], nullptr);
  EXPECT_EQ(states[1]["lastLink"], "https://example.com/catchfall-flow/rate");
  EXPECT_EQ(states[2]["lastLink"], "https://example.com/catchfall-flow/maker");
  EXPECT_EQ(states[3]["lastLink"], "https://example.com/catchfall-flow/rate");
  EXPECT_EQ(states[3]["state"], "MainMenu");
  EXPECT_EQ(states[3]["previousState"], "MainMenu") << "no screen was left";
  EXPECT_EQ(states[3]["controls"], states[0]["controls"]);
}

TEST_F(MenusFlowTest, OfflineTheWatchButtonShowsTheWarningEveryTime) {
  // The 1.5 seconds are longer than the one-second timeout of the reachability check, so it has
  // had time to fail before the coin menu opens.
  std::string script = "wait 1.5\npress btnCoin\nwait 0.5\n";
  // Each round closes its popup with OK before the next press, so a warning seen in a later round
  // is a new one.
  for (int i = 0; i < 3; ++i)
    script += "press btnWatchAds\nwait 0.3\nstate\npress okButton\nwait 0.3\n";
  script += "state\n";
  auto states = Run(script);
  ASSERT_EQ(states.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(states[i]["popup"], (json{{"open", true},
                                        {"title", "WARNING!"},
                                        {"description", "YOU ARE NOT CONNECTED TO THE INTERNET."},
                                        {"buttons", {"okButton"}}}))
        << "press " << i;
    EXPECT_EQ(states[i]["ad"]["showing"], false);
    EXPECT_EQ(states[i]["ad"]["rewardPending"], false) << "no ad was asked for";
  }
  // The fourth state line follows the last OK: the warning is gone, and the coin menu is still
  // there with nothing earned.
  EXPECT_EQ(states[3]["popup"]["open"], false);
  EXPECT_EQ(states[3]["state"], "BuyCoin");
  EXPECT_EQ(states[3]["coins"], 0);
}

// Two runs on separate data folders differ only in when the ad is closed, so the coins depend on
// that alone.
TEST_F(MenusFlowTest, OnlineAWatchedAdGivesFiveCoinsOnOkAndOneClosedEarlyGivesNone) {
  testnet::LoopbackServer server;
  server.server().Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("up", "text/plain");
  });
  server.Start();
  // The configuration is written again with the address of the page above, replacing the offline
  // one from SetUp before either run starts.
  Configure(server.Url("/"));
  const std::string toWatch = "wait 1\npress btnCoin\nwait 0.5\npress btnWatchAds\n";

  // The ad lasts 1.5 seconds. Closing it after 0.2 + 1.6 = 1.8 seconds counts as watched, while
  // the later run closes it after 0.4. The first state line comes 0.2 seconds after the press,
  // less than the 0.3 an ad takes to load, so the ad has to be loaded beforehand.
  auto watched = Run(toWatch +
                         "wait 0.2\nstate\nwait 1.6\npress btnCloseAd\nwait 0.4\nstate\n"
                         "press okButton\nwait 0.5\nstate\n",
                     "save-watched");
  ASSERT_EQ(watched.size(), 3u);
  EXPECT_EQ(watched[0]["ad"]["showing"], true);
  EXPECT_EQ(watched[1]["popup"], (json{{"open", true},
                                       {"title", "HOORAY!"},
                                       {"description", "YOU NOW HAVE 5 COINS."},
                                       {"buttons", {"okButton"}}}));
  // The popup already names the new balance while the state still holds the old one; OK makes the
  // difference.
  EXPECT_EQ(watched[1]["coins"], 0) << "the coins come with OK";
  EXPECT_EQ(watched[2]["coins"], 5);
  EXPECT_EQ(watched[2]["popup"]["open"], false);
  EXPECT_EQ(watched[2]["state"], "BuyCoin") << "the menu stays open";
  // Looks for the balance among the texts on screen too, as the number in the state alone would
  // not show that the label was updated.
  std::vector<std::string> texts = Texts(watched[2]);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "5"), texts.end()) << "the balance shows it";

  auto early = Run(toWatch + "wait 0.4\npress btnCloseAd\nwait 0.5\nstate\n", "save-closed-early");
  ASSERT_EQ(early.size(), 1u);
  EXPECT_EQ(early[0]["ad"]["showing"], false);
  EXPECT_EQ(early[0]["popup"]["open"], false);
  // The run has its own fresh folder, so 0 means that closing early paid nothing.
  EXPECT_EQ(early[0]["coins"], 0);
  EXPECT_EQ(early[0]["state"], "BuyCoin");
}

// Each button gets its own run and data folder. The previous state shows that the coin menu was
// really open before the main menu came back.
TEST_F(MenusFlowTest, TheCoinMenusBackAndCloseButtonsLeadToTheMainMenu) {
  for (const char* button : {"btnBack", "btnClose"}) {
    auto states = Run(
        std::string("wait 0.3\npress btnCoin\nwait 0.5\npress ") + button + "\nwait 0.5\nstate\n",
        std::string("save-") + button);
    ASSERT_EQ(states.size(), 1u) << button;
    EXPECT_EQ(states[0]["state"], "MainMenu") << button;
    EXPECT_EQ(states[0]["previousState"], "BuyCoin") << button;
  }
}

}  // namespace
}  // namespace catchfall
