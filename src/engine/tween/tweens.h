#pragma once
// The value-animation facility: makes animations and advances them once a frame, after the
// timed routines (game-time animations by the scaled frame time, real-time ones by the real
// frame time). An animation made during a frame first moves in the next one, so its duration
// counts from the frame it was made in, like a routine's wait.

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

/// Values that animations can move: float, Vec2, Vec3 and Color.
template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Color>;

/// Interpolation that hits both ends exactly (a + (b - a) t can miss b by a rounding).
inline float TweenLerp(float a, float b, float t) { return a * (1 - t) + b * t; }
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float t) {
  return {TweenLerp(a.x, b.x, t), TweenLerp(a.y, b.y, t)};
}
inline Vec3 TweenLerp(Vec3 a, Vec3 b, float t) {
  return {TweenLerp(a.x, b.x, t), TweenLerp(a.y, b.y, t), TweenLerp(a.z, b.z, t)};
}
inline Color TweenLerp(Color a, Color b, float t) {
  return {TweenLerp(a.r, b.r, t), TweenLerp(a.g, b.g, t), TweenLerp(a.b, b.b, t),
          TweenLerp(a.a, b.a, t)};
}

class Engine;

class Tweens : public EngineSystem {
 public:
  explicit Tweens(Engine& engine) : _engine(engine) {}
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  /// Animates a value from what get() reads when the animation starts to `to`, over
  /// `duration` seconds, writing it with set(). target identifies the animation for
  /// KillAll and, through its life token, stops it once the target is destroyed.
  template <TweenValue T>
  Tween& To(TweenTarget target, std::type_identity_t<std::function<T()>> get,
            std::type_identity_t<std::function<void(T)>> set, T to, float duration) {
    Tween::Starter starter = [get = std::move(get), set = std::move(set), to]() -> Tween::Apply {
      const T from = get();
      return [set, from, to](float p) { set(TweenLerp(from, to, p)); };
    };
    return Start(std::move(target), std::move(starter), duration);
  }
  /// The same with the key and life token apart (e.g. To(this, lifeToken(), ...)).
  template <TweenValue T>
  Tween& To(const void* target, std::weak_ptr<void> life,
            std::type_identity_t<std::function<T()>> get,
            std::type_identity_t<std::function<void(T)>> set, T to, float duration) {
    return To<T>(TweenTarget(target, std::move(life)), std::move(get), std::move(set), to,
                 duration);
  }

  /// Starts an animation with its own way of writing values (punches, rotations that take
  /// the short way round): starter reads the start value and returns the writer of progress.
  Tween& Start(TweenTarget target, Tween::Starter starter, float duration);

  /// Stops every animation of this target (its key); with complete, each jumps to its end and
  /// runs its completion callback first. Returns how many were stopped.
  int KillAll(TweenTarget target, bool complete = false);
  /// Animations that are still running, in all or of one target.
  int activeCount() const;
  int CountOf(TweenTarget target) const;

  void LateFrame() override;

 private:
  void Compact();

  Engine& _engine;
  std::vector<std::shared_ptr<Tween>> _tweens;
  int _iterating = 0;
};

}  // namespace engine
