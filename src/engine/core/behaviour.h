#pragma once
// A behaviour is game logic attached to a scene object. The engine calls its hooks:
//   OnCreate      once, when its object is first live and active (created, copied from a
//                 template or its scene loaded), before anything else.
//   OnActivated   after OnCreate, and each time the object becomes active again.
//   OnFirstFrame  once, before its first OnFrame.
//   OnFrame       every frame while active.
//   OnPhysicsStep every fixed physics step while active, before the world steps.
//   OnContact     after the physics step in which one of its object's colliders began
//                 touching another solid collider.
//   OnTriggerEntry after the step in which another collider entered its object's trigger.
//   OnDeactivated when the object stops being active (its routines have been stopped).
//   OnDestroy     once, at the end of the frame in which its object was destroyed.
//   OnQuit        when the application quits, before anything is destroyed.

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/component.h"

namespace engine {

class Collider;
struct Contact;
class Routine;
class RoutineHandle;

class Behaviour : public Component {
 public:
  Behaviour() { _behaviour = this; }

  /// A disabled behaviour gets no frame, step or contact hooks; its object stays as it is.
  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// Enabled and its object active through all its parents.
  bool isActiveAndEnabled() const { return _enabled && activeInHierarchy(); }

  /// Starts a timed routine hosted by this behaviour. It stops when the object becomes
  /// inactive or is destroyed, or through the handle.
  RoutineHandle StartRoutine(Routine routine);
  /// Stops every routine this behaviour hosts.
  void StopAllRoutines();

  /// The class name for messages (e.g. "GameManager"); derived classes may override.
  virtual std::string className() const;

  virtual void OnCreate() {}
  virtual void OnActivated() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnContact(const Contact& /*contact*/) {}
  virtual void OnTriggerEntry(Collider& /*other*/) {}
  virtual void OnDeactivated() {}
  virtual void OnDestroy() {}
  virtual void OnQuit() {}

 protected:
  void OnAttach() override;
  void OnActiveChanged(bool active) override;
  void OnDetach() override;

 private:
  friend class SceneManager;
  friend class SceneObject;
  void Awaken();
  /// Tells the scene manager that this behaviour may have started or stopped taking frame
  /// hooks (`active`: its object's state as just reported, or activeInHierarchy()).
  void Relist(bool active);
  void Relist() { Relist(activeInHierarchy()); }
  bool _enabled = true;
  bool _created = false;
  bool _started = false;
  bool _detached = false;
  // Which of OnFrame / OnPhysicsStep its class overrides (all, when not known), and its place
  // in the scene manager's lists of behaviours that take them.
  unsigned _hooks = ~0u;
  uint64_t _order = 0;
  bool _inFrameList = false;
  bool _inStepList = false;
  bool _inStartList = false;
};

namespace detail {

constexpr unsigned kFrameHook = 1;
constexpr unsigned kPhysicsStepHook = 2;

/// T is known to inherit Behaviour's own (empty) hook. A class that declares the hook, or
/// whose declaration cannot be seen from here (a private override), does not count.
template <typename T>
concept InheritsOnFrame = requires {
  requires std::is_same_v<decltype(&T::OnFrame), void (Behaviour::*)()>;
};
template <typename T>
concept InheritsOnPhysicsStep = requires {
  requires std::is_same_v<decltype(&T::OnPhysicsStep), void (Behaviour::*)()>;
};

/// The frame hooks that class T may override; behaviours that only inherit the empty ones are
/// left out of those walks.
template <typename T>
constexpr unsigned HooksOf() {
  return (InheritsOnFrame<T> ? 0u : kFrameHook) |
         (InheritsOnPhysicsStep<T> ? 0u : kPhysicsStepHook);
}

}  // namespace detail

}  // namespace engine
