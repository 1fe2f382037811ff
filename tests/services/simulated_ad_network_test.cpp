// The simulated rewarded-video network on a clock of the test's own: loads and their failures,
// the id shape, shows watched to the end or closed early, the event thread, repeatable draws.

#include "services/simulated_ad_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/config.h"

namespace {

// Drives the simulated network with time the fixture advances by hand, so loads and shows that
// last seconds run without waiting. Make gives the network a clock that reads `now`. TickUntil and
// Ticks move `now` on by one frame and then call Tick, which is when the network can end a load or
// deliver events. An ad's state can be read directly at any moment, while its events reach the
// Recorder only through a tick, on the network's own thread. The tests therefore check state and
// events separately, and the order of calls between ticks matters.
constexpr double kFrame = 1.0 / 60;

/// Records every event of one ad, with the thread it came on.
struct Recorder {
  // Filled together by Note: entry i of `threads` is the thread that entry i of `events` came on,
  // until a test clears one of the two.
  std::vector<std::string> events;
  std::vector<std::thread::id> threads;
  std::string failure;

  // The handlers capture this recorder by address, so it must stay where it is and outlive the
  // last tick that can raise an event of the ad.
  void Watch(RewardedAd& ad) {
    ad.OnAdLoaded.Add([this](RewardedAd&, const AdEventArgs&) { Note("loaded"); });
    ad.OnAdFailedToLoad.Add([this](RewardedAd&, const AdError& e) {
      Note("failed");
      failure = e.message;
    });
    ad.OnUserEarnedReward.Add([this](RewardedAd&, const Reward& r) {
      // The cast drops the decimals that to_string would print for a floating-point amount, so an
      // amount of 1 of type Reward is noted as "reward 1 Reward".
      Note("reward " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
    });
    ad.OnAdClosed.Add([this](RewardedAd&, const AdEventArgs&) { Note("closed"); });
  }
  // Runs on the event thread without a lock. This works because the tests read the vectors only
  // after Tick has returned, and Tick returns after its events are delivered.
  void Note(const std::string& what) {
    events.push_back(what);
    threads.push_back(std::this_thread::get_id());
  }
};

class SimulatedAdNetworkTest : public ::testing::Test {
 protected:
  // The fixed default seed makes the network's random draws repeat from run to run, so the frame
  // bounds in the tests meet the same load times each time.
  std::shared_ptr<SimulatedAdNetwork> Make(SimulatedAdSettings settings, uint64_t seed = 7) {
    SimulatedAdNetwork::Options options;
    options.settings = settings;
    options.seed = seed;
    options.clock = [this] { return now; };
    // Stands in for putting an ad on screen: it only counts, so a test can tell that a refused
    // Show presented nothing.
    options.present = [this](std::weak_ptr<SimulatedAdNetwork>) { ++presented; };
    return SimulatedAdNetwork::Create(std::move(options));
  }
  /// Advances the clock frame by frame, ticking each frame; answers the frames it took until
  /// done() held (or -1 after the limit).
  template <typename Done>
  int TickUntil(SimulatedAdNetwork& network, Done done, int limit = 600) {
    // Time moves before the tick, so frame 1 already sees 1/60 s gone. Counting from 1 keeps every
    // success above zero, which is why callers check the answer with a greater-than-zero test.
    for (int frame = 1; frame <= limit; ++frame) {
      now += kFrame;
      network.Tick();
      if (done()) return frame;
    }
    return -1;
  }
  // Uses a condition that never holds, so the whole limit is spent. Adding 0.5 rounds to the
  // nearest frame: 2.9 s gives 174 frames, even if the division lands just under 174, where a bare
  // cast would lose one.
  void Ticks(SimulatedAdNetwork& network, double seconds) {
    TickUntil(
        network, [] { return false; }, static_cast<int>(seconds / kFrame + 0.5));
  }

