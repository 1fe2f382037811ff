#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// An empty weak_ptr (never tied to an owner) is expired too, but means "not tracked".
bool IsEmpty(const std::weak_ptr<void>& w) {
  std::weak_ptr<void> none;
  return !w.owner_before(none) && !none.owner_before(w);
}
}  // namespace

Tween::Tween(TweenTarget target, Starter starter, float duration, FrameStamp born)
    : _target(std::move(target)),
      _tracksLife(!IsEmpty(_target.life)),
      _starter(std::move(starter)),
      _duration(duration > 0 ? duration : 0),
      _born(born) {}

Tween& Tween::SetEase(Ease ease) {
  _ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  _delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  _loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
  _loopType = type;
  return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
  _realTime = realTime;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  _onComplete = std::move(callback);
  return *this;
}

TweenHandle Tween::handle() { return TweenHandle(weak_from_this()); }

bool Tween::TargetGone() const { return _tracksLife && _target.life.expired(); }

void Tween::EnsureStarted() {
  if (!_apply) _apply = _starter();
}

void Tween::Kill(bool complete) {
  if (!_active) return;
  if (!complete || TargetGone()) {
    _active = false;
    return;
  }
  EnsureStarted();
  Finish(_loops > 0);
}

void Tween::Advance(double dt) {
  if (!_active) return;
  if (TargetGone()) {
    _active = false;
    return;
  }
  _elapsed += dt;
  if (_elapsed + kTimeEpsilon < _delay) return;
  EnsureStarted();
  const double position = std::max(0.0, _elapsed - _delay);
  if (_loops > 0 && position + kTimeEpsilon >= static_cast<double>(_duration) * _loops) {
    Finish(true);
    return;
  }
  ApplyAt(position);
}

void Tween::ApplyAt(double position) {
  if (_duration <= 0) {  // endless and instant: it simply sits at its end
    _apply(FinalProgress());
    return;
  }
  const double cycles = position / _duration;
  const double loop = std::floor(cycles);
  const auto t = static_cast<float>(cycles - loop);
  const bool backwards = _loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0;
  _apply(EvaluateEase(_ease, backwards ? 1 - t : t));
}

float Tween::FinalProgress() const {
  // A yoyo with an even number of loops ends where it began.
  return _loopType == LoopType::Yoyo && _loops > 0 && _loops % 2 == 0 ? 0.0f : 1.0f;
}

void Tween::Finish(bool runCallback) {
  _active = false;
  _apply(FinalProgress());
  if (!runCallback || !_onComplete) return;
  // Dropped after it runs: it may hold references that should not outlive the animation.
  auto callback = std::move(_onComplete);
  _onComplete = nullptr;
  callback();
}

}  // namespace engine
