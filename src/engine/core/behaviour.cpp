/*
 * Moves a behaviour through creation, activation, deactivation and detachment. Relist runs before
 * the hooks, so the scene manager knows the new state first, and systems hear of a deactivation or
 * destruction before the behaviour's own hook runs.
 */
#include "engine/core/behaviour.h"

#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/type_name.h"

namespace engine {

std::string Behaviour::className() const { return ClassName(typeid(*this)); }

void Behaviour::Relist(bool active) { engine().scenes().Relist(*this, active); }

void Behaviour::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  Relist();
  // Before creation only the flag changes; Awaken reads it later.
  if (!_created || !activeInHierarchy()) return;
  if (enabled) {
    OnActivated();
  } else {
    engine().ForEachSystem([&](EngineSystem& s) { s.OnBehaviourDeactivated(*this); });
    OnDeactivated();
  }
}

void Behaviour::OnAttach() {
  auto& scenes = engine().scenes();
  scenes.RegisterBehaviour(this);
  if (scenes.building())
    scenes._pendingCreate.push_back(this);
  else if (activeInHierarchy())
    Awaken();
}

void Behaviour::Awaken() {
  if (_created || _detached || !activeInHierarchy()) return;
  // Set before OnCreate so that re-entry cannot create twice.
  _created = true;
  Relist();
  OnCreate();
  // Tested again because OnCreate may disable, deactivate or detach this behaviour.
  if (_enabled && activeInHierarchy() && !_detached) OnActivated();
}

void Behaviour::OnActiveChanged(bool active) {
  Relist(active);
  if (active) {
    if (!_created) {
      if (!engine().scenes().building()) Awaken();
      return;
    }
    if (_enabled) OnActivated();
  } else {
    if (!_created) return;
    engine().ForEachSystem([&](EngineSystem& s) { s.OnBehaviourDeactivated(*this); });
    // A disabled behaviour is skipped: it is not in the activated state.
    if (_enabled) OnDeactivated();
  }
}

void Behaviour::OnDetach() {
  _detached = true;
  Relist(false);
  engine().ForEachSystem([&](EngineSystem& s) { s.OnBehaviourDestroyed(*this); });
  if (_created) OnDestroy();
  engine().scenes().UnregisterBehaviour(this);
}

}  // namespace engine
