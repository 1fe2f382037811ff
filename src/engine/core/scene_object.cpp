/*
 * Keeps the object tree consistent: parent and child links, scene membership, effective active
 * state, attached components and deferred destruction. Whatever changes an active flag, a
 * destroyed flag or a parent must call HierarchyChanged, which outdates every cached
 * activeInHierarchy at once. Methods that can flip the effective state compare it before and after
 * and send real changes down the subtree through PropagateActive. Destruction only marks and
 * queues here; the manager removes the object later.
 */
#include "engine/core/scene_object.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"

namespace engine {

void WeakTargetGone() {
  Log::Error("A reference was followed after its target was destroyed");
  std::abort();
}

Transform& Component::transform() const { return _object->transform(); }
Engine& Component::engine() const { return _object->engine(); }
std::weak_ptr<void> Transform::lifeToken() const { return _owner.lifeToken(); }
Engine& SceneObject::engine() const { return _manager.engine(); }
bool Component::activeInHierarchy() const { return _object->activeInHierarchy(); }

// Linear probing: the mask needs a power-of-two table, and the loop ends only because Add leaves
// at least one slot empty. An entry already present is overwritten without raising _used.
void detail::AnswersByClass::Put(const std::type_info* type, bool answer) {
  const size_t mask = _slots.size() - 1;
  size_t i = Hash(type) & mask;
  while (_slots[i].type && _slots[i].type != type) i = (i + 1) & mask;
  if (!_slots[i].type) ++_used;
  _slots[i] = {type, answer};
}

void detail::AnswersByClass::Add(const std::type_info* type, bool answer) {
  // Keeps the table at most half full. The first Add makes 16 slots; the ninth type gives (8 + 1)
  // * 2 = 18 > 16, so the table doubles to 32 and every entry is placed again, since its slot
  // depends on the mask.
  if ((_used + 1) * 2 > _slots.size()) {
    std::vector<Slot> old = std::move(_slots);
    _slots.assign(std::max<size_t>(16, old.size() * 2), Slot{});
    _used = 0;
    for (const Slot& s : old)
      if (s.type) Put(s.type, s.answer);
  }
  Put(type, answer);
}

SceneObject::SceneObject(SceneManager& manager, std::string name, Scene* scene)
    : _manager(manager), _name(std::move(name)), _scene(scene) {}

SceneObject::~SceneObject() = default;

namespace {
// Counts every change of an active or destroyed flag or of a parent, from 1.
uint64_t gHierarchyVersion = 1;
}  // namespace

void SceneObject::HierarchyChanged() { ++gHierarchyVersion; }

// The version starts at 1 and a new object holds 0, so the first call always works the answer out.
// Parents cache theirs on the way, which makes siblings cheap.
bool SceneObject::activeInHierarchy() const {
  if (_activeVersion == gHierarchyVersion) return _activeCached;
  bool active = _activeSelf && !_destroyed && (!_parent || _parent->activeInHierarchy());
  _activeVersion = gHierarchyVersion;
  _activeCached = active;
  return active;
}

void SceneObject::SetActive(bool active) {
  if (_destroyed || _activeSelf == active) return;
  // Read before the flag changes: under an inactive parent both readings are false, so no
  // component is told.
  bool before = activeInHierarchy();
  _activeSelf = active;
  HierarchyChanged();
  bool after = activeInHierarchy();
  if (before != after) PropagateActive(after);
}

void SceneObject::PropagateActive(bool active) {
  // Copies guard against hooks that add components or children while we walk.
  auto count = _components.size();
  // The count is fixed up front, so components added by a hook are not told by this walk; the
  // second bound covers a list that shrank.
  for (size_t i = 0; i < count && i < _components.size(); ++i)
    _components[i]->OnActiveChanged(active);
  std::vector<SceneObject*> children = _children;
  // Tested at each turn, because a hook may have switched off, destroyed or moved a child since
  // the copy. A child with its own flag off was inactive already and stays so.
  for (SceneObject* child : children)
    if (child->_activeSelf && !child->_destroyed && child->_parent == this)
      child->PropagateActive(active);
}

// The answer depends on _parent and _scene, so callers must fetch it again after changing either.
std::vector<SceneObject*>& SceneObject::Siblings() {
  return _parent ? _parent->_children : _scene->_roots;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  _scene = scene;
  for (SceneObject* child : _children) child->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld, int index) {
  if (parent == this) return;
  for (SceneObject* p = parent; p; p = p->_parent)
    if (p == this) return;  // would make a cycle
  Vec3 worldPos = _transform.position();
  float worldRot = _transform.rotation();
  Vec3 worldScale = _transform.lossyScale();
  bool before = activeInHierarchy();

  // Must come before _parent changes, or the object would be sought in the new list and stay in
  // the old one.
  auto& oldSiblings = Siblings();
  oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), this), oldSiblings.end());
  Scene* targetScene = parent ? parent->_scene : _scene;
  _parent = parent;
  HierarchyChanged();
  _transform.Changed();  // the same local values now mean another world pose
  if (targetScene != _scene) SetSceneRecursive(targetScene);
  auto& siblings = Siblings();
  // The index counts siblings without this object, which has just been taken out; one past the end
  // appends.
  if (index < 0 || index > static_cast<int>(siblings.size()))
    index = static_cast<int>(siblings.size());
  siblings.insert(siblings.begin() + index, this);

  if (keepWorld) {
    Vec3 parentScale = parent ? parent->transform().lossyScale() : Vec3::One();
    // World scale 6 under a parent of scale 2 gives local 3. Under a parent scale of 0 no local
    // value could restore it, so the world value is kept as the local one.
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    _transform.SetLocalScale({safeDiv(worldScale.x, parentScale.x),
                              safeDiv(worldScale.y, parentScale.y),
                              safeDiv(worldScale.z, parentScale.z)});
    _transform.SetRotation(worldRot);
    _transform.SetPosition(worldPos);
  }
  // Hooks run last, when links, scene and pose are all final.
  bool after = activeInHierarchy();
  if (before != after) PropagateActive(after);
}