  // Seconds on the test's clock. The network reads it through the lambda from Make, so time stands
  // still for the network between ticks unless a test moves it.
  double now = 0;
  int presented = 0;
};

TEST_F(SimulatedAdNetworkTest, ALoadEndsAfterAboutItsTimeAndIsReportedOnTheEventThread) {
  auto network = Make({.loadSeconds = 1});
  auto ad = network->CreateRewardedAd("catchfall-sim~0000000001");
  Recorder recorder;
  recorder.Watch(*ad);
  EXPECT_EQ(ad->state(), RewardedAdState::Created);
  ad->LoadAd({});
  EXPECT_EQ(ad->state(), RewardedAdState::Loading);
  int frames = TickUntil(*network, [&] { return ad->IsLoaded(); });
  // Three quarters of one second is 45 frames and five quarters is 75. The upper bound of 76
  // leaves one frame for the summed frame steps falling just short of the exact time.
  EXPECT_GE(frames, 45) << "a load takes at least three quarters of its time";
  EXPECT_LE(frames, 76) << "and at most a quarter more";
  // The event was delivered by the tick that ended the load, before it returned.
  ASSERT_EQ(recorder.events, std::vector<std::string>{"loaded"});
  EXPECT_EQ(recorder.threads[0], network->eventThreadId());
  EXPECT_NE(recorder.threads[0], std::this_thread::get_id());
  // Another second of ticks gives a repeated event the chance to appear, since one would only be
  // delivered by a tick.
  Ticks(*network, 1);
  EXPECT_EQ(recorder.events.size(), 1u) << "loaded is raised once";
}

TEST_F(SimulatedAdNetworkTest, InitialisationAnswersOnTheEventThreadWithTheNextTick) {
  auto network = Make({});
  std::thread::id answeredOn;
  network->Initialize([&](const InitializationStatus& s) {
    EXPECT_TRUE(s.ready);
    answeredOn = std::this_thread::get_id();
  });
  EXPECT_TRUE(network->initialized());
  // A default thread id belongs to no running thread, so equality here proves that the callback
  // has not run yet, although initialized() is already true.
  EXPECT_EQ(answeredOn, std::thread::id());
  network->Tick();
  EXPECT_EQ(answeredOn, network->eventThreadId());
}

struct FailureCase {
  const char* name;
  SimulatedAdSettings settings;
  const char* adUnitId;
  // A part of the expected failure message, searched for rather than compared whole.
  const char* because;
};

class SimulatedAdNetworkFailureTest : public SimulatedAdNetworkTest,
                                      public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SimulatedAdNetworkFailureTest, AFailedLoadReportsWhyAndTheAdNeverShows) {
  const FailureCase& c = GetParam();
  auto network = Make(c.settings);
  auto ad = network->CreateRewardedAd(c.adUnitId);
  Recorder recorder;
  recorder.Watch(*ad);
  ad->LoadAd({});
  Ticks(*network, 3);
  EXPECT_EQ(ad->state(), RewardedAdState::Failed);
  EXPECT_EQ(recorder.events, std::vector<std::string>{"failed"});
  EXPECT_NE(recorder.failure.find(c.because), std::string::npos) << recorder.failure;
  ad->Show();
  EXPECT_FALSE(network->showing());
  EXPECT_EQ(presented, 0);
  // Asking a failed ad to load must leave it failed. A retry would add a second event within the
  // next three seconds, and the count would no longer be 1.
  ad->LoadAd({});
  Ticks(*network, 3);
  EXPECT_EQ(recorder.events.size(), 1u) << "a failed ad is not tried again";
}

// The empty first argument leaves the suite without a prefix, and the lambda turns each case's
// `name` into the test's suffix. GoogleTest needs these to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    , SimulatedAdNetworkFailureTest,
    ::testing::Values(FailureCase{"NoFill", {.fillRate = 0}, "catchfall-sim~0000000001", "no fill"},
                      FailureCase{"SetToFail",
                                  {.failLoads = true},
                                  "catchfall-sim~0000000002",
                                  "set to fail every load (ads.simulation.failLoads)"},
                      FailureCase{
                          "MalformedId",
                          {},
                          "catchfall-sim-0000000003",
                          "'catchfall-sim-0000000003' is not an ad unit id of this network"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulatedAdNetworkTest, AMalformedIdIsRefusedAtTheFirstTick) {
  auto network = Make({.loadSeconds = 5});
  auto ad = network->CreateRewardedAd("not-an-id");
  ad->LoadAd({});
  // Ticks without moving the clock, so none of the five load seconds have passed: the refusal of
  // the id does not wait for the load time.
  network->Tick();
  EXPECT_EQ(ad->state(), RewardedAdState::Failed);
}

TEST(SimulatedAdNetworkIds, OnlyAPrefixATildeAndTenDigitsAreAnId) {
  for (const char* good : {"catchfall-sim~0000000001", "a~1234567890", "pub-42~0000000000"})
    EXPECT_TRUE(SimulatedAdNetwork::IsValidAdUnitId(good)) << good;
  // Each entry breaks one rule: nothing at all, no prefix, no digits, nine digits, eleven digits,
  // a hyphen for the tilde, a space in the prefix, a letter among the digits, a second tilde, a
  // slash.
  for (const char* bad :
       {"", "~0000000001", "catchfall-sim~", "catchfall-sim~000000001", "catchfall-sim~00000000011",
        "catchfall-sim-0000000001", "catchfall sim~0000000001", "catchfall-sim~00000000a1",
        "x~y~0000000001", "catchfall/sim~0000000001"})
    EXPECT_FALSE(SimulatedAdNetwork::IsValidAdUnitId(bad)) << bad;
}

// Starts each test with an ad that is loaded and not yet shown, on a network whose ads run three
// seconds.
class SimulatedAdNetworkShowTest : public SimulatedAdNetworkTest {
 protected:
  void SetUp() override {
    network = Make({.loadSeconds = 0.5, .adSeconds = 3});
    ad = network->CreateRewardedAd("catchfall-sim~0000000001");
    recorder.Watch(*ad);
    ad->LoadAd({});
    ASSERT_GT(TickUntil(*network, [&] { return ad->IsLoaded(); }), 0);
    // Drops the "loaded" event so that tests compare only what the show raises. `threads` keeps
    // its entry, so from here on the two vectors no longer line up by index.
    recorder.events.clear();
  }
  std::shared_ptr<SimulatedAdNetwork> network;
  std::shared_ptr<RewardedAd> ad;
  Recorder recorder;
};

TEST_F(SimulatedAdNetworkShowTest, WatchedToTheEndTheCloseEarnsTheRewardThenCloses) {
  ad->Show();
  EXPECT_EQ(presented, 1);
  EXPECT_EQ(ad->state(), RewardedAdState::Showing);
  ASSERT_TRUE(network->showing());
  EXPECT_DOUBLE_EQ(network->showing()->secondsLeft, 3);
  Ticks(*network, 1);
  EXPECT_NEAR(network->showing()->secondsLeft, 2, 1e-6);
  EXPECT_FALSE(network->showing()->watchedToEnd);
  // Brings the watched time to 3.5 s, past the three-second ad, so secondsLeft has to stop at 0
  // instead of going negative.
  Ticks(*network, 2.5);
  EXPECT_TRUE(network->showing()->watchedToEnd);
  EXPECT_EQ(network->showing()->secondsLeft, 0);
  EXPECT_TRUE(recorder.events.empty()) << "the reward waits for the player to close the ad";
  network->CloseShowingAd();
  EXPECT_FALSE(network->showing());
  EXPECT_EQ(ad->state(), RewardedAdState::Used);
  EXPECT_TRUE(recorder.events.empty()) << "events leave the network only on its tick";
  network->Tick();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"reward 1 Reward", "closed"}));
  for (auto id : recorder.threads) EXPECT_EQ(id, network->eventThreadId());
}

