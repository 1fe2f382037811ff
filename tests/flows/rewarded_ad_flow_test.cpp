// The rewarded ads through the catchfall executable and its driver: the three ads load, an ad
// is shown over the main menu, its screenshot shows the overlay, `press btnCloseAd` closes it,
// and a seeded run repeats line for line.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "flows/child_process.h"

namespace catchfall {
namespace {

using nlohmann::json;
using testing::RunScript;

// The folder is emptied on each call, so every use needs its own name: a second call with the same
// one would delete the configuration, save and screenshots of the first.
std::filesystem::path TmpDir(const std::string& name) {
  auto dir = std::filesystem::path(CATCHFALL_TEST_TMP) / "flows" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::vector<json> States(const std::string& out) {
  std::vector<json> states;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) states.push_back(json::parse(line));
  return states;
}

// The search goes on one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

bool Has(const json& list, const std::string& value) {
  for (const auto& item : list)
    if (item == value) return true;
  return false;
}

// The channels are int rather than bytes, so that -1 can stand for a file that did not load.
struct Pixel {
  int r, g, b;
};

/// The pixel at (x, y), origin top-left, of a PNG file.
Pixel PixelAt(const std::filesystem::path& png, int x, int y) {
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  if (!loaded) return {-1, -1, -1};
  // A PNG may load in one of several pixel formats. RGBA32 fixes the byte order in memory as red,
  // green, blue, alpha on every platform, which the indexing below relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  // pitch is the length of a row in bytes, padding included, so it can be more than the width
  // times 4. The pixel (134, 136) starts at byte 136 * pitch + 536. The caller must pass a point
  // inside the image.
  auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
  Pixel pixel{p[0], p[1], p[2]};
  SDL_FreeSurface(rgba);
  return pixel;
}

// Run leaves the child's state lines in out and its log in err, where the tests read them; another
// Run replaces both.
class RewardedAdFlowTest : public ::testing::Test {
 protected:
  /// Runs the script on a fresh data folder with the network's settings given; answers the
  /// exit status.
  int Run(const std::string& name, const std::string& simulation, const std::string& script) {
    dir = TmpDir(name);
    // The simulation text is pasted in as it stands, so it must be a complete JSON object.
    std::ofstream(dir / "config.json")
        << R"({"reachability": {"address": "http://127.0.0.1:9/", "timeoutSeconds": 1},
              "ads": {"simulation": )"
        << simulation << "}}";
    return RunScript({"--seed", "11", "--data-dir", (dir / "save").string(), "--config",
                      (dir / "config.json").string(), "--script", "-"},
                     script, &out, &err);
  }

