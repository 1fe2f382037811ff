#pragma once
// Our stand-in for a rewarded-video ad network: no real network can be reached from the game's
// build machines, so this one serves every rewarded ad itself. It initialises, makes ads per
// ad unit, loads them after a short time, shows a full-screen ad of its own and raises the
// loaded, failed-to-load, reward-earned and closed events.
//
// Loads can fail by configuration (SimulatedAdSettings): no fill (fill rate), a failure set on
// purpose, and a malformed ad unit id, which is refused at once. An id has the shape of the
// network's ids: a publisher prefix (letters, digits and '-'), '~', then ten digits
// ("catchfall-sim~0000000001").
//
// Determinism. Nothing here reads the wall clock or a thread's timing:
// - Time is the clock given at creation (the engine's real-time clock in the game, exact 1/60 s
//   frames in headless runs); loads end and shows count down in that time.
// - Draws (the fill test, each load's length) come from a generator of the network's own,
//   seeded at creation (from the run's seed in the game), and happen on the main thread in the
//   order of the LoadAd calls.
// - Which events happen, and in what order, is decided only by Tick() on the main thread.
//   Tick() then hands that frame's events to the event thread (AdEventThread) and waits until
//   every subscriber has run. Subscribers hand the events to the main-thread queue, so the
//   game sees them at the start of the next frame, always the same frame for the same seed
//   and script. The thread is real (subscribers run off the main thread), its timing is not.
//
// Threads: every call is for the main thread, except RewardedAd::IsLoaded (any thread).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "services/ad_event_thread.h"
#include "services/rewarded_ad.h"
#include "services/rewarded_ad_events.h"

namespace engine {
class Config;
}

/// How the simulated network behaves; every value comes from the configuration.
struct SimulatedAdSettings {
  /// Share of loads that find an ad to serve, 0 to 1 ("ads.simulation.fillRate").
  double fillRate = 1;
  /// Every load fails, as when the network is down ("ads.simulation.failLoads").
  bool failLoads = false;
  /// Seconds of real time a load takes, give or take a quarter ("ads.simulation.loadSeconds").
  double loadSeconds = 1;
  /// Seconds of real time an ad runs before its reward is earned ("ads.simulation.adSeconds").
  double adSeconds = 5;

  /// The values under "ads.simulation" with the defaults above; a value out of its range
  /// (fill rate 0..1, load 0..60 s, ad 1..60 s) is brought into it with a warning.
  static SimulatedAdSettings FromConfig(const engine::Config& config);
};

class SimulatedAdNetwork : public std::enable_shared_from_this<SimulatedAdNetwork> {
 public:
  /// Opens the full-screen ad for the network's show in progress (see showing()).
  using Presenter = std::function<void(std::weak_ptr<SimulatedAdNetwork> network)>;

  struct Options {
    SimulatedAdSettings settings;
    /// Seed of the network's own generator.
    uint64_t seed = 0;
    /// Seconds of real time now; required.
    std::function<double()> clock;
    /// Called once per show; none: nothing is drawn (the show still counts down).
    Presenter present;
  };

  /// A show in progress, for the full-screen ad to draw.
  struct ShowProgress {
    std::string adUnitId;
    /// Seconds of real time until the reward is earned (0 once it is).
    double secondsLeft = 0;
    /// The whole length of the ad, seconds.
    double duration = 0;
    bool watchedToEnd = false;
  };

  static std::shared_ptr<SimulatedAdNetwork> Create(Options options);
  /// Joins the event thread; events not yet raised are dropped.
  ~SimulatedAdNetwork();
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  /// Initialises the network; onComplete is raised on the event thread by the next tick.
  void Initialize(std::function<void(const InitializationStatus&)> onComplete);
  bool initialized() const { return _initialized; }
  /// A new ad for the unit, not yet loading. Any id is accepted here; a malformed one fails
  /// its load.
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId);

  /// Advances the network to the clock's time: ends loads that are due, then raises this
  /// frame's events on the event thread and returns once all have been delivered.
  void Tick();

  /// The show in progress, or nothing.
  std::optional<ShowProgress> showing() const;
  /// Closes the show in progress (the player's close button): watched to the end it earns
  /// the reward, closed earlier it earns nothing. The events follow with the next tick.
  void CloseShowingAd();

  /// True for an id of the network's shape (prefix, '~', ten digits).
  static bool IsValidAdUnitId(std::string_view id);
  const SimulatedAdSettings& settings() const { return _settings; }
  /// The thread every ad event and the initialisation answer are raised on.
  std::thread::id eventThreadId() const { return _events.id(); }

 private:
  friend class RewardedAd;
  explicit SimulatedAdNetwork(Options options);

  void BeginLoad(RewardedAd& ad);
  void BeginShow(RewardedAd& ad);
  /// The failure a load of a valid id ends with for this fill draw ("" for success).
  std::string LoadFailure(double fill) const;
  void FinishDueLoads(double now);
  double DrawUniform();

  SimulatedAdSettings _settings;
  std::function<double()> _clock;
  Presenter _present;
  std::mt19937_64 _random;
  std::vector<std::weak_ptr<RewardedAd>> _ads;
  std::shared_ptr<RewardedAd> _showing;
  double _showStartedAt = 0;
  bool _initialized = false;
  /// Events decided since the last tick, raised by the next one.
  AdEventThread::Batch _outbox;
  AdEventThread _events;
};
