#pragma once
// The scene singleton of the rewarded video ads: one rewarded ad per reward purpose (0 extra
// balls to continue a lost level, 1 double the coins of a won level, 2 free coins), all three
// loaded on the first frame, shown when a screen asks, and a one-shot callback that tells the
// screen when the player has earned the reward. The screens decide what the reward is.
//
// The ads come from the simulated network (SimulatedAdNetwork), which raises its events on a
// thread of its own. The handlers subscribed to them only queue the real handler on the
// engine's main-thread queue, so HandleRewardedAdLoaded, HandleUserEarnedReward and
// HandleRewardedAdClosed (and every reward callback, which may change the game) run on the
// main thread, at the start of the frame after the network's tick. The manager drives that
// tick from its frame hook.
//
// Failures are as quiet as the game wants them: an ad that is not loaded is not shown and the
// screen is not told (its callback stays pending); a failed load is not retried, so that
// purpose has no ad until the game starts again; an ad closed early earns nothing.

#include <functional>
#include <memory>
#include <string>

#include "core/mono_singleton.h"
#include "services/rewarded_ad.h"
#include "services/simulated_ad_network.h"

class AdManager : public MonoSingleton<AdManager> {
 public:
  /// The pending reward callback, given the purpose index; empty when none is pending.
  std::function<void(int)> OnCompleteRewardedVideoAd;

  /// The network's application id (held, passed to no call) and the three ad units, all
  /// configuration values in the network's shape ("catchfall-sim~0000000001"). Set in the
  /// scene.
  std::string appId;
  std::string ingameAddBallID;
  std::string gameoverDoubleCoinsID;
  std::string addCointWatchAdID;

  /// The ads of purposes 0, 1 and 2 (none before the first frame).
  std::shared_ptr<RewardedAd> rewardedAddBall;
  std::shared_ptr<RewardedAd> rewardedDoubleCoins;
  std::shared_ptr<RewardedAd> rewardWatchAds;

  /// The purpose of the latest watch request that came with a callback; -1 before the first.
  int currentWatchIndex = -1;

  /// Shows the ad of the purpose (2 and 1 as they are, any other index as 0) if it is loaded,
  /// and, when callback is not empty, makes it the pending reward callback (replacing any
  /// other) with currentWatchIndex = that purpose, whether or not the ad was shown.
  void WatchRewardedAds(int index, std::function<void(int)> callback);
  /// WatchRewardedAds(index, callback), and `onNotRewarded` runs once, on the main thread, when
  /// this request cannot earn its reward: at once when the purpose's ad is not loaded (not
  /// shown), or when the ad closes before its end. A later request drops it unrun.
  void WatchRewardedAds(int index, std::function<void(int)> callback,
                        std::function<void()> onNotRewarded);
  /// A new ad of the unit, subscribed to the loaded, reward and closed events, and loading.
  /// None before the first frame, when there is no network yet.
  std::shared_ptr<RewardedAd> CreateAndLoadRewardedAd(const std::string& adUnitId);

  /// Main thread. Logs "HandleRewardedAdLoaded event received".
  void HandleRewardedAdLoaded(const RewardedAd* sender, const AdEventArgs& args);
  /// Main thread. Logs the reward, then calls the pending callback with currentWatchIndex
  /// and clears it, so each registered callback runs at most once.
  void HandleUserEarnedReward(const RewardedAd* sender, const Reward& reward);
  /// Main thread. Logs, then gives the purpose currentWatchIndex a fresh, loading ad.
  void HandleRewardedAdClosed(const RewardedAd* sender, const AdEventArgs& args);

  /// The ad of the purpose is loaded (for the driver's state line).
  bool IsAdLoaded(int index) const;
  /// An ad is on screen.
  bool IsShowing() const;
  /// The network (nullptr before the first frame).
  SimulatedAdNetwork* network() const { return _network.get(); }

  /// Initialises the network (completion does nothing), then creates and loads the ads of
  /// purposes 0, 1 and 2.
  void OnFirstFrame() override;
  /// Ticks the network: its events of this frame reach the main-thread queue.
  void OnFrame() override;
  void OnDestroy() override;
  std::string className() const override { return "AdManager"; }

 private:
  /// 2 and 1 stay, anything else is 0.
  static int Purpose(int index);
  std::shared_ptr<RewardedAd>& AdOf(int purpose);
  const std::shared_ptr<RewardedAd>& AdOf(int purpose) const;
  const std::string& UnitOf(int purpose) const;
  /// A subscriber for the network's thread that queues handler on the main thread.
  template <typename Args>
  std::function<void(RewardedAd&, const Args&)> OnMainThread(
      void (AdManager::*handler)(const RewardedAd*, const Args&));

  std::shared_ptr<SimulatedAdNetwork> _network;
  /// The way out of the latest request that came with one, while its reward is still open.
  std::function<void()> _onNotRewarded;
};
