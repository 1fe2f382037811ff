/*
 * Moves ads through their states by the given clock and queues the events that follow. BeginLoad
 * fixes a load's end time and outcome in advance, and FinishDueLoads applies them once they are
 * due. BeginShow takes the single show slot and CloseShowingAd frees it. Events wait in _outbox as
 * callbacks until Tick hands them to the event thread. The ad list is weak; the show slot and the
 * queued events are what keep an ad alive here.
 */
#include "services/simulated_ad_network.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/config.h"

namespace {

constexpr size_t kIdDigits = 10;
/// A load lasts loadSeconds times a factor drawn from [1 - spread, 1 + spread].
constexpr double kLoadSpread = 0.25;
/// Keeps the network's draws apart from the game's shared generator on the same seed.
constexpr uint64_t kStreamSalt = 0x6164732d73696d31;  // "ads-sim1"

double Clamped(const engine::Config& config, const char* key, double fallback, double low,
               double high) {
  double value = config.GetDouble(key, fallback);
  double kept = std::clamp(value, low, high);
  if (kept != value)
    engine::Log::Warning("Config value {} = {} is outside {}..{}; using {}", key, value, low, high,
                         kept);
  return kept;
}

bool IsPrefixCharacter(char c) {
  // isalnum is undefined for negative values, which a plain char can hold for bytes outside ASCII,
  // hence the cast.
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-';
}

}  // namespace

SimulatedAdSettings SimulatedAdSettings::FromConfig(const engine::Config& config) {
  SimulatedAdSettings s;
  s.fillRate = Clamped(config, "ads.simulation.fillRate", s.fillRate, 0, 1);
  s.failLoads = config.GetBool("ads.simulation.failLoads", s.failLoads);
  s.loadSeconds = Clamped(config, "ads.simulation.loadSeconds", s.loadSeconds, 0, 60);
  s.adSeconds = Clamped(config, "ads.simulation.adSeconds", s.adSeconds, 1, 60);
  return s;
}

std::shared_ptr<SimulatedAdNetwork> SimulatedAdNetwork::Create(Options options) {
  // The constructor is private, so make_shared cannot call it. A shared_ptr must own the network,
  // or weak_from_this would give ads and the presenter an empty pointer.
  return std::shared_ptr<SimulatedAdNetwork>(new SimulatedAdNetwork(std::move(options)));
}

SimulatedAdNetwork::SimulatedAdNetwork(Options options)
    : _settings(options.settings),
      _clock(std::move(options.clock)),
      _present(std::move(options.present)),
      _random(options.seed ^ kStreamSalt) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  _initialized = true;
  engine::Log::Info("Simulated ad network ready (fill rate {}, loads {} s, ads {} s{})",
                    _settings.fillRate, _settings.loadSeconds, _settings.adSeconds,
                    _settings.failLoads ? ", every load set to fail" : "");
  if (onComplete) _outbox.push_back([onComplete = std::move(onComplete)] { onComplete({true}); });
}

std::shared_ptr<RewardedAd> SimulatedAdNetwork::CreateRewardedAd(const std::string& adUnitId) {
  auto ad = std::make_shared<RewardedAd>(RewardedAd::Key{}, weak_from_this(), adUnitId);
  // Dropping dead entries whenever an ad is made keeps the list from growing with every ad of a
  // run.
  std::erase_if(_ads, [](const auto& weak) { return weak.expired(); });
  _ads.push_back(ad);
  return ad;
}

bool SimulatedAdNetwork::IsValidAdUnitId(std::string_view id) {
  size_t tilde = id.find('~');
  // An empty prefix must be refused here, since all_of accepts an empty range. A second '~' lands
  // in the number and fails the digit test.
  if (tilde == std::string_view::npos || tilde == 0) return false;
  std::string_view prefix = id.substr(0, tilde), number = id.substr(tilde + 1);
  return std::all_of(prefix.begin(), prefix.end(), IsPrefixCharacter) &&
         number.size() == kIdDigits && std::all_of(number.begin(), number.end(), [](char c) {
           return std::isdigit(static_cast<unsigned char>(c)) != 0;
         });
}

double SimulatedAdNetwork::DrawUniform() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(_random);
}

