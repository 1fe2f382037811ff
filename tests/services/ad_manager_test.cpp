// The rewarded-ad manager on the simulated network inside a headless engine: loading at the
// first frame, watch requests and their one-shot callbacks, the hand-over of the network's
// events to the main thread, the failure paths and the fresh ad after a close.

#include "services/ad_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/io/config.h"
#include "engine/ui/button.h"
#include "log_capture.h"
#include "services/rewarded_ad_overlay.h"

namespace {

// A unit's position is its purpose number: Start assigns the three ids in this order, and the
// tests read purpose 0 from rewardedAddBall, 1 from rewardedDoubleCoins and 2 from rewardWatchAds.
constexpr const char* kUnits[] = {"catchfall-sim~0000000001", "catchfall-sim~0000000002",
                                  "catchfall-sim~0000000003"};

// A fresh engine and empty reward lists for each test, since GoogleTest builds a new fixture
// object per test. Time moves only when a test asks for frames, so a test chooses exactly what
// happens between two steps.
class AdManagerTest : public ::testing::Test {
 protected:
  /// The manager with the network's behaviour from this configuration text (under
  /// "ads.simulation"), and the ad units given.
  AdManager& Start(const std::string& simulation = "{}",
                   std::vector<std::string> units = {kUnits[0], kUnits[1], kUnits[2]}) {
    // The argument is spliced in as a JSON value and must be a complete object: {"adSeconds": 2}
    // becomes {"ads": {"simulation": {"adSeconds": 2}}}.
    auto parsed = engine::Config::Parse(R"({"ads": {"simulation": )" + simulation + "}}", "test");
    EXPECT_TRUE(parsed.ok()) << parsed.message();
    eng.config() = *parsed;
    // A fixed seed makes whatever draws from the engine's generator repeat from run to run.
    eng.random().Seed(42);
    // The configuration is in place before the manager is added, and the ids are set before a
    // frame runs. The ads are created in the first frame, so ids assigned after it would come too
    // late.
    auto& ads = eng.scenes().CreateObject("AdManager").Add<AdManager>();
    ads.appId = "catchfall-sim~0000000000";
    ads.ingameAddBallID = units[0];
    ads.gameoverDoubleCoinsID = units[1];
    ads.addCointWatchAdID = units[2];
    return ads;
  }
  // Each step is a fixed 1/60 second, so the simulated time depends on the number of frames and
  // not on how fast the machine runs them.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(1.0f / 60);
  }
  // Adding 0.5 before the cast rounds to the nearest frame; a product that lands just under a
  // whole number would otherwise lose one. 2.1 seconds give 126 frames.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  /// Presses the ad's close button as a finger would.
  bool PressClose() {
    // The button is looked up by name in the scene. When it is absent the result is false, which
    // the load-failure test uses as a second sign that no ad is on screen.
    engine::SceneObject* object = eng.scenes().FindObject(RewardedAdOverlay::kCloseButtonName);
    if (!object) return false;
    object->Get<engine::Button>()->Click();
    return true;
  }
  // Keeps the order and the duplicates, so the size of the result is the number of times a message
  // was logged.
  static std::vector<std::string> Matching(const std::vector<std::string>& lines,
                                           const std::string& part) {
    std::vector<std::string> found;
    for (const auto& line : lines)
      if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
  }

  engine::Engine eng;
  std::vector<int> rewards;
  // Filled in step with rewards: entry i is the thread on which reward i was delivered.
  std::vector<std::thread::id> rewardThreads;
  // Builds a callback that records into this fixture. Inside the fixture its name hides the
  // network's Reward type, which is why a handler below has to write ::Reward.
  std::function<void(int)> Reward() {
    return [this](int index) {
      rewards.push_back(index);
      rewardThreads.push_back(std::this_thread::get_id());
    };
  }
};

