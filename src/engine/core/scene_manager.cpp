/*
 * Owns the scenes and their objects, and runs the behaviours' hooks in registration order. Load
 * and unload requests wait in a queue until CompletePendingOperations builds the scene, or marks
 * it as unloading and destroys its roots. Objects queued for destruction leave in EndOfFrame,
 * which then drops unloading scenes that have no roots left; the next CompletePendingOperations
 * reports those unloads as done. Behaviours sit in sorted hook lists, which Relist keeps in step
 * with their state and Walk goes through while hooks may change them.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

SceneManager::SceneManager(Engine& engine)
    : _engine(engine), _persistent(std::make_unique<Scene>(-1, "Persistent")) {
  // This scene is not put into _scenes, so lookups by build index do not find it, and Visit walks
  // it separately.
  _persistent->_loaded = true;
}

SceneManager::~SceneManager() { DestroyEverything(); }

void SceneManager::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  // Registering an index again replaces its name and builder, so an index has a single entry.
  for (auto& r : _registered)
    if (r.buildIndex == buildIndex) {
      r.name = std::move(name);
      r.builder = std::move(builder);
      return;
    }
  _registered.push_back({buildIndex, std::move(name), std::move(builder)});
}

bool SceneManager::HasScene(int buildIndex) const {
  return std::any_of(_registered.begin(), _registered.end(),
                     [&](const Registered& r) { return r.buildIndex == buildIndex; });
}

// A scene being unloaded does not count, so its index can be loaded again before EndOfFrame
// removes the old one.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  for (auto& s : _scenes)
    if (s->_buildIndex == buildIndex && s->_loaded && !s->_unloading) return s.get();
  return nullptr;
}

// Unlike GetSceneByBuildIndex, this still lists scenes that are being unloaded.
std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : _scenes)
    if (s->_loaded) out.push_back(s.get());
  return out;
}

Scene* SceneManager::BuildScene(int buildIndex, std::string* failure) {
  auto reg = std::find_if(_registered.begin(), _registered.end(),
                          [&](const Registered& r) { return r.buildIndex == buildIndex; });
  if (reg == _registered.end()) {
    Log::Error("No scene with build index {}", buildIndex);
    if (failure) *failure = "there is no scene with build index " + std::to_string(buildIndex);
    return nullptr;
  }
  if (GetSceneByBuildIndex(buildIndex)) {
    Log::Warning("Scene {} is already loaded", buildIndex);
    return GetSceneByBuildIndex(buildIndex);
  }
  _scenes.push_back(std::make_unique<Scene>(buildIndex, reg->name));
  Scene* scene = _scenes.back().get();
  Scene* previousActive = _active;
  _active = scene;  // the builder's objects land in the new scene
  bool ok;
  {
    BuildScope scope(*this);
    ok = reg->builder(*scene);
    // Set before the scope closes, so the scene already counts as loaded at that point.
    scene->_loaded = true;
  }
  // A new scene becomes the active one only if there was none before.
  _active = previousActive ? previousActive : scene;
  if (!ok) {
    Log::Error("Scene {} (\"{}\") could not be built", buildIndex, reg->name);
    if (failure)
      *failure = scene->refusal().empty() ? reg->name + " could not be built" : scene->refusal();
    for (SceneObject* root : std::vector<SceneObject*>(scene->_roots)) root->Destroy();
    // Hides the failed scene from GetSceneByBuildIndex and lets EndOfFrame remove it once its
    // roots are gone.
    scene->_unloading = true;
    return nullptr;
  }
  return scene;
}

Scene* SceneManager::LoadSceneNow(int buildIndex) { return BuildScene(buildIndex); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  _pending.push_back({buildIndex, false, op});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  _pending.push_back({buildIndex, true, op});
  return op;
}

void SceneManager::Complete(AsyncOperation& op) {
  op.isDone = true;
  op.progress = 1;
  // The callbacks are moved out first, so one that adds to op.completed does not disturb the loop.
  auto callbacks = std::move(op.completed);
  op.completed.clear();
  for (auto& cb : callbacks) cb(op);
}

void SceneManager::CompletePendingOperations() {
  // Unloads queued last frame have finished at its end: report them now.
  auto finished = std::move(_toComplete);
  _toComplete.clear();
  for (auto& op : finished) Complete(*op);

  // Requests made by a builder or a callback during this loop land in the emptied list and wait
  // for the next call.
  auto pending = std::move(_pending);
  _pending.clear();
  for (auto& p : pending) {
    if (p.unload) {
      Scene* scene = GetSceneByBuildIndex(p.buildIndex);
      if (!scene) {
        Log::Warning("Cannot unload scene {}: it is not loaded", p.buildIndex);
        p.op->succeeded = false;
        Complete(*p.op);
        continue;
      }
      // From here lookups miss the scene, so a second unload of the same index in this batch is
      // answered as not loaded.
      scene->_unloading = true;
      for (SceneObject* root : std::vector<SceneObject*>(scene->_roots)) root->Destroy();
      if (_active == scene) _active = _scenes.front().get();
      // The objects go at the end of the frame, so the operation is completed only by the next
      // call.
      _toComplete.push_back(p.op);
    } else {
      // A load finishes within this call; a scene that is already loaded counts as success.
      p.op->succeeded = BuildScene(p.buildIndex, &p.op->failure) != nullptr;
      Complete(*p.op);
    }
  }
}

SceneObject& SceneManager::CreateObject(std::string name, SceneObject* parent) {
  // A child joins its parent's scene, whichever scene is active.
  Scene* scene = parent ? parent->scene() : _active;
  if (!scene) {
    // Objects made before any scene exists (tests, early start-up) go to the main scene.
    _scenes.push_back(std::make_unique<Scene>(0, "Main"));
    _scenes.back()->_loaded = true;
    _active = scene = _scenes.back().get();
  }
  _objects.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), scene)));
  SceneObject* object = _objects.back().get();
  if (parent) {
    object->_parent = parent;
    SceneObject::HierarchyChanged();
    parent->_children.push_back(object);
  } else {
    scene->_roots.push_back(object);
  }
  return *object;
}

SceneObject* SceneManager::FindObject(const std::string& name) const {
  SceneObject* found = nullptr;
  Visit([&](SceneObject& o) {
    // Answering false keeps the walk out of the children, so nothing below an inactive or
    // destroyed object is found. After the first match, the remaining visits return here at once.
    if (found || !o.activeSelf() || o.destroyed()) return false;
    if (o.name() == name) found = &o;
    return !found;
  });
  return found;
}

// Goes depth-first, parents before children, with the persistent scene last; a false answer skips
// only that object's children. The lists are copied, so a visitor may add or detach objects, but
// the copies hold bare pointers: it must not delete objects still to be visited.
void SceneManager::Visit(const std::function<bool(SceneObject&)>& visitor) const {
  std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
    if (!visitor(o)) return;
    for (SceneObject* child : std::vector<SceneObject*>(o.children())) walk(*child);
  };
  for (auto& scene : _scenes)
    if (scene->_loaded)
      for (SceneObject* root : std::vector<SceneObject*>(scene->_roots)) walk(*root);
  for (SceneObject* root : std::vector<SceneObject*>(_persistent->_roots)) walk(*root);
}

void SceneManager::EndBuild() {
  // Only the end of the outermost build wakes behaviours: with two builds nested, the first call
  // leaves depth 1 and returns, the second reaches 0.
  if (--_buildDepth > 0) return;
  auto pending = std::move(_pendingCreate);
  _pendingCreate.clear();
  // Null entries are behaviours that UnregisterBehaviour struck out while they were waiting.
  for (Behaviour* b : pending)
    if (b) b->Awaken();
}

void SceneManager::RegisterBehaviour(Behaviour* behaviour) {
  // The numbers only grow, and the hook lists are sorted by them, which gives registration order.
  behaviour->_order = _nextOrder++;
  _behaviours.push_back(behaviour);
}

void SceneManager::UnregisterBehaviour(Behaviour* behaviour) {
  Relist(*behaviour, false);
  // Behaviours go in registration order mostly from the back (pooled effects, balls) or all
  // at once (a scene): look from the back first.
  auto it = std::find(_behaviours.rbegin(), _behaviours.rend(), behaviour);
  // The slot is only emptied; EndOfFrame closes all gaps in one pass instead of shifting the list
  // for each removal.
  if (it != _behaviours.rend()) {
    *it = nullptr;
    _behaviourGone = true;
  }
  std::replace(_pendingCreate.begin(), _pendingCreate.end(), behaviour,
               static_cast<Behaviour*>(nullptr));
}

// The listed flag mirrors membership, so a repeated call costs nothing and cannot insert twice.
// The place is found by order: 8 goes between 7 and 9. The change count tells a running Walk that
// its index may be stale.
void SceneManager::HookList::Set(Behaviour* behaviour, bool& listed, bool wanted) {
  if (listed == wanted) return;
  listed = wanted;
  ++changes;
  auto at = std::lower_bound(items.begin(), items.end(), behaviour->_order,
                             [](const Behaviour* b, uint64_t order) { return b->_order < order; });
  if (wanted)
    items.insert(at, behaviour);
  else if (at != items.end() && *at == behaviour)
    items.erase(at);
}

// Works out list membership afresh from the behaviour's flags, so it has to run after a change to
// one of them. A behaviour not yet started can be in both the start and the frame list.
void SceneManager::Relist(Behaviour& b, bool active) {
  const bool live = active && b._created && b._enabled && !b._detached;
  _toStart.Set(&b, b._inStartList, live && !b._started);
  _onFrame.Set(&b, b._inFrameList, live && (b._hooks & detail::kFrameHook));
  _onPhysicsStep.Set(&b, b._inStepList, live && (b._hooks & detail::kPhysicsStepHook));
}

// Calls the hook in order even when hooks add or remove entries. Take orders 2, 5, 9: after 5 the
// next index is 2. If that hook removes 2, the list is 5, 9 and index 2 would miss 9; searching
// for the first order above 5 gives index 1, which is 9.
template <typename F>
void SceneManager::Walk(HookList& list, F&& hook) {
  // Behaviours registered from here on wait for the next walk, as they always have.
  const uint64_t end = _nextOrder;
  uint64_t last = 0;  // the order of the entry called last
  size_t next = 0;
  uint64_t seen = list.changes;
  for (;;) {
    if (list.changes != seen) {
      // A hook changed the list: go on after the last entry called, wherever it is now.
      seen = list.changes;
      next = static_cast<size_t>(
          std::upper_bound(list.items.begin(), list.items.end(), last,
                           [](uint64_t order, const Behaviour* b) { return order < b->_order; }) -
          list.items.begin());
    }
    if (next >= list.items.size()) return;
    Behaviour* b = list.items[next++];
    // The list is sorted, so all entries after this one are newer too.
    if (b->_order >= end) return;
    last = b->_order;
    hook(*b);
  }
}

void SceneManager::RunPhysicsStepHooks() {
  Walk(_onPhysicsStep, [](Behaviour& b) {
    if (b._created && b.isActiveAndEnabled()) b.OnPhysicsStep();
  });
}

void SceneManager::RunFrameHooks() {
  // Behaviours registered during either pass wait for the next frame; one that starts in the
  // first pass gets its first OnFrame in the second, if it is still live by then.
  const uint64_t end = _nextOrder;
  Walk(_toStart, [&](Behaviour& b) {
    if (b._order >= end) return;
    if (b._created && !b._started && b.isActiveAndEnabled()) {
      // Flag and list change before the hook runs, so a Relist from inside OnFirstFrame cannot
      // queue the behaviour to start again.
      b._started = true;
      _toStart.Set(&b, b._inStartList, false);
      b.OnFirstFrame();
    }
  });
  Walk(_onFrame, [&](Behaviour& b) {
    // This second walk takes its own limit after the first pass, so newcomers of that pass must be
    // held back here by the earlier one.
    if (b._order < end && b._started && b.isActiveAndEnabled()) b.OnFrame();
  });
}

void SceneManager::QueueDestroy(SceneObject* object) { _destroyQueue.push_back(object); }

// Destroys the subtree from the leaves up, then detaches the object's components, last added
// first. The object is freed at the end, so the caller's pointer is dead afterwards.
void SceneManager::DestroyNow(SceneObject* object) {
  for (SceneObject* child : std::vector<SceneObject*>(object->_children)) DestroyNow(child);
  object->_destroyed = true;
  SceneObject::HierarchyChanged();
  for (auto it = object->_components.rbegin(); it != object->_components.rend(); ++it)
    (*it)->OnDetach();
  auto& siblings = object->Siblings();
  siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
  // Strikes every entry of the object, so one queued twice is destroyed once.
  std::replace(_destroyQueue.begin(), _destroyQueue.end(), object,
               static_cast<SceneObject*>(nullptr));
  auto it = std::find_if(_objects.begin(), _objects.end(),
                         [&](const std::unique_ptr<SceneObject>& o) { return o.get() == object; });
  if (it != _objects.end()) _objects.erase(it);
}

void SceneManager::EndOfFrame() {
  // DestroyNow clears the queue's entries of every object it removes, so a child queued
  // after its parent is skipped; objects destroyed by OnDestroy hooks join the queue.
  while (!_destroyQueue.empty()) {
    SceneObject* object = _destroyQueue.front();
    // Taken off before the destruction, because hooks may append to the queue meanwhile.
    _destroyQueue.erase(_destroyQueue.begin());
    if (object) DestroyNow(object);
  }
  if (_behaviourGone)
    _behaviours.erase(std::remove(_behaviours.begin(), _behaviours.end(), nullptr),
                      _behaviours.end());
  _behaviourGone = false;
  // Comes after the destroy queue, so a scene whose last roots just went can leave in the same
  // frame.
  for (auto it = _scenes.begin(); it != _scenes.end();) {
    Scene& scene = **it;
    if (scene._unloading && scene._roots.empty()) {
      if (_active == &scene)
        _active = _scenes.front().get() == &scene ? nullptr : _scenes.front().get();
      // Systems are told while the scene still exists; the erase below deletes it.
      _engine.ForEachSystem([&](EngineSystem& s) { s.OnSceneUnloaded(scene); });
      it = _scenes.erase(it);
    } else {
      ++it;
    }
  }
}

void SceneManager::RunQuitHooks() {
  // Goes over a copy, since a hook may register behaviours; one that was never created gets no
  // OnQuit.
  for (Behaviour* b : std::vector<Behaviour*>(_behaviours))
    if (b && b->_created) b->OnQuit();
}

// Tears everything down at once, without waiting for EndOfFrame or sending OnSceneUnloaded. The
// roots are gathered first because DestroyNow edits the root lists. The persistent scene loses its
// objects but stays itself.
void SceneManager::DestroyEverything() {
  std::vector<SceneObject*> roots;
  for (auto& scene : _scenes)
    for (SceneObject* r : scene->_roots) roots.push_back(r);
  for (SceneObject* r : _persistent->_roots) roots.push_back(r);
  for (SceneObject* r : roots) DestroyNow(r);
  _destroyQueue.clear();
  _objects.clear();
  _behaviours.clear();
  _toStart.items.clear();
  _onFrame.items.clear();
  _onPhysicsStep.items.clear();
  _scenes.clear();
  _active = nullptr;
}

}  // namespace engine
