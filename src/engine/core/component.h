#pragma once
// Base of everything attached to a scene object: behaviours, bodies, colliders, renderers, UI.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Behaviour;
class Engine;
class SceneObject;
class Transform;

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  /// The object this component is attached to; valid for the component's whole life.
  SceneObject& object() const { return *_object; }
  Transform& transform() const;
  /// The engine of this component's object: the one a component reaches systems through.
  Engine& engine() const;
  /// True while this component's object is active through all its parents.
  bool activeInHierarchy() const;

  /// A token that expires when this component is destroyed (see Weak<T>).
  std::weak_ptr<void> lifeToken() const { return _lifeToken; }

  /// This component as a behaviour, or nullptr, without a dynamic_cast.
  Behaviour* asBehaviour() const { return _behaviour; }

 protected:
  Component() = default;

  /// Called once, right after the component is attached and its object pointer is set.
  virtual void OnAttach() {}
  /// Called when the object's effective active state changes (through itself or a parent).
  virtual void OnActiveChanged(bool /*active*/) {}
  /// Called once before the component is deleted (its object is being destroyed).
  virtual void OnDetach() {}

 private:
  friend class Behaviour;
  friend class SceneObject;
  friend class SceneManager;
  SceneObject* _object = nullptr;
  Behaviour* _behaviour = nullptr;
  std::shared_ptr<int> _lifeToken = std::make_shared<int>(0);
};

namespace detail {

/// Yes/no answers by class (the address of its type_info), in an open-addressing table that
/// grows as classes are met.
class AnswersByClass {
 public:
  /// 1 yes, 0 no, -1 not asked yet.
  int Find(const std::type_info* type) const {
    if (_slots.empty()) return -1;
    const size_t mask = _slots.size() - 1;
    for (size_t i = Hash(type) & mask;; i = (i + 1) & mask) {
      if (_slots[i].type == type) return _slots[i].answer ? 1 : 0;
      if (!_slots[i].type) return -1;
    }
  }
  void Add(const std::type_info* type, bool answer);

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    bool answer = false;
  };
  static size_t Hash(const std::type_info* type) {
    return static_cast<size_t>(
        (reinterpret_cast<std::uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ull >> 32);
  }
  void Put(const std::type_info* type, bool answer);
  std::vector<Slot> _slots;  // a power of two long, at most half full
  size_t _used = 0;
};

}  // namespace detail

/// dynamic_cast<T*>(component), with the answer to "is this class of component a T"
/// remembered (per thread): walks over every object's components ask it of hundreds of
/// components a frame, and a dynamic_cast that fails compares the names of every class on the
/// way up. T is a component class or an interface a component may have.
template <typename T>
T* ComponentCast(Component* component) {
  if (!component) return nullptr;
  thread_local detail::AnswersByClass answers;
  const std::type_info* type = &typeid(*component);
  int isA = answers.Find(type);
  if (isA < 0) {
    isA = dynamic_cast<T*>(component) != nullptr;
    answers.Add(type, isA != 0);
  }
  if (!isA) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(component);
  else
    return dynamic_cast<T*>(component);
}
template <typename T>
const T* ComponentCast(const Component* component) {
  return ComponentCast<const T>(const_cast<Component*>(component));
}

/// Reports a Weak dereferenced after its target went, and ends the process (in every build:
/// the alternative is a use of freed memory).
[[noreturn]] void WeakTargetGone();

/// A non-owning reference to a component or object that reads as null once its target is gone.
/// Every field that refers to another object or to a component of another object is one (only
/// the scene owns objects, only an object owns its components). Test it (`if (weak)`, get())
/// where the target may be gone; `*` and `->` require a living target and stop the game
/// otherwise.
template <typename T>
class Weak {
 public:
  Weak() = default;
  Weak(T* target) { Reset(target); }  // NOLINT: a raw pointer converts implicitly
  void Reset(T* target) {
    _ptr = target;
    _token = target ? target->lifeToken() : std::weak_ptr<void>();
  }
  T* get() const { return _token.expired() ? nullptr : _ptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* target = get();
    if (!target) WeakTargetGone();
    return *target;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* _ptr = nullptr;
  std::weak_ptr<void> _token;
};

}  // namespace engine