  std::filesystem::path dir;
  std::string out, err;
};

TEST_F(RewardedAdFlowTest, AnAdWatchedToTheEndAndClosedWithItsButtonEarnsItsReward) {
  const std::string simulation = R"({"loadSeconds": 0.5, "adSeconds": 1.5})";
  auto shot = TmpDir("rewarded_ad_shot") / "overlay.png";
  const std::string script =
      "wait 1\nstate\nad watch 1\nwait 0.5\nstate\nscreenshot " + shot.string() +
      "\nwait 1.2\nstate\npress btnCloseAd\nframes 2\nstate\nwait 1\nstate\n";
  ASSERT_EQ(Run("rewarded_ad_watched", simulation, script), 0) << err;
  auto states = States(out);
  ASSERT_EQ(states.size(), 5u) << out;

  EXPECT_EQ(states[0]["ad"], json::parse(R"({"loaded": [true, true, true], "showing": false,
                                             "rewardPending": false})"));
  // The ad lasts 1.5 seconds and this state is taken 0.5 into it, so 1 second is left: that is the
  // "1" among the texts. Another 1.2 seconds make 1.7, past the end, so the next state shows the
  // reward as earned.
  const json& showing = states[1];
  EXPECT_EQ(showing["ad"]["showing"], true);
  EXPECT_EQ(showing["ad"]["rewardPending"], true);
  EXPECT_EQ(showing["controls"], json::array({"btnCloseAd"})) << "the ad takes every touch";
  std::vector<std::string> texts;
  for (const auto& t : showing["texts"]) texts.push_back(t["text"]);
  for (const char* text : {"REWARDED AD", "1", "WATCH TO THE END FOR YOUR REWARD", "CLOSE"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;

  // The screenshot is the ad: navy to the corners, the yellow badge at the top left.
  Pixel corner = PixelAt(shot, 4, 4), badge = PixelAt(shot, 134, 136);
  EXPECT_NEAR(corner.r, 23, 3);
  EXPECT_NEAR(corner.g, 28, 3);
  EXPECT_NEAR(corner.b, 51, 3);
  EXPECT_GT(badge.r, 240);
  EXPECT_GT(badge.g, 220);
  EXPECT_LT(badge.b, 30);

  bool earnedShown = false;
  for (const auto& t : states[2]["texts"]) earnedShown |= t["text"] == "REWARD EARNED!";
  EXPECT_TRUE(earnedShown) << states[2].dump();
  EXPECT_EQ(states[3]["ad"]["showing"], false);
  EXPECT_EQ(states[3]["ad"]["rewardPending"], false);
  EXPECT_FALSE(Has(states[3]["controls"], "btnCloseAd"));
  // Two frames after the close, purpose 1, the middle entry, is still loading its next ad. The
  // wait of 1 second before the last state is long enough for that load, set to 0.5, to finish.
  EXPECT_EQ(states[3]["ad"]["loaded"], json::parse("[true, false, true]"))
      << "the shown purpose loads a fresh ad";
  EXPECT_EQ(states[4]["ad"]["loaded"], json::parse("[true, true, true]"));
  EXPECT_EQ(Count(err, "HandleRewardedAdRewarded event received for 1 Reward"), 1) << err;
  EXPECT_EQ(Count(err, "Driver reward received for purpose 1"), 1) << err;
  EXPECT_EQ(Count(err, "HandleRewardedAdClosed event received"), 1) << err;
}

TEST_F(RewardedAdFlowTest, AnAdClosedEarlyEarnsNothing) {
  ASSERT_EQ(Run("rewarded_ad_early", R"({"loadSeconds": 0.5, "adSeconds": 3})",
                "wait 1\nad watch 2\nwait 0.5\npress btnCloseAd\nframes 3\nstate\n"),
            0)
      << err;
  auto states = States(out);
  ASSERT_EQ(states.size(), 1u) << out;
  EXPECT_EQ(states[0]["ad"]["showing"], false);
  EXPECT_EQ(states[0]["ad"]["rewardPending"], true) << "the callback still waits for a reward";
  // Only the reward message goes on with "for" after "event received". The close message does not,
  // so it is not counted here although it is in the log.
  EXPECT_EQ(Count(err, "event received for"), 0) << err;
  EXPECT_EQ(Count(err, "HandleRewardedAdClosed event received"), 1) << err;
}

TEST_F(RewardedAdFlowTest, WithNoFillNoAdShowsAndThereIsNothingToClose) {
  // The state line comes before the press because the press fails: with no ad on screen there is
  // no such button, and the run ends with status 3.
  EXPECT_EQ(Run("rewarded_ad_no_fill", R"({"fillRate": 0, "loadSeconds": 0.5})",
                "wait 1\nad watch 0\nstate\npress btnCloseAd\n"),
            3);
  auto states = States(out);
  ASSERT_EQ(states.size(), 1u) << out;
  EXPECT_EQ(states[0]["ad"]["loaded"], json::parse("[false, false, false]"));
  EXPECT_EQ(states[0]["ad"]["showing"], false);
  EXPECT_NE(err.find("no visible interactable control named btnCloseAd"), std::string::npos);
  EXPECT_EQ(Count(err, "failed to load: no fill"), 3) << err;
}

TEST_F(RewardedAdFlowTest, TheAdUnitsComeFromTheConfigurationAndAMalformedOneFailsToLoad) {
  // Run fills in only the simulation block, and this test needs a key beside it, so it writes the
  // configuration itself.
  dir = TmpDir("rewarded_ad_units");
  std::ofstream(dir / "config.json")
      << R"({"reachability": {"address": "http://127.0.0.1:9/", "timeoutSeconds": 1},
            "ads": {"rewardedUnitCoins": "catchfall-sim/0000000003",
                    "simulation": {"loadSeconds": 0.5}}})";
  ASSERT_EQ(RunScript({"--seed", "3", "--data-dir", (dir / "save").string(), "--config",
                       (dir / "config.json").string(), "--script", "-"},
                      "wait 1\nstate\n", &out, &err),
            0)
      << err;
  auto states = States(out);
  ASSERT_EQ(states.size(), 1u) << out;
  // rewardedUnitCoins sets the unit of the third entry; the other two are not configured here and
  // still load.
  EXPECT_EQ(states[0]["ad"]["loaded"], json::parse("[true, true, false]"));
  EXPECT_NE(err.find("Rewarded ad catchfall-sim/0000000003 failed to load: "
                     "'catchfall-sim/0000000003' is not an ad unit id of this network"),
            std::string::npos)
      << err;
}

TEST_F(RewardedAdFlowTest, OneSeedRepeatsTheSameStateLines) {
  // Load times and fills are drawn: a half fill rate makes the outcome depend on every draw.
  const std::string simulation = R"({"fillRate": 0.7, "loadSeconds": 0.5, "adSeconds": 1})";
  std::string script;
  // Eight states, six frames apart, follow the loads as they settle. All three purposes are then
  // asked for in turn, because which of them has an ad depends on the draws.
  for (int i = 0; i < 8; ++i) script += "frames 6\nstate\n";
  script += "ad watch 0\nad watch 1\nad watch 2\nstate\nwait 1.2\nstate\n";
  script += "press btnCloseAd\nframes 3\nstate\n";
  Run("rewarded_ad_seed_a", simulation, script);
  // Copied because the next Run writes into the same member. That run has a folder of its own, so
  // it does not start from the save of this one.
  std::string first = out;
  Run("rewarded_ad_seed_b", simulation, script);
  EXPECT_EQ(out, first);
  auto states = States(first);
  ASSERT_GE(states.size(), 8u) << first << err;
  // Without a change between the first and the eighth state, two equal outputs would say little
  // about the seed. The size check above keeps index 7 in range.
  EXPECT_NE(states[0]["ad"], states[7]["ad"]) << "the ads settle during the run";
}

}  // namespace
}  // namespace catchfall
