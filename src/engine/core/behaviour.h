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

#include <string>

#include "engine/core/component.h"

namespace engine {

class Collider;
struct Contact;
class Routine;
class RoutineHandle;

class Behaviour : public Component {
 public:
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
  void Awaken();
  bool _enabled = true;
  bool _created = false;
  bool _started = false;
  bool _detached = false;
};

}  // namespace engine
