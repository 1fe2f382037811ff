/*
 * Turns a screen's request for a video into callbacks on the main thread. A request shows the ad
 * if it can and stores the caller's callbacks; OnFrame ticks the network, whose events come back
 * through the main-thread queue to the three handlers, which use up the callbacks and replace the
 * ad that closed. The callbacks and currentWatchIndex are single slots, so only the latest request
 * is tracked. OnFirstFrame has to run first, because no ad can be created without the network.
 */
#include "services/ad_manager.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/config.h"
#include "services/rewarded_ad_overlay.h"

int AdManager::Purpose(int index) { return index == 2 || index == 1 ? index : 0; }

std::shared_ptr<RewardedAd>& AdManager::AdOf(int purpose) {
  if (purpose == 2) return rewardWatchAds;
  if (purpose == 1) return rewardedDoubleCoins;
  return rewardedAddBall;
}

const std::shared_ptr<RewardedAd>& AdManager::AdOf(int purpose) const {
  // The cast only reuses the lookup above, which changes nothing, and the result is const again.
  return const_cast<AdManager*>(this)->AdOf(purpose);
}

const std::string& AdManager::UnitOf(int purpose) const {
  if (purpose == 2) return addCointWatchAdID;
  if (purpose == 1) return gameoverDoubleCoinsID;
  return ingameAddBallID;
}

void AdManager::OnFirstFrame() {
  SimulatedAdNetwork::Options options;
  engine::Engine& eng = engine();
  options.settings = SimulatedAdSettings::FromConfig(eng.config());
  options.seed = eng.random().seedInUse();
  // The clock keeps a reference to the engine, so the engine must outlive the network.
  options.clock = [&eng] { return eng.clock().realTime(); };
  options.present = [](std::weak_ptr<SimulatedAdNetwork> network) {
    RewardedAdOverlay::Open(std::move(network));
  };
  _network = SimulatedAdNetwork::Create(std::move(options));
  _network->Initialize([](const InitializationStatus&) {});
  rewardedAddBall = CreateAndLoadRewardedAd(ingameAddBallID);
  rewardedDoubleCoins = CreateAndLoadRewardedAd(gameoverDoubleCoinsID);
  rewardWatchAds = CreateAndLoadRewardedAd(addCointWatchAdID);
}

void AdManager::OnFrame() {
  if (_network) _network->Tick();
}

void AdManager::OnDestroy() {
  // The network's thread is joined here, before anything it could hand over is gone.
  _network.reset();
  MonoSingleton<AdManager>::OnDestroy();
}

template <typename Args>
std::function<void(RewardedAd&, const Args&)> AdManager::OnMainThread(
    void (AdManager::*handler)(const RewardedAd*, const Args&)) {
  engine::MainThreadQueue* queue = &engine::Engine::Get().mainThread();
  std::weak_ptr<void> alive = lifeToken();
  return [queue, alive, this, handler](RewardedAd& sender, const Args& args) {
    // The network's thread: nothing of the game is touched here, the event only changes hands.
    queue->Post([alive, this, handler, ad = sender.shared_from_this(), args] {
      // Checked when the queued event runs, because the manager may be destroyed after it was
      // posted. The captured shared pointer keeps the sender alive until then, even if its slot
      // already holds a newer ad.
      if (!alive.expired()) (this->*handler)(ad.get(), args);
    });
  };
}

std::shared_ptr<RewardedAd> AdManager::CreateAndLoadRewardedAd(const std::string& adUnitId) {
  if (!_network) return nullptr;
  std::shared_ptr<RewardedAd> ad = _network->CreateRewardedAd(adUnitId);
  // Subscribed before LoadAd, so that no event of the load can come before its handler.
  ad->OnAdLoaded.Add(OnMainThread(&AdManager::HandleRewardedAdLoaded));
  ad->OnUserEarnedReward.Add(OnMainThread(&AdManager::HandleUserEarnedReward));
  ad->OnAdClosed.Add(OnMainThread(&AdManager::HandleRewardedAdClosed));
  ad->LoadAd(AdRequest{});
  return ad;
}

void AdManager::WatchRewardedAds(int index, std::function<void(int)> callback,
                                 std::function<void()> onNotRewarded) {
  // Read before the request is made, so it tells how the request found the ad.
  const bool loaded = IsAdLoaded(index);
  WatchRewardedAds(index, std::move(callback));
  if (!loaded) {
    if (onNotRewarded) onNotRewarded();
    return;
  }
  // Stored only now, because the inner call clears this field and would drop it.
  _onNotRewarded = std::move(onNotRewarded);
}

void AdManager::WatchRewardedAds(int index, std::function<void(int)> callback) {
  _onNotRewarded = nullptr;
  int purpose = Purpose(index);
  if (const auto& ad = AdOf(purpose); ad && ad->IsLoaded()) ad->Show();
  if (!callback) return;
  OnCompleteRewardedVideoAd = std::move(callback);
  currentWatchIndex = purpose;
}

void AdManager::HandleRewardedAdLoaded(const RewardedAd*, const AdEventArgs&) {
  engine::Log::Info("HandleRewardedAdLoaded event received");
}

void AdManager::HandleUserEarnedReward(const RewardedAd*, const Reward& reward) {
  engine::Log::Info("HandleRewardedAdRewarded event received for {} {}", reward.amount,
                    reward.type);
  // Cleared once the reward is earned, so that the close that follows does not report a failure.
  _onNotRewarded = nullptr;
  if (!OnCompleteRewardedVideoAd) return;
  // Taken out before the call: the callback may register the next one, and a function must not
  // be cleared while it runs.
  std::function<void(int)> callback = std::exchange(OnCompleteRewardedVideoAd, nullptr);
  callback(currentWatchIndex);
}

void AdManager::HandleRewardedAdClosed(const RewardedAd*, const AdEventArgs&) {
  engine::Log::Info("HandleRewardedAdClosed event received");
  // The reward, when earned, was handed over before the close: what is still open now failed.
  if (std::function<void()> notRewarded = std::exchange(_onNotRewarded, nullptr)) notRewarded();
  // Still -1 when no request has come with a callback, so there is no purpose to reload.
  if (currentWatchIndex < 0) return;
  AdOf(currentWatchIndex) = CreateAndLoadRewardedAd(UnitOf(currentWatchIndex));
}

bool AdManager::IsAdLoaded(int index) const {
  const auto& ad = AdOf(Purpose(index));
  return ad && ad->IsLoaded();
}

bool AdManager::IsShowing() const { return _network && _network->showing().has_value(); }
