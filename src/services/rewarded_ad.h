#pragma once
// One rewarded video of the simulated ad network, for one ad unit: load it, ask whether it is
// loaded, show it once. Its events are raised on the network's event thread (see
// AdEventThread), never on the main thread, so a subscriber must only hand the event over
// (to the engine's main-thread queue) and touch nothing of the game itself.
//
// Life of an ad: Created -> Loading -> Loaded or Failed; a loaded ad -> Showing -> Used.
// A used or failed ad stays so: the game makes a new ad for its next load.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/rewarded_ad_events.h"

class SimulatedAdNetwork;

enum class RewardedAdState { Created, Loading, Loaded, Failed, Showing, Used };

/// The name of a state for messages ("Loaded").
const char* RewardedAdStateName(RewardedAdState state);

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
 public:
  /// Subscribers of one event, raised in the order of subscription.
  template <typename Args>
  class Event {
   public:
    using Handler = std::function<void(RewardedAd& sender, const Args& args)>;
    /// Subscribes on the main thread, between ticks (never while the event is raised).
    void Add(Handler handler) { _handlers.push_back(std::move(handler)); }
    size_t count() const { return _handlers.size(); }

   private:
    friend class SimulatedAdNetwork;
    void Raise(RewardedAd& sender, const Args& args) const {
      for (const auto& handler : _handlers) handler(sender, args);
    }
    std::vector<Handler> _handlers;
  };

  /// Raised when a load succeeds.
  Event<AdEventArgs> OnAdLoaded;
  /// Raised when a load fails (refused id, no fill, a failure set in the configuration).
  Event<AdError> OnAdFailedToLoad;
  /// Raised when a shown ad that was watched to the end is closed, just before OnAdClosed.
  Event<Reward> OnUserEarnedReward;
  /// Raised when a shown ad is closed, watched to the end or not.
  Event<AdEventArgs> OnAdClosed;

  const std::string& adUnitId() const { return _adUnitId; }
  /// Starts loading; the outcome comes with a later tick of the network. Only a fresh ad
  /// loads; any other call is refused with a warning. Main thread.
  void LoadAd(const AdRequest& request);
  /// True once loaded and until shown. Any thread.
  bool IsLoaded() const { return state() == RewardedAdState::Loaded; }
  /// Shows the ad full screen when it is loaded and no other ad is showing; otherwise warns
  /// and shows nothing. Main thread.
  void Show();
  RewardedAdState state() const { return _state.load(); }

  /// Made only by SimulatedAdNetwork::CreateRewardedAd.
  struct Key {
   private:
    friend class SimulatedAdNetwork;
    Key() = default;
  };
  RewardedAd(Key, std::weak_ptr<SimulatedAdNetwork> network, std::string adUnitId);

 private:
  friend class SimulatedAdNetwork;

  std::weak_ptr<SimulatedAdNetwork> _network;
  std::string _adUnitId;
  std::atomic<RewardedAdState> _state{RewardedAdState::Created};
  /// Set by the network when the load starts: the real time it ends and how.
  double _loadEndsAt = 0;
  std::string _loadFailure;
};
