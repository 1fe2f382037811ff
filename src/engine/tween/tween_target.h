#pragma once
// What an animation belongs to: an identity key (for Tweens::KillAll) and the life token of
// the object that the animation writes to, so that an animation whose target has been
// destroyed quietly drops instead of writing to freed memory.

#include <memory>

namespace engine {

class Component;
class SceneObject;
class Transform;

struct TweenTarget {
  /// Any key, with the life token of what the animation writes to (empty: the caller keeps
  /// the written value alive as long as the animation runs).
  TweenTarget(const void* key_, std::weak_ptr<void> life_)
      : key(key_), life(std::move(life_)) {}
  /// A bare key, for Tweens::KillAll.
  TweenTarget(const void* key_) : key(key_) {}  // NOLINT: converts like the pointer it wraps
  /// A component (a sprite, a panel group, a UI rectangle...), alive as long as it is.
  TweenTarget(const Component* component);  // NOLINT
  TweenTarget(const SceneObject* object);   // NOLINT
  /// A transform is keyed by its scene object: animations of an object's position, rotation
  /// and scale are all "animations of that object".
  TweenTarget(const Transform* transform);  // NOLINT

  const void* key = nullptr;
  std::weak_ptr<void> life;
};

}  // namespace engine
