#pragma once
// A named object of a scene: active flag, parent and ordered children, transform, components
// and a physics layer. Objects are owned by the SceneManager; everyone else holds plain or
// Weak<> pointers.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Engine;
class Scene;
class SceneManager;

class SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  /// The object's own active flag.
  bool activeSelf() const { return _activeSelf; }
  /// Active through all its parents (and not destroyed).
  bool activeInHierarchy() const;
  /// Sets the own flag; components of every object whose effective state changes are told,
  /// parents before children.
  void SetActive(bool active);

  SceneObject* parent() const { return _parent; }
  const std::vector<SceneObject*>& children() const { return _children; }
  /// Re-parents (nullptr: a root of the parent's scene, or of its own scene). With keepWorld
  /// the world position, rotation and scale stay; otherwise the local ones do. index < 0 appends.
  void SetParent(SceneObject* parent, bool keepWorld = true, int index = -1);
  /// This object's place among its siblings (or among its scene's roots).
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  /// First direct or indirect child of that name, depth first (inactive ones too).
  SceneObject* FindChild(const std::string& name) const;

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }

  Scene* scene() const { return _scene; }
  /// The engine this object lives in.
  Engine& engine() const;

  /// The physics layer by index (see PhysicsLayers); 0 is "Default".
  int layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  /// Attaches a new component; behaviours of a live, active object get their creation hook now.
  template <typename T, typename... Args>
  T& Add(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    if constexpr (std::is_base_of_v<Behaviour, T>)
      static_cast<Behaviour&>(ref)._hooks = detail::HooksOf<T>();
    Attach(std::move(component));
    return ref;
  }
  /// The first component of class T (or derived), or nullptr.
  template <typename T>
  T* Get() const {
    for (auto& c : _components)
      if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  /// The first component of class T on this object or any child, depth first.
  template <typename T>
  T* GetInChildren(bool includeInactive = true) const {
    if (T* t = Get<T>()) return t;
    for (SceneObject* child : _children)
      if (includeInactive || child->activeSelf())
        if (T* t = child->GetInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  /// Every component of class T on this object and its children, depth first.
  template <typename T>
  void GetAllInChildren(std::vector<T*>& out) const {
    for (auto& c : _components)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (SceneObject* child : _children) child->GetAllInChildren<T>(out);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  /// Schedules this object and its children for removal at the end of the frame. Until then it
  /// is inactive for every search and hook.
  void Destroy();
  bool destroyed() const { return _destroyed; }

  /// Keeps this root object alive when its scene is unloaded (moves it to the persistent scene).
  /// Precondition: a root object; a child is left where it is, with a warning.
  void KeepAcrossScenes();

  std::weak_ptr<void> lifeToken() const { return _lifeToken; }

 private:
  friend class SceneManager;
  SceneObject(SceneManager& manager, std::string name, Scene* scene);
  void Attach(std::unique_ptr<Component> component);
  void PropagateActive(bool active);
  void SetSceneRecursive(Scene* scene);
  std::vector<SceneObject*>& Siblings();
  /// After any change of an own flag or a parent anywhere: every cached activeInHierarchy is
  /// out of date.
  static void HierarchyChanged();

  SceneManager& _manager;
  std::string _name;
  bool _activeSelf = true;
  bool _destroyed = false;
  SceneObject* _parent = nullptr;
  std::vector<SceneObject*> _children;
  Transform _transform{*this};
  Scene* _scene = nullptr;
  int _layer = 0;
  std::vector<std::unique_ptr<Component>> _components;
  std::shared_ptr<int> _lifeToken = std::make_shared<int>(0);
  // activeInHierarchy as of hierarchy change _activeVersion (0: never worked out); behaviours
  // ask it of every object every frame, and the walk up to the root is then paid once.
  mutable uint64_t _activeVersion = 0;
  mutable bool _activeCached = false;
};

}  // namespace engine
