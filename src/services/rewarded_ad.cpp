/*
 * Passes an ad's public calls on to its network. LoadAd and Show lock the weak network pointer and
 * hand over the ad; BeginLoad and BeginShow then change its state. Once the network is gone, both
 * calls warn and leave the state as it was.
 */
#include "services/rewarded_ad.h"

#include "engine/core/log.h"
#include "services/simulated_ad_network.h"

const char* RewardedAdStateName(RewardedAdState state) {
  switch (state) {
    case RewardedAdState::Created:
      return "Created";
    case RewardedAdState::Loading:
      return "Loading";
    case RewardedAdState::Loaded:
      return "Loaded";
    case RewardedAdState::Failed:
      return "Failed";
    case RewardedAdState::Showing:
      return "Showing";
    case RewardedAdState::Used:
      return "Used";
  }
  return "?";
}

RewardedAd::RewardedAd(Key, std::weak_ptr<SimulatedAdNetwork> network, std::string adUnitId)
    : _network(std::move(network)), _adUnitId(std::move(adUnitId)) {}

void RewardedAd::LoadAd(const AdRequest&) {
  auto network = _network.lock();
  if (!network) {
    engine::Log::Warning("Rewarded ad {} cannot load: its ad network is gone", _adUnitId);
    return;
  }
  // BeginLoad does not look at the state, so without this check a second call would overwrite the
  // end time and outcome of a running load.
  if (state() != RewardedAdState::Created) {
    engine::Log::Warning("Rewarded ad {} cannot load again (it is {}); make a new ad", _adUnitId,
                         RewardedAdStateName(state()));
    return;
  }
  network->BeginLoad(*this);
}

void RewardedAd::Show() {
  auto network = _network.lock();
  if (!network) {
    engine::Log::Warning("Rewarded ad {} cannot show: its ad network is gone", _adUnitId);
    return;
  }
  network->BeginShow(*this);
}
