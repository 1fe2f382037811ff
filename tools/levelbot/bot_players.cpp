#include "levelbot/bot_players.h"

#include <algorithm>
#include <cmath>

namespace levelbot {
namespace {

/// How long a player's memory of views reaches beyond its reaction, seconds.
constexpr double kMemorySeconds = 1.0;
/// NORMAL: how much later than the ball the bucket may still get there and catch it.
constexpr double kReachSlack = 0.1;
/// REVERSE: the time to put the finger on the spot once a tap is planned, seconds.
constexpr float kTapLead = 0.1f;
/// REVERSE: what a spot did is judged on its most recent balls.
constexpr size_t kRecentFlights = 6;
/// REVERSE: how much longer than a free fall a ball may take and still count as a landing.
constexpr float kLateSeconds = 2.5f;
/// REVERSE: a ball that went missing before the rim counts as landing this far off.
constexpr float kLostOffset = 99;

float Median(std::vector<float> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

float Field::EdgeAt(float x) const {
  if (restrictedEdge.empty()) return -5;
  if (x <= restrictedEdge.front().x) return restrictedEdge.front().y;
  for (size_t i = 1; i < restrictedEdge.size(); ++i) {
    const engine::Vec2 a = restrictedEdge[i - 1], b = restrictedEdge[i];
    if (x <= b.x) {
      const float span = b.x - a.x;
      return span <= 0 ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / span;
    }
  }
  return restrictedEdge.back().y;
}

void Perception::See(const View& view) {
  _views.push_back(view);
  const double keepFrom = view.time - _reaction - kMemorySeconds;
  size_t drop = 0;
  // Keep at least one view old enough to be seen.
  while (drop + 1 < _views.size() && _views[drop + 1].time <= view.time - _reaction &&
         _views[drop].time < keepFrom)
    ++drop;
  _views.erase(_views.begin(), _views.begin() + static_cast<long>(drop));
}

const View* Perception::Seen() const {
  if (_views.empty()) return nullptr;
  const double latest = _views.back().time - _reaction + 1e-6;
  for (auto it = _views.rbegin(); it != _views.rend(); ++it)
    if (it->time <= latest) return &*it;
  return nullptr;
}

float Wrap(const Field& field, float x) {
  const float w = field.width();
  if (w <= 0) return x;
  float t = std::fmod(x - field.xMin, w);
  if (t < 0) t += w;
  return field.xMin + t;
}

float WrapDelta(const Field& field, float a, float b) {
  const float w = field.width();
  float d = std::fmod(b - a, w);
  if (d < -w / 2) d += w;
  if (d >= w / 2) d -= w;
  return d;
}

std::optional<Crossing> PredictCrossing(const Field& field, const BallSeen& ball, double seenAt) {
  const float above = ball.position.y - field.catchY;
  if (above < 0) return std::nullopt;
  const float vy = ball.velocity.y, g = field.gravity;
  const float t = (vy + std::sqrt(vy * vy + 2 * g * above)) / g;
  return Crossing{seenAt + t, Wrap(field, ball.position.x + ball.velocity.x * t)};
}

float PatrolAhead(const Field& field, float x, bool movingRight, float seconds) {
  const float lo = field.xMin + field.bucketHalfWidth, hi = field.xMax - field.bucketHalfWidth;
  const float span = hi - lo;
  if (span <= 0) return x;
  const float travel = seconds * field.patrolSpeed * (movingRight ? 1.f : -1.f);
  // Unfold the back-and-forth path onto a line twice the span long, then fold it back.
  float t = std::fmod(std::clamp(x, lo, hi) - lo + travel, 2 * span);
  if (t < 0) t += 2 * span;
  return lo + (t <= span ? t : 2 * span - t);
}

NormalPlayer::NormalPlayer(Field field, PlayerLimits limits, uint32_t seed)
    : _field(std::move(field)),
      _limits(limits),
      _perception(std::max(limits.reaction, kMinReaction)),
      _random(seed) {}

float NormalPlayer::Target(const View& now) {
  const View* seen = _perception.Seen();
  float idle = 0;
  if (!_field.dropXs.empty()) {
    for (float x : _field.dropXs) idle += x;
    idle /= static_cast<float>(_field.dropXs.size());
  }
  if (!seen) return idle;
  std::optional<std::pair<double, float>> best, bestReachable;
  for (const BallSeen& ball : seen->balls) {
    if (ball.caught || ball.position.y < _field.rimY) continue;
    // Aim where the ball comes over the rim: from there it falls on into the bucket.
    Field aim = _field;
    aim.catchY = _field.rimY;
    std::optional<Crossing> c = PredictCrossing(aim, ball, seen->time);
    if (!c || c->time < now.time - kReachSlack) continue;
    auto [it, fresh] = _misjudged.try_emplace(ball.id, 0.f);
    if (fresh) it->second = std::normal_distribution<float>(0, _limits.aimError)(_random);
    const float x = std::clamp(c->x + it->second, _field.xMin, _field.xMax);
    const double needed = std::abs(x - _fingerX) / _limits.fingerSpeed;
    if (!best || c->time < best->first) best = {c->time, x};
    if (needed <= c->time - now.time + kReachSlack &&
        (!bestReachable || c->time < bestReachable->first))
      bestReachable = {c->time, x};
  }
  if (bestReachable) return bestReachable->second;
  if (best) return best->second;
  return idle;
}

std::vector<Touch> NormalPlayer::Step(const View& view) {
  _perception.See(view);
  const float dt = _lastTime < 0 ? 0 : static_cast<float>(view.time - _lastTime);
  _lastTime = view.time;
  const float target = Target(view);
  const float most = _limits.fingerSpeed * dt;
  _fingerX += std::clamp(target - _fingerX, -most, most);
  const engine::Vec2 at{_fingerX, _field.catchY - 0.8f};
  if (!_down) {
    _down = true;
    return {{Touch::Kind::Down, at}};
  }
  return {{Touch::Kind::Move, at}};
}

ReversePlayer::ReversePlayer(Field field, PlayerLimits limits, uint32_t seed)
    : _field(std::move(field)),
      _limits(limits),
      _perception(std::max(limits.reaction, kMinReaction)),
      _random(seed) {
  constexpr float kTop = 4.3f, kAboveEdge = 0.45f, kColumn = 0.5f;
  for (int i = -4; i <= 4; ++i) {
    const float x = static_cast<float>(i) * kColumn;
    // Never lower than just above the bucket, restricted area or not.
    float edge = _field.rimY + 0.5f;
    for (float dx : {-0.25f, 0.f, 0.25f}) edge = std::max(edge, _field.EdgeAt(x + dx));
    // A column the restricted area covers to the top cannot be tapped at all.
    if (edge + kAboveEdge > kTop) continue;
    const float low = edge + kAboveEdge;
    const float nearCentre = 0.02f * std::abs(x);
    _spots.push_back({{x, low}, 0.6f - nearCentre, {}});
    if (kTop > low + 1.0f) _spots.push_back({{x, kTop}, 0.45f - nearCentre, {}});
  }
  std::stable_sort(_spots.begin(), _spots.end(),
                   [](const Spot& a, const Spot& b) { return a.prior > b.prior; });
}

uint64_t ReversePlayer::KeyOf(const Spot& spot, const View& view, double tapTime) const {
  constexpr float kNear = 0.6f;
  uint64_t key = 0;
  for (size_t i = 0; i < view.signs.size() && i < 32; ++i) {
    const Sign& sign = view.signs[i];
    if (sign.y >= spot.at.y || std::abs(sign.x - spot.at.x) >= sign.halfWidth + kNear) continue;
    bool state = sign.state;
    if (sign.timed && i < _rhythms.size() && _rhythms[i].period > 0) {
      const double passes = tapTime + std::sqrt(2 * (spot.at.y - sign.y) / _field.gravity);
      const auto turns =
          static_cast<long>(std::floor((passes - _rhythms[i].lastChange) / _rhythms[i].period));
      if (turns % 2) state = !state;
    }
    key |= (state ? 2ull : 1ull) << (2 * i);
  }
  return key;
}

void ReversePlayer::WatchSigns(const View& seen) {
  if (_rhythms.size() < seen.signs.size()) _rhythms.resize(seen.signs.size());
  for (size_t i = 0; i < seen.signs.size(); ++i) {
    Rhythm& r = _rhythms[i];
    if (r.lastChange < 0) {
      r = {seen.signs[i].state, seen.time, 0};
      continue;
    }
    if (seen.signs[i].state == r.state) continue;
    // The first change after the start tells nothing of the period.
    if (r.lastChange > 0 || r.period > 0) r.period = seen.time - r.lastChange;
    r.state = seen.signs[i].state;
    r.lastChange = seen.time;
  }
}

std::pair<float, float> ReversePlayer::Expect(const Spot& spot, uint64_t key) const {
  auto found = spot.seen.find(key);
  if (found == spot.seen.end() || found->second.empty())
    return {0, std::sqrt(2 * std::max(0.f, spot.at.y - _field.catchY) / _field.gravity)};
  const auto& seen = found->second;
  std::vector<float> dx, t;
  const size_t from = seen.size() > kRecentFlights ? seen.size() - kRecentFlights : 0;
  for (size_t i = from; i < seen.size(); ++i) {
    dx.push_back(seen[i].first);
    t.push_back(seen[i].second);
  }
  return {Median(dx), Median(t)};
}

float ReversePlayer::Score(const Spot& spot, uint64_t key) const {
  const auto [mdx, mt] = Expect(spot, key);
  // A landing place the patrolling bucket never reaches is worth little.
  const float lo = _field.xMin + _field.bucketHalfWidth, hi = _field.xMax - _field.bucketHalfWidth;
  const float land = Wrap(_field, spot.at.x + mdx);
  const float reach =
      std::abs(std::clamp(land, lo, hi) - land) <= _field.catchHalfWidth ? 1.f : 0.2f;
  if (spot.refused) return 0;
  auto found = spot.seen.find(key);
  if (found == spot.seen.end() || found->second.empty()) return spot.prior * reach;
  const auto& seen = found->second;
  const size_t from = seen.size() > kRecentFlights ? seen.size() - kRecentFlights : 0;
  float good = 0, n = 0;
  for (size_t i = from; i < seen.size(); ++i, ++n) {
    const auto [dx, t] = seen[i];
    const float off = std::abs(dx - mdx) + _field.patrolSpeed * std::abs(t - mt);
    if (off < _field.catchHalfWidth * 0.9f) ++good;
  }
  return (good + 2 * spot.prior) / (n + 2) * reach;
}

std::pair<size_t, uint64_t> ReversePlayer::ChooseSpot(const View& seen, double tapTime) {
  size_t best = 0;
  uint64_t bestKey = 0;
  float bestScore = -1;
  for (size_t i = 0; i < _spots.size(); ++i) {
    const uint64_t key = KeyOf(_spots[i], seen, tapTime);
    const float s = Score(_spots[i], key);
    if (s > bestScore + 1e-4f) {
      bestScore = s;
      best = i;
      bestKey = key;
    }
  }
  return {best, bestKey};
}

void ReversePlayer::Plan(const View& now, const View& seen) {
  // Choose as if tapping soon, then find the moment to tap that spot: what its signs will
  // show then says where its balls go and how long they take, the patrol where the bucket is.
  const size_t spot = ChooseSpot(seen, now.time + kTapLead).first;
  constexpr float kStep = 1.0f / 120, kLongest = 3.0f, kCloseEnough = 0.06f;
  float bestLead = kTapLead, bestOff = 1e9f;
  for (float lead = kTapLead; lead < kTapLead + kLongest; lead += kStep) {
    const auto [dx, fall] = Expect(_spots[spot], KeyOf(_spots[spot], seen, now.time + lead));
    const float land = Wrap(_field, _spots[spot].at.x + dx);
    const double arrival = now.time + lead + fall;
    const float bucket = PatrolAhead(_field, seen.bucketX, seen.bucketMovingRight,
                                     static_cast<float>(arrival - seen.time));
    const float off = std::abs(bucket - land);
    if (off < bestOff) {
      bestOff = off;
      bestLead = lead;
    }
    if (off < kCloseEnough) break;
  }
  const float error = std::normal_distribution<float>(0, _limits.timingError)(_random);
  const double tapTime = now.time + std::max(kTapLead, bestLead + error);
  _planned = Planned{tapTime, spot, KeyOf(_spots[spot], seen, tapTime), _replanning};
  _replanning = false;
}

void ReversePlayer::Track(const View& view) {
  std::vector<uint64_t> fresh;
  for (const BallSeen& ball : view.balls)
    if (_known.emplace(ball.id, true).second) fresh.push_back(ball.id);
  for (uint64_t id : fresh)
    for (Flight& f : _flights)
      if (!f.done && !f.ball && view.time - f.tapTime < 0.3) {
        f.ball = id;
        f.last = _spots[f.spot].at;
        break;
      }
  for (Flight& f : _flights) {
    if (f.done) continue;
    Spot& spot = _spots[f.spot];
    const float age = static_cast<float>(view.time - f.tapTime);
    if (!f.ball) {
      // The tap released nothing: the spot lies in the restricted area after all.
      if (age > 0.3f) {
        f.done = true;
        spot.refused = true;
      }
      continue;
    }
    const BallSeen* ball = nullptr;
    for (const BallSeen& b : view.balls)
      if (b.id == *f.ball) ball = &b;
    if (!ball) {
      spot.seen[f.key].push_back({kLostOffset, age});
      f.done = true;
      continue;
    }
    // A ball that took far longer than a fall from its tap (held up on the bucket's edge or
    // on an obstacle) teaches nothing about where that spot sends balls.
    const float fall = std::sqrt(2 * std::max(0.f, spot.at.y - _field.catchY) / _field.gravity);
    if (age > fall + kLateSeconds) {
      spot.seen[f.key].push_back({kLostOffset, age});
      f.done = true;
      continue;
    }
    if (ball->caught || (f.last.y >= _field.catchY && ball->position.y < _field.catchY)) {
      spot.seen[f.key].push_back({WrapDelta(_field, spot.at.x, ball->position.x), age});
      f.done = true;
      continue;
    }
    f.last = ball->position;
  }
}

bool ReversePlayer::Ready(const View& view) const {
  if (view.ballsLeft <= 0 || _planned) return false;
  for (const Flight& f : _flights)
    if (!f.done) return false;
  return view.time - _lastTap > 0.3;
}

std::vector<Touch> ReversePlayer::Step(const View& view) {
  _perception.See(view);
  if (const View* seen = _perception.Seen()) WatchSigns(*seen);
  Track(view);
  if (_down) {
    _down = false;
    return {{Touch::Kind::Up, _spots[_flights.back().spot].at}};
  }
  if (_planned && view.time >= _planned->time) {
    const size_t spot = _planned->spot;
    // What the arrows and flippers show has changed since the plan: think again.
    const View* seen = _perception.Seen();
    if (seen && KeyOf(_spots[spot], *seen, view.time) != _planned->key && !_planned->second) {
      _planned.reset();
      _replanning = true;
      return {};
    }
    _flights.push_back({spot, _planned->key, view.time, std::nullopt, {}, false});
    _planned.reset();
    _lastTap = view.time;
    _down = true;
    return {{Touch::Kind::Down, _spots[spot].at}};
  }
  if (Ready(view))
    if (const View* seen = _perception.Seen()) Plan(view, *seen);
  return {};
}

}  // namespace levelbot