TEST_F(SimulatedAdNetworkShowTest, ClosedBeforeTheEndItOnlyCloses) {
  ad->Show();
  // 174 of the ad's 180 frames: closing six frames early must already cost the reward.
  Ticks(*network, 2.9);
  network->CloseShowingAd();
  Ticks(*network, 1);
  EXPECT_EQ(recorder.events, std::vector<std::string>{"closed"});
}

TEST_F(SimulatedAdNetworkShowTest, AnAdShowsOnceAndOnlyOneAdIsOnScreen) {
  auto other = network->CreateRewardedAd("catchfall-sim~0000000002");
  other->LoadAd({});
  ASSERT_GT(TickUntil(*network, [&] { return other->IsLoaded(); }), 0);
  ad->Show();
  // Refused while the first ad is on screen. The refusal must not use up the second ad, which is
  // why its state is checked afterwards.
  other->Show();
  EXPECT_EQ(network->showing()->adUnitId, "catchfall-sim~0000000001");
  EXPECT_TRUE(other->IsLoaded()) << "the second ad waits, still loaded";
  network->CloseShowingAd();
  ad->Show();
  ad->LoadAd({});
  EXPECT_FALSE(network->showing()) << "a used ad neither shows nor loads again";
  EXPECT_EQ(ad->state(), RewardedAdState::Used);
  EXPECT_EQ(presented, 1);
}

