#pragma once
// One animation: a value moved from its start to its end over a duration, with an easing, an
// optional delay, loops (restart or yoyo), a time base (game or real time) and a completion
// callback. Animations are made and advanced by Tweens; configure them fluently right after
// making them:
//
//   engine().tweens().To(this, lifeToken(), getter, setter, 1.0f, 0.5f)
//       .SetEase(Ease::OutBounce).SetLoops(2, LoopType::Yoyo).SetRealTime().OnComplete(done);
//
// The start value is read when the animation starts playing: in the first frame after the one
// it was made in, once its delay is over. So a value changed after making the animation (in
// the same frame, or during the delay) is where it starts from.
//
// A Tween& stays valid for the frame in which it was made; keep a TweenHandle to reach the
// animation later.

#include <functional>
#include <memory>

#include "engine/routine/frame_stamp.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_target.h"

namespace engine {

enum class LoopType {
  /// Every loop runs from the start value to the end value.
  Restart,
  /// Loops alternate forwards and backwards.
  Yoyo,
};

class TweenHandle;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  /// Writes the value at an eased progress (0 the start value, 1 the end value).
  using Apply = std::function<void(float progress)>;
  /// Reads the start value and returns the writer; run once, when the animation starts.
  using Starter = std::function<Apply()>;

  /// Precondition: made by Tweens (use Tweens::To or Tweens::Start).
  Tween(TweenTarget target, Starter starter, float duration, FrameStamp born);
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  /// The easing of every loop (default linear).
  Tween& SetEase(Ease ease);
  /// Seconds (of the animation's time base) before it starts; default 0.
  Tween& SetDelay(float seconds);
  /// Plays `loops` times (1 the default; 0 counts as 1; -1 or less without end).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Real time ignores the game-time scale (fades that must run while paused).
  Tween& SetRealTime(bool realTime = true);
  /// Runs once after the last loop; never for endless loops, never when killed without
  /// completing, never when the target has been destroyed.
  Tween& OnComplete(std::function<void()> callback);

  /// Stops the animation. With complete, it first jumps to its final value and, if it has an
  /// end, runs its completion callback.
  void Kill(bool complete = false);

  /// True until it has completed, been killed or lost its target.
  bool active() const { return _active; }
  const void* target() const { return _target.key; }
  bool realTime() const { return _realTime; }
  float duration() const { return _duration; }
  Ease ease() const { return _ease; }
  int loops() const { return _loops; }
  TweenHandle handle();

  /// Advances by dt seconds of its time base; Tweens calls it once a frame.
  void Advance(double dt);
  /// The frame it was made in (it first advances in a later frame).
  FrameStamp born() const { return _born; }

 private:
  bool TargetGone() const;
  void EnsureStarted();
  void ApplyAt(double position);
  float FinalProgress() const;
  void Finish(bool runCallback);

  TweenTarget _target;
  bool _tracksLife;
  Starter _starter;
  Apply _apply;
  std::function<void()> _onComplete;
  float _duration;
  float _delay = 0;
  Ease _ease = Ease::Linear;
  int _loops = 1;
  LoopType _loopType = LoopType::Restart;
  bool _realTime = false;
  bool _active = true;
  double _elapsed = 0;
  FrameStamp _born;
};

/// A non-owning handle of an animation; empty or finished handles do nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Tween> tween) : _tween(std::move(tween)) {}
  void Kill(bool complete = false) {
    if (auto t = _tween.lock()) t->Kill(complete);
  }
  bool active() const {
    auto t = _tween.lock();
    return t && t->active();
  }

 private:
  std::weak_ptr<Tween> _tween;
};

}  // namespace engine