TEST_F(AdManagerTest, TheFirstFrameLoadsOneAdPerPurposeInOrder) {
  LogCapture log;
  AdManager& ads = Start();
  EXPECT_EQ(ads.rewardedAddBall, nullptr) << "nothing before the first frame";
  EXPECT_EQ(ads.currentWatchIndex, -1);
  Frames(1);
  ASSERT_TRUE(ads.network());
  EXPECT_TRUE(ads.network()->initialized());
  ASSERT_TRUE(ads.rewardedAddBall && ads.rewardedDoubleCoins && ads.rewardWatchAds);
  EXPECT_EQ(ads.rewardedAddBall->adUnitId(), kUnits[0]);
  EXPECT_EQ(ads.rewardedDoubleCoins->adUnitId(), kUnits[1]);
  EXPECT_EQ(ads.rewardWatchAds->adUnitId(), kUnits[2]);
  // The ad objects exist after one frame but their loads take simulated time, so existing and
  // being loaded are checked apart.
  for (int purpose = 0; purpose < 3; ++purpose) EXPECT_FALSE(ads.IsAdLoaded(purpose));
  // Exactly one handler per event: a second subscription would deliver a reward or a reload twice.
  EXPECT_EQ(ads.rewardedAddBall->OnAdLoaded.count(), 1u);
  EXPECT_EQ(ads.rewardedAddBall->OnUserEarnedReward.count(), 1u);
  EXPECT_EQ(ads.rewardedAddBall->OnAdClosed.count(), 1u);
  EXPECT_EQ(ads.rewardedAddBall->OnAdFailedToLoad.count(), 0u) << "failures are not observed";
  Seconds(1.5);
  for (int purpose = 0; purpose < 3; ++purpose) EXPECT_TRUE(ads.IsAdLoaded(purpose)) << purpose;
  // The filter also matches the rewarded and closed messages, so equality with three loaded lines
  // shows that no other event was logged.
  EXPECT_EQ(Matching(log.Lines(), "HandleRewardedAd"),
            std::vector<std::string>(3, "[info] HandleRewardedAdLoaded event received"));
}

TEST_F(AdManagerTest, WatchedToTheEndTheRewardReachesTheCallbackOnceOnTheMainThread) {
  LogCapture log;
  AdManager& ads = Start(R"({"adSeconds": 2})");
  Seconds(1.5);
  std::thread::id networkThread;
  // This handler is attached to the ad itself, past the manager's hand-over, so it runs on
  // whichever thread raises the event and records that thread.
  ads.rewardedAddBall->OnUserEarnedReward.Add(
      [&](RewardedAd&, const ::Reward&) { networkThread = std::this_thread::get_id(); });
  // Keeps the two other ads so that they can be compared by identity after the close.
  auto doubleCoins = ads.rewardedDoubleCoins, coins = ads.rewardWatchAds;

  ads.WatchRewardedAds(5, Reward());  // any purpose but 1 and 2 is purpose 0
  EXPECT_TRUE(ads.IsShowing());
  EXPECT_EQ(ads.currentWatchIndex, 0);
  // 126 frames carry the ad past its 2 seconds, so the reward is earned before the button is
  // pressed.
  Seconds(2.1);
  ASSERT_TRUE(PressClose());
  EXPECT_FALSE(ads.IsShowing());
  Frames(1);  // the network's tick raises the events on its thread...
  EXPECT_TRUE(rewards.empty());
  // A default id means that no thread was recorded. Without this check the next one would pass
  // even if the event had not been raised.
  EXPECT_NE(networkThread, std::thread::id());
  EXPECT_NE(networkThread, std::this_thread::get_id());
  Frames(1);  // ...and the next frame runs the handlers on the main thread
  EXPECT_EQ(rewards, std::vector<int>{0});
  EXPECT_EQ(rewardThreads, std::vector<std::thread::id>{std::this_thread::get_id()});
  EXPECT_FALSE(ads.OnCompleteRewardedVideoAd) << "the callback is dropped after its one use";
  EXPECT_EQ(
      Matching(log.Lines(), "event received for"),
      std::vector<std::string>{"[info] HandleRewardedAdRewarded event received for 1 Reward"});
  EXPECT_EQ(Matching(log.Lines(), "HandleRewardedAdClosed event received").size(), 1u);

  // Only the closed purpose gets a fresh ad; the other two keep theirs, still loaded.
  EXPECT_EQ(ads.rewardedAddBall->state(), RewardedAdState::Loading);
  EXPECT_EQ(ads.rewardedDoubleCoins, doubleCoins);
  EXPECT_EQ(ads.rewardWatchAds, coins);
  EXPECT_TRUE(ads.IsAdLoaded(1) && ads.IsAdLoaded(2));

  // A second show without a callback earns a reward that reaches no one.
  Seconds(1.5);
  // The first reward emptied the stored callback and nullptr stores no new one. The handler still
  // logs the second reward, hence two lines below but one recorded reward.
  ads.WatchRewardedAds(0, nullptr);
  EXPECT_TRUE(ads.IsShowing());
  Seconds(2.1);
  PressClose();
  Frames(2);
  EXPECT_EQ(rewards, std::vector<int>{0});
  EXPECT_EQ(Matching(log.Lines(), "event received for").size(), 2u);
}

