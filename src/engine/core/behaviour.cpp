#include "engine/core/behaviour.h"

#include <typeinfo>

#include "engine/core/engine.h"

namespace engine {

std::string Behaviour::className() const {
  // Itanium-mangled names of plain classes read "<len><name>"; strip the digits and
  // namespaces for messages.
  std::string name = typeid(*this).name();
  size_t i = 0;
  std::string last;
  if (!name.empty() && name[0] == 'N') ++i;
  while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) {
    size_t len = 0;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])))
      len = len * 10 + static_cast<size_t>(name[i++] - '0');
    last = name.substr(i, len);
    i += len;
  }
  return last.empty() ? name : last;
}

void Behaviour::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (!_created || !activeInHierarchy()) return;
  if (enabled) {
    OnActivated();
  } else {
    Engine::Get().ForEachSystem([&](EngineSystem& s) { s.OnBehaviourDeactivated(*this); });
    OnDeactivated();
  }
}

void Behaviour::OnAttach() {
  auto& scenes = Engine::Get().scenes();
  scenes.RegisterBehaviour(this);
  if (scenes.building())
    scenes._pendingCreate.push_back(this);
  else if (activeInHierarchy())
    Awaken();
}

void Behaviour::Awaken() {
  if (_created || _detached || !activeInHierarchy()) return;
  _created = true;
  OnCreate();
  if (_enabled && activeInHierarchy() && !_detached) OnActivated();
}

void Behaviour::OnActiveChanged(bool active) {
  if (active) {
    if (!_created) {
      if (!Engine::Get().scenes().building()) Awaken();
      return;
    }
    if (_enabled) OnActivated();
  } else {
    if (!_created) return;
    Engine::Get().ForEachSystem([&](EngineSystem& s) { s.OnBehaviourDeactivated(*this); });
    if (_enabled) OnDeactivated();
  }
}

void Behaviour::OnDetach() {
  _detached = true;
  Engine::Get().ForEachSystem([&](EngineSystem& s) { s.OnBehaviourDestroyed(*this); });
  if (_created) OnDestroy();
  Engine::Get().scenes().UnregisterBehaviour(this);
}

}  // namespace engine