int SceneObject::siblingIndex() const {
  auto& siblings = const_cast<SceneObject*>(this)->Siblings();
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return static_cast<int>(it - siblings.begin());
}

// The index applies after removal: moving A to 2 in [A, B, C] leaves [B, C], then gives [B, C, A].
void SceneObject::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  if (index < 0) index = 0;
  if (index > static_cast<int>(siblings.size())) index = static_cast<int>(siblings.size());
  siblings.insert(siblings.begin() + index, this);
}

// A match deep under the first child wins over a later direct child. A destroyed child hides its
// whole subtree.
SceneObject* SceneObject::FindChild(const std::string& name) const {
  for (SceneObject* child : _children) {
    if (child->_destroyed) continue;
    if (child->_name == name) return child;
    if (SceneObject* found = child->FindChild(name)) return found;
  }
  return nullptr;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Set before OnAttach, since the component reaches its transform and engine through _object.
  c->_object = this;
  _components.push_back(std::move(component));
  c->OnAttach();
}

void SceneObject::Destroy() {
  if (_destroyed) return;
  bool wasActive = activeInHierarchy();
  // Told before the flag is set, so the components hear of it while the object still counts as
  // active. Children are not marked themselves; they read as inactive through this parent.
  if (wasActive) PropagateActive(false);
  _destroyed = true;
  HierarchyChanged();
  _manager.QueueDestroy(this);
}

void SceneObject::KeepAcrossScenes() {
  if (_parent) {
    // Only a whole tree can outlive its scene; a child goes with its root.
    Log::Warning("\"{}\" is not kept across scenes: only root objects can be", _name);
    return;
  }
  if (!_manager.persistentScene() || _scene == _manager.persistentScene()) return;
  auto& roots = _scene->_roots;
  roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
  // Changes _scene, so the next line adds to the persistent scene's roots.
  SetSceneRecursive(_manager.persistentScene());
  _scene->_roots.push_back(this);
}

}  // namespace engine
