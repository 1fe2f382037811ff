#pragma once
// The engine: clock, wall clock, input, scenes, templates, the main-thread queue, the screen,
// the link opener and the plugged-in systems, and the frame loop that drives them all. One
// engine exists at a time.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/engine_system.h"
#include "engine/core/input.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/wall_clock.h"
#include "engine/platform/link_opener.h"

namespace engine {

/// The screen in pixels. Unknown (0 x 0) until the host sets it from its surface or the game
/// gives its own size at set-up; systems that need a size treat 0 as none.
struct ScreenInfo {
  int width = 0;
  int height = 0;
  /// Pixels per inch the game is told; 0 when the platform does not report it.
  float dpi = 0;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine in existence; precondition: one exists.
  static Engine& Get();
  static bool Exists();

  Clock& clock() { return _clock; }
  /// The local date and time (set by tests; the device's clock otherwise).
  WallClock& wallClock() { return _wallClock; }
  /// Opens external links; the window's host installs the platform's opener.
  LinkOpener& links() { return _links; }
  Input& input() { return _input; }
  SceneManager& scenes() { return *_scenes; }
  Templates& templates() { return _templates; }
  MainThreadQueue& mainThread() { return _mainThread; }
  ScreenInfo& screen() { return _screen; }
  /// True when no window and no audio device exist (tests and the automation driver).
  bool headless() const { return _headless; }
  void SetHeadless(bool headless) { _headless = headless; }

  /// Adds a system; systems run in ascending priority within each phase.
  template <typename T>
  T& AddSystem(std::unique_ptr<T> system, int priority) {
    T& ref = *system;
    AddSystemImpl(std::move(system), priority);
    return ref;
  }
  /// The system of class T, added (default-constructed) at the given priority on first use.
  template <typename T>
  T& EnsureSystem(int priority) {
    if (T* existing = GetSystem<T>()) return *existing;
    return AddSystem(std::make_unique<T>(), priority);
  }
  template <typename T>
  T* GetSystem() const {
    for (auto& s : _systems)
      if (auto* t = dynamic_cast<T*>(s.system.get())) return t;
    return nullptr;
  }
  /// Visits the systems in priority order. A system added meanwhile (a hook's first use of it)
  /// is not visited this time, and the walk stays valid.
  template <typename F>
  void ForEachSystem(F&& f) {
    std::vector<EngineSystem*> snapshot;
    snapshot.reserve(_systems.size());
    for (auto& s : _systems) snapshot.push_back(s.system.get());
    for (EngineSystem* s : snapshot) f(*s);
  }

  /// Advances one frame of the given real length (see the frame order in the architecture).
  void Frame(float realDelta);
  /// Asks the host to end the run after this frame.
  void RequestQuit() { _quitRequested = true; }
  bool quitRequested() const { return _quitRequested; }
  /// Runs every OnQuit hook once (the host calls it before shutting down).
  void Quit();

 private:
  struct Slot {
    std::unique_ptr<EngineSystem> system;
    int priority;
  };
  void AddSystemImpl(std::unique_ptr<EngineSystem> system, int priority);

  Clock _clock;
  WallClock _wallClock;
  LinkOpener _links;
  Input _input;
  Templates _templates;
  MainThreadQueue _mainThread;
  ScreenInfo _screen;
  std::vector<Slot> _systems;
  std::unique_ptr<SceneManager> _scenes;
  bool _headless = false;
  bool _quitRequested = false;
  bool _quitDone = false;
};

/// Shorthands for behaviours.
inline Clock& Time() { return Engine::Get().clock(); }
inline SceneManager& Scenes() { return Engine::Get().scenes(); }

}  // namespace engine
