#pragma once
// Base of the scene singletons (GameManager, LevelManager, PoolManager, ...): one instance per
// class, found in the loaded scenes or made on the spot, initialised exactly once.

#include <string>
#include <typeinfo>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_name.h"

/// How many singletons this process has made as a temporary instance (see instance()): the game's
/// set-up makes every one of them, so anything above 0 means one was asked for before it was up.
inline int& TemporarySingletonsMade() {
  static int made = 0;
  return made;
}

template <typename T>
class MonoSingleton : public engine::Behaviour {
 public:
  /// The class's single instance. When none is registered yet, the first active T of the loaded
  /// scenes is taken, or a temporary object "Temp Instance of T" is made with a warning. The
  /// instance is initialised before it is returned. Precondition: an engine exists.
  static T* instance() {
    if (T* current = registered()) return current;
    T* found = engine::Scenes().template FindFirst<T>();
    if (!found) {
      const std::string name = engine::ClassName(typeid(T));
      engine::Log::Warning("No instance of " + name + ", a temporary one is created.");
      ++TemporarySingletonsMade();
      engine::SceneObject& holder = engine::Scenes().CreateObject("Temp Instance of " + name);
      found = &holder.Add<T>();
      if (found->object().destroyed()) found = nullptr;
      if (!found) {
        engine::Log::Error("Problem during the creation of " + name);
        return nullptr;
      }
    }
    _instance.Reset(found);
    found->RunInitialisation();
    return found;
  }

  /// Runs once per object, from the lookup or the creation hook, whichever comes first.
  virtual void Init() {}

  /// The creation hook of the base: a second object of the class removes itself; the first one
  /// becomes the instance. Singletons with a creation hook of their own skip this.
  void OnCreate() override {
    T* current = registered();
    if (current && current != static_cast<T*>(this)) {
      object().Destroy();
      return;
    }
    if (!current) {
      _instance.Reset(static_cast<T*>(this));
      RunInitialisation();
    }
  }

  void OnQuit() override { ForgetIfInstance(); }
  void OnDestroy() override { ForgetIfInstance(); }

 protected:
  /// The initialisation step: Init() on the first call only.
  void RunInitialisation() {
    if (_isInitialized) return;
    _isInitialized = true;
    Init();
  }

 private:
  /// The instance if it is still alive and not scheduled for removal. The reference is weak, so
  /// an instance whose object was destroyed (or whose engine is gone) is never handed out.
  static T* registered() {
    T* current = _instance.get();
    if (current && current->object().destroyed()) {
      _instance.Reset(nullptr);
      return nullptr;
    }
    return current;
  }
  void ForgetIfInstance() {
    if (_instance.get() == static_cast<T*>(this)) _instance.Reset(nullptr);
  }

  static inline engine::Weak<T> _instance;
  bool _isInitialized = false;
};