TEST_F(SimulatedAdNetworkTest, AnAdThatIsNotLoadedShowsNothing) {
  auto network = Make({.loadSeconds = 2});
  auto ad = network->CreateRewardedAd("catchfall-sim~0000000001");
  ad->Show();
  ad->LoadAd({});
  ad->Show();
  EXPECT_FALSE(network->showing());
  EXPECT_EQ(presented, 0);
}

class SimulatedAdNetworkDrawTest : public SimulatedAdNetworkTest {
 protected:
  /// The state each of 40 ads settled in and the frame it did, for one seed.
  std::vector<std::pair<RewardedAdState, int>> Outcomes(uint64_t seed) {
    // Each call starts from the same time, so the summed clock values, and with them the frame
    // numbers, can be compared between runs.
    now = 0;
    auto network = Make({.fillRate = 0.5, .loadSeconds = 1}, seed);
    std::vector<std::shared_ptr<RewardedAd>> ads;
    for (int i = 0; i < 40; ++i) {
      // Starting at 1000000000 keeps every number at ten digits, as a valid id needs, so a Failed
      // outcome comes from the fill draw and not from the id.
      ads.push_back(network->CreateRewardedAd("catchfall-sim~" + std::to_string(1000000000 + i)));
      ads.back()->LoadAd({});
    }
    // Frame 0 marks an ad that has not settled. Real frames start at 1, so the loop below stores
    // only the first change and leaves it alone afterwards.
    std::vector<std::pair<RewardedAdState, int>> outcomes(ads.size(),
                                                          {RewardedAdState::Loading, 0});
    // 120 frames are two seconds, beyond the 1.25 s that the slowest load may take.
    for (int frame = 1; frame <= 120; ++frame) {
      now += kFrame;
      network->Tick();
      for (size_t i = 0; i < ads.size(); ++i)
        if (outcomes[i].second == 0 && ads[i]->state() != RewardedAdState::Loading)
          outcomes[i] = {ads[i]->state(), frame};
    }
    return outcomes;
  }
  static int Count(const std::vector<std::pair<RewardedAdState, int>>& outcomes,
                   RewardedAdState state) {
    int n = 0;
    for (const auto& o : outcomes) n += o.first == state;
    return n;
  }
};

TEST_F(SimulatedAdNetworkDrawTest, OneSeedGivesTheSameFillsAndLoadTimesEveryRun) {
  auto first = Outcomes(11);
  EXPECT_EQ(Outcomes(11), first);
  // Half the loads find an ad, and the load times spread over the allowed window.
  EXPECT_GT(Count(first, RewardedAdState::Loaded), 8);
  EXPECT_GT(Count(first, RewardedAdState::Failed), 8);
  EXPECT_EQ(Count(first, RewardedAdState::Loading), 0);
  // Starts above the 120-frame limit, so the first outcome replaces it.
  int earliest = 1000, latest = 0;
  for (const auto& o : first) {
    earliest = std::min(earliest, o.second);
    latest = std::max(latest, o.second);
  }
  EXPECT_GE(earliest, 45);
  EXPECT_LE(latest, 76);
  EXPECT_GT(latest - earliest, 10);
  EXPECT_NE(Outcomes(12), first) << "another seed, other draws";
}

TEST(SimulatedAdSettingsTest, ValuesOutOfRangeAreBroughtIntoIt) {
  auto parsed = engine::Config::Parse(
      R"({"ads": {"simulation": {"fillRate": 1.5, "failLoads": true, "loadSeconds": -2,
                                  "adSeconds": 0.2}}})",
      "test");
  ASSERT_TRUE(parsed.ok()) << parsed.message();
  SimulatedAdSettings s = SimulatedAdSettings::FromConfig(*parsed);
  // Brought to the nearest bound: a fill rate of 1.5 becomes 1, a load time of -2 becomes 0, and
  // an ad length of 0.2 becomes 1, its shortest.
  EXPECT_EQ(s.fillRate, 1);
  EXPECT_TRUE(s.failLoads);
  EXPECT_EQ(s.loadSeconds, 0);
  EXPECT_EQ(s.adSeconds, 1);
  SimulatedAdSettings defaults = SimulatedAdSettings::FromConfig(engine::Config{});
  EXPECT_EQ(defaults.fillRate, 1);
  EXPECT_FALSE(defaults.failLoads);
  EXPECT_EQ(defaults.loadSeconds, 1);
  EXPECT_EQ(defaults.adSeconds, 5);
}

}  // namespace
