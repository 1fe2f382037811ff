#pragma once
// Owns the scenes and their objects, builds scenes by build index, and runs the behaviours'
// hooks in order. Main scene = build index 0; level scenes load additively and unload again,
// each as an operation that completes in a later frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

class Camera;
class Engine;

/// A scene load or unload in progress. isDone turns true in a later frame than the request.
struct AsyncOperation {
  bool isDone = false;
  /// False when the scene could not be built (no such build index, or its builder failed).
  bool succeeded = true;
  /// Why a load did not succeed, in words a player could read: the builder's refusal
  /// (Scene::Refuse) or the engine's own reason; empty on success.
  std::string failure;
  float progress = 0;
  /// Run once, on the main thread, when the operation completes.
  std::vector<std::function<void(AsyncOperation&)>> completed;
};

class SceneManager {
 public:
  /// Fills a fresh scene with its objects; false when the scene cannot be built (it logs why).
  using SceneBuilder = std::function<bool(Scene&)>;

  explicit SceneManager(Engine& engine);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  /// The engine these scenes belong to.
  Engine& engine() const { return _engine; }

  /// The first enabled camera on an active object, in creation order, or nullptr: the camera
  /// the world is drawn through and screen points are converted with.
  Camera* mainCamera() const;
  /// A camera joins the candidates when attached (Camera does this itself).
  void AddCamera(Camera& camera);

  /// Registers (or replaces) the builder of a build index.
  void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  bool HasScene(int buildIndex) const;

  /// Builds a scene at once (the main scene at start-up). Its objects get their creation hooks.
  Scene* LoadSceneNow(int buildIndex);
  /// Starts an additive load that completes in a later frame.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  /// Starts an unload; the scene's objects are destroyed at the end of a later frame.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

  Scene* GetSceneByBuildIndex(int buildIndex) const;
  /// Loaded scenes in load order (the persistent scene of kept objects is not listed).
  std::vector<Scene*> loadedScenes() const;
  Scene* persistentScene() const { return _persistent.get(); }
  /// The scene that receives new root objects.
  Scene* activeScene() const { return _active; }
  void SetActiveScene(Scene* scene) { _active = scene; }

  /// Creates an empty, live object (under parent, or as a root of the active scene).
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);

  /// The first active and enabled behaviour of class T, in creation order.
  template <typename T>
  T* FindFirst() const {
    for (Behaviour* b : _behaviours)
      if (b && b->isActiveAndEnabled())
        if (auto* t = ComponentCast<T>(b)) return t;
    return nullptr;
  }
  /// The first active object of that name, in hierarchy order.
  SceneObject* FindObject(const std::string& name) const;
  /// Visits every object of the loaded scenes in hierarchy order (depth first); the visitor
  /// returns false to skip an object's children.
  void Visit(const std::function<bool(SceneObject&)>& visitor) const;

  /// While a build scope is open, new behaviours wait; when the outermost scope closes they
  /// get their creation hooks in the order they were added (so a template's whole tree
  /// exists before any of its behaviours wakes).
  void BeginBuild() { ++_buildDepth; }
  void EndBuild();
  bool building() const { return _buildDepth > 0; }

  // Frame phases, called by Engine::Frame.
  void CompletePendingOperations();
  void RunPhysicsStepHooks();
  void RunFrameHooks();
  void EndOfFrame();
  void RunQuitHooks();
  /// Destroys every object of every scene now (engine shutdown).
  void DestroyEverything();

  size_t objectCount() const { return _objects.size(); }

 private:
  friend class SceneObject;
  friend class Behaviour;
  /// Behaviours in registration order that may take one kind of hook. A walk over it stays in
  /// registration order while hooks add or remove entries (see Walk).
  struct HookList {
    std::vector<Behaviour*> items;  // ascending _order
    uint64_t changes = 0;
    void Set(Behaviour* behaviour, bool& listed, bool wanted);
  };
  struct Registered {
    int buildIndex;
    std::string name;
    SceneBuilder builder;
  };
  struct PendingLoad {
    int buildIndex;
    bool unload;
    std::shared_ptr<AsyncOperation> op;
  };

  void RegisterBehaviour(Behaviour* behaviour);
  void UnregisterBehaviour(Behaviour* behaviour);
  /// Puts the behaviour in or out of the hook lists after a change of its state.
  void Relist(Behaviour& behaviour, bool active);
  /// Calls `hook` on each entry of `list` registered before the walk began, in registration
  /// order, including entries added during the walk ahead of where it is.
  template <typename F>
  void Walk(HookList& list, F&& hook);
  void QueueDestroy(SceneObject* object);
  void DestroyNow(SceneObject* object);
  /// The built scene, or nullptr with the reason in `failure` (when given).
  Scene* BuildScene(int buildIndex, std::string* failure = nullptr);
  void Complete(AsyncOperation& op);

  Engine& _engine;
  std::vector<Weak<Camera>> _cameras;
  std::vector<Registered> _registered;
  std::vector<std::unique_ptr<Scene>> _scenes;
  std::unique_ptr<Scene> _persistent;
  Scene* _active = nullptr;
  std::vector<std::unique_ptr<SceneObject>> _objects;
  std::vector<Behaviour*> _behaviours;
  bool _behaviourGone = false;  // _behaviours holds null entries to drop at the frame's end
  uint64_t _nextOrder = 1;
  // Live (created, enabled, active) behaviours: not yet started; whose class has OnFrame;
  // whose class has OnPhysicsStep. Each walk still asks every entry, so an entry too many is
  // harmless; a live behaviour missing from its list would lose hooks.
  HookList _toStart, _onFrame, _onPhysicsStep;
  std::vector<Behaviour*> _pendingCreate;
  std::vector<SceneObject*> _destroyQueue;
  std::vector<PendingLoad> _pending;
  std::vector<std::shared_ptr<AsyncOperation>> _toComplete;
  int _buildDepth = 0;
};

/// Opens a build scope for its lifetime (see SceneManager::BeginBuild).
class BuildScope {
 public:
  explicit BuildScope(SceneManager& scenes) : _scenes(scenes) { _scenes.BeginBuild(); }
  ~BuildScope() { _scenes.EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  SceneManager& _scenes;
};

}  // namespace engine