TEST_F(AdManagerTest, AnAdClosedEarlyGivesNothingAndItsPurposeLoadsAgain) {
  LogCapture log;
  AdManager& ads = Start(R"({"adSeconds": 3})");
  Seconds(1.5);
  // Holds on to the shown ad, so that it can be told apart from its replacement and its final
  // state can still be read.
  auto shown = ads.rewardedDoubleCoins;
  ads.WatchRewardedAds(1, Reward());
  // 150 frames are 2.5 seconds, short of the 3 that this ad needs to give a reward.
  Seconds(2.5);
  ASSERT_TRUE(PressClose());
  Seconds(1);
  EXPECT_TRUE(rewards.empty());
  EXPECT_TRUE(Matching(log.Lines(), "event received for").empty());
  EXPECT_EQ(Matching(log.Lines(), "HandleRewardedAdClosed event received").size(), 1u);
  EXPECT_NE(ads.rewardedDoubleCoins, shown);
  EXPECT_EQ(shown->state(), RewardedAdState::Used);
  // The callback stays pending: only a reward or another request with a callback ends it.
  EXPECT_TRUE(ads.OnCompleteRewardedVideoAd);
  EXPECT_EQ(ads.currentWatchIndex, 1);
}

TEST_F(AdManagerTest, ARequestForAnAdNotLoadedShowsNothingAndOnlyTheLatestCallbackWaits) {
  AdManager& ads = Start(R"({"adSeconds": 1})");
  // Pushes 100 instead of an index, so a run of this replaced callback would show up in the final
  // comparison.
  ads.WatchRewardedAds(0, [this](int) { rewards.push_back(100); });  // before the first frame
  Frames(1);
  // Overwrites the stored callback and the purpose together, although nothing can be shown yet.
  ads.WatchRewardedAds(2, Reward());  // loading still
  EXPECT_FALSE(ads.IsShowing());
  EXPECT_EQ(ads.currentWatchIndex, 2);
  Seconds(1.5);
  // An empty callback shows the ad but leaves the pending one and its purpose alone.
  ads.WatchRewardedAds(1, nullptr);
  EXPECT_TRUE(ads.IsShowing());
  EXPECT_EQ(ads.currentWatchIndex, 2);
  Seconds(1.1);
  PressClose();
  Frames(2);
  // The ad watched was purpose 1, yet the callback receives 2: the index passed on is the stored
  // one, not that of the ad that earned the reward.
  EXPECT_EQ(rewards, std::vector<int>{2}) << "the pending callback, with its own purpose";
}

// One way of failing. The name becomes the test's suffix, so it must be made of letters, digits or
// underscores, and loaded is indexed by purpose.
struct LoadFailureCase {
  const char* name;
  const char* simulation;
  std::vector<std::string> units;
  std::vector<bool> loaded;
};

class AdManagerLoadFailureTest : public AdManagerTest,
                                 public ::testing::WithParamInterface<LoadFailureCase> {};

TEST_P(AdManagerLoadFailureTest, AnAdThatFailedToLoadNeverShowsNorRewards) {
  const LoadFailureCase& c = GetParam();
  AdManager& ads = Start(c.simulation, c.units);
  // Twice the 1.5 seconds in which the other tests see their ads loaded, so an ad still not loaded
  // here has failed and is not merely slow.
  Seconds(3);
  std::vector<bool> loaded;
  for (int purpose = 0; purpose < 3; ++purpose) loaded.push_back(ads.IsAdLoaded(purpose));
  EXPECT_EQ(loaded, c.loaded);
  for (int purpose = 0; purpose < 3; ++purpose) {
    // Purposes that did load are skipped; in the malformed-id case only purpose 0 goes through the
    // rest.
    if (c.loaded[purpose]) continue;
    ads.WatchRewardedAds(purpose, Reward());
    EXPECT_FALSE(ads.IsShowing()) << purpose;
    EXPECT_FALSE(PressClose());
    // Leaves time for a retry, if there were one, to finish and be noticed.
    Seconds(6);
    EXPECT_FALSE(ads.IsAdLoaded(purpose)) << "a failed load is not tried again";
  }
  EXPECT_TRUE(rewards.empty());
}

// The first two cases fail every load through the configuration. The third breaks a single id,
// which shows that one failed ad does not hold back the other two. The empty prefix leaves test
// names that start with the suite's name.
INSTANTIATE_TEST_SUITE_P(, AdManagerLoadFailureTest,
                         ::testing::Values(LoadFailureCase{"NoFill",
                                                           R"({"fillRate": 0})",
                                                           {kUnits[0], kUnits[1], kUnits[2]},
                                                           {false, false, false}},
                                           LoadFailureCase{"SetToFail",
                                                           R"({"failLoads": true})",
                                                           {kUnits[0], kUnits[1], kUnits[2]},
                                                           {false, false, false}},
                                           LoadFailureCase{
                                               "MalformedId",
                                               "{}",
                                               {"catchfall-sim/0001", kUnits[1], kUnits[2]},
                                               {false, true, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