std::string SimulatedAdNetwork::LoadFailure(double fill) const {
  if (_settings.failLoads)
    return "the network is set to fail every load (ads.simulation.failLoads)";
  // The draw is at least 0 and below 1, so a fill rate of 1 always finds an ad and a rate of 0
  // never does.
  if (fill >= _settings.fillRate)
    return fmt::format("no fill: the network had no ad to serve (fill rate {})",
                       _settings.fillRate);
  return {};
}

void SimulatedAdNetwork::BeginLoad(RewardedAd& ad) {
  ad._state = RewardedAdState::Loading;
  double now = _clock();
  if (!IsValidAdUnitId(ad.adUnitId())) {
    // Refused at the next tick, without a draw.
    ad._loadFailure =
        "'" + ad.adUnitId() +
        "' is not an ad unit id of this network (a publisher prefix, '~', ten digits)";
    ad._loadEndsAt = now;
    return;
  }
  // Every valid id takes both draws, so the configuration never shifts the stream.
  double fill = DrawUniform();
  // Maps the draw to a factor from 0.75 to 1.25. A draw of 0.75 gives 1.125, so a load of 2 s ends
  // after 2.25 s.
  double factor = 1 + kLoadSpread * (2 * DrawUniform() - 1);
  ad._loadEndsAt = now + _settings.loadSeconds * factor;
  ad._loadFailure = LoadFailure(fill);
}

void SimulatedAdNetwork::FinishDueLoads(double now) {
  // Loads that fall due in the same tick raise their events in the order the ads were made, not
  // the order they ended.
  for (const auto& weak : _ads) {
    std::shared_ptr<RewardedAd> ad = weak.lock();
    if (!ad || ad->state() != RewardedAdState::Loading || now < ad->_loadEndsAt) continue;
    if (ad->_loadFailure.empty()) {
      ad->_state = RewardedAdState::Loaded;
      // Capturing the shared pointer keeps the ad alive until its event is raised, even if the
      // game has let go of it.
      _outbox.push_back([ad] { ad->OnAdLoaded.Raise(*ad, {}); });
      continue;
    }
    ad->_state = RewardedAdState::Failed;
    engine::Log::Warning("Rewarded ad {} failed to load: {}", ad->adUnitId(), ad->_loadFailure);
    _outbox.push_back(
        [ad, error = AdError{ad->_loadFailure}] { ad->OnAdFailedToLoad.Raise(*ad, error); });
  }
}

void SimulatedAdNetwork::Tick() {
  FinishDueLoads(_clock());
  // Due loads are finished first, so their events go out in this same tick, after those queued
  // since the last one. The exchange empties the outbox, so no event is raised twice.
  _events.RunAndWait(std::exchange(_outbox, {}));
}

void SimulatedAdNetwork::BeginShow(RewardedAd& ad) {
  if (!ad.IsLoaded()) {
    engine::Log::Warning("Rewarded ad {} is not loaded (it is {}); nothing is shown", ad.adUnitId(),
                         RewardedAdStateName(ad.state()));
    return;
  }
  // The refused ad stays Loaded, so Show can be called on it again once the slot is free.
  if (_showing) {
    engine::Log::Warning("Rewarded ad {} waits: ad {} is on screen", ad.adUnitId(),
                         _showing->adUnitId());
    return;
  }
  ad._state = RewardedAdState::Showing;
  _showing = ad.shared_from_this();
  _showStartedAt = _clock();
  // Called last because the presenter may read showing() at once, which needs the slot and the
  // start time.
  if (_present) _present(weak_from_this());
}

std::optional<SimulatedAdNetwork::ShowProgress> SimulatedAdNetwork::showing() const {
  if (!_showing) return std::nullopt;
  // Held at 0 after the end, which is what marks the ad as watched. A 5 s ad started at 10 has 3 s
  // left at 12 and none from 15 on.
  double left = std::max(0.0, _showStartedAt + _settings.adSeconds - _clock());
  return ShowProgress{_showing->adUnitId(), left, _settings.adSeconds, left <= 0};
}

void SimulatedAdNetwork::CloseShowingAd() {
  if (!_showing) return;
  // Must be read before the slot is emptied, because showing() returns nothing afterwards.
  bool earned = showing()->watchedToEnd;
  std::shared_ptr<RewardedAd> ad = std::exchange(_showing, nullptr);
  ad->_state = RewardedAdState::Used;
  if (earned) _outbox.push_back([ad] { ad->OnUserEarnedReward.Raise(*ad, Reward{}); });
  _outbox.push_back([ad] { ad->OnAdClosed.Raise(*ad, {}); });
}
