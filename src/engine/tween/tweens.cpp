/*
 * Keeps the list of animations, advances the active ones in LateFrame and drops the ended ones
 * there. Running an animation can call outside code that starts or kills others, so the loops go
 * by index and removal waits until no loop is running.
 */
#include "engine/tween/tweens.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

Tween& Tweens::Start(TweenTarget target, Tween::Starter starter, float duration) {
  auto tween = std::make_shared<Tween>(std::move(target), std::move(starter), duration,
                                       FrameStamp::Now(_engine.clock()));
  _tweens.push_back(tween);
  return *tween;
}

int Tweens::KillAll(TweenTarget target, bool complete) {
  int killed = 0;
  ++_iterating;
  // Completion callbacks may start new animations of the same target; those live on.
  const size_t count = _tweens.size();
  for (size_t i = 0; i < count; ++i) {
    // The copy keeps the animation alive and stays valid if a callback starts another and the list
    // reallocates.
    std::shared_ptr<Tween> tween = _tweens[i];
    if (!tween->active() || tween->target() != target.key) continue;
    tween->Kill(complete);
    ++killed;
  }
  --_iterating;
  return killed;
}

int Tweens::activeCount() const {
  return static_cast<int>(
      std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return t->active(); }));
}

int Tweens::CountOf(TweenTarget target) const {
  return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [&](const auto& t) {
    return t->active() && t->target() == target.key;
  }));
}

void Tweens::LateFrame() {
  const Clock& clock = _engine.clock();
  ++_iterating;
  // Animations started during the loop are reached too, but their birth stamp makes them sit out
  // this frame.
  for (size_t i = 0; i < _tweens.size(); ++i) {
    std::shared_ptr<Tween> tween = _tweens[i];
    if (!tween->active() || !tween->born().Passed(clock)) continue;
    tween->Advance(tween->realTime() ? clock.unscaledDeltaTime() : clock.deltaTime());
  }
  --_iterating;
  Compact();
}

void Tweens::Compact() {
  if (_iterating > 0) return;
  std::erase_if(_tweens, [](const std::shared_ptr<Tween>& t) { return !t->active(); });
}

}  // namespace engine
