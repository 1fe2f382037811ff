#pragma once
// The engine: clock, wall clock, input, scenes, templates, the main-thread queue, the screen,
// the link opener, the assets, the configuration, the data folder, the automation hooks, the
// random generator and the systems of the frame (physics, routines, animations, UI, audio, HTTP
// and, once a surface is given, rendering), and the frame loop that drives them all.
//
// The engine owns all of these and makes them in its constructor (drawing in InstallGraphics):
// nothing is made on first use and nothing outlives the engine. A system or component keeps
// the engine it belongs to (a component through its object); only behaviours and the game's
// own helpers reach the engine through Engine::Get(). One engine exists at a time.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/clock.h"
#include "engine/core/engine_system.h"
#include "engine/core/input.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/wall_clock.h"
#include "engine/platform/link_opener.h"

namespace engine {

class Assets;
class AudioSystem;
class Automation;
class Config;
class DataFolder;
class Graphics;
class Http;
class PhysicsWorld;
class ProceduralTextures;
class RenderSystem;
class RoutineScheduler;
class Tweens;
class UiSystem;

/// The screen in pixels. Unknown (0 x 0) until the host sets it from its surface or the game
/// gives its own size at set-up; systems that need a size treat 0 as none.
struct ScreenInfo {
  int width = 0;
  int height = 0;
  /// Pixels per inch the game is told; 0 when the platform does not report it.
  float dpi = 0;
};

/// What an engine is made with.
struct EngineOptions {
  /// No window and no audio device: sound goes to the silent backend (tests, the automation
  /// driver). A window host passes false, and the audio device is opened.
  bool headless = true;
  ScreenInfo screen;
  /// Draw every frame (a window, tests that read the surface). Off, a frame is drawn only when
  /// something looks at it (a screenshot, the list of drawn renderers): DrawFrame then draws the
  /// frame as it stands, the same picture an every-frame run has at that moment.
  bool drawEveryFrame = true;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine in existence, for behaviours and the game's helpers (engine code keeps the
  /// engine it was made in instead). Precondition: one exists.
  static Engine& Get();
  static bool Exists();

  Clock& clock() { return _clock; }
  /// The local date and time (set by tests; the device's clock otherwise).
  WallClock& wallClock() { return _wallClock; }
  /// Opens external links; the window's host installs the platform's opener.
  LinkOpener& links() { return _links; }
  Input& input() { return _input; }
  /// Raised when the player turns away from the game: its window or page loses the focus or
  /// is hidden. Only a host that a player plays raises it; a driven run never does.
  CallbackList<>& focusLost() { return _focusLost; }
  SceneManager& scenes() const { return *_scenes; }
  Templates& templates() { return _templates; }
  MainThreadQueue& mainThread() { return _mainThread; }
  ScreenInfo& screen() { return _screen; }
  /// True when no window and no audio device exist (tests and the automation driver).
  bool headless() const { return _headless; }
  /// Resources by path under the assets root.
  Assets& assets() const { return *_assets; }
  /// The configuration values (empty until the game's set-up loads them).
  Config& config() const { return *_config; }
  /// The persistent data folder (the platform's, or the one the set-up names).
  DataFolder& dataFolder() const { return *_dataFolder; }
  /// What the automation driver can ask of the running game.
  Automation& automation() const { return *_automation; }
  /// The random generator of the run (Random::kDefaultSeed until the host seeds it).
  Random& random() { return _random; }
  /// The random generator of cosmetic effects (particle bursts), apart from random() so that
  /// an effect never changes what the game draws; it starts from the same seed in every run.
  Random& effectsRandom() { return _effectsRandom; }

  PhysicsWorld& physics() const { return *_physics; }
  RoutineScheduler& routines() const { return *_routines; }
  Tweens& tweens() const { return *_tweens; }
  UiSystem& ui() const { return *_ui; }
  AudioSystem& audio() const { return *_audio; }
  Http& http() const { return *_http; }
  /// The engine's pictures by name ("white", "circle", ...). Before InstallGraphics they have
  /// sizes but no textures, so game logic can make sprites in tests that draw nothing.
  ProceduralTextures& textures() const { return *_textures; }
  /// The surface the frame is drawn on, or nullptr before InstallGraphics (tests draw nothing).
  Graphics* graphics() const { return _graphics; }
  /// The world pass, or nullptr before InstallGraphics.
  RenderSystem* render() const { return _render; }
  /// Makes the frame draw on `graphics` (the world, then the UI), makes the pictures' textures
  /// on it and lets screenshots read it. Precondition: graphics outlives the engine. Calling it
  /// again moves drawing to the new surface (sprites made before keep their old textures).
  RenderSystem& InstallGraphics(Graphics& graphics);

  /// Adds a system of the caller's own (tests, tools); systems run in ascending priority within
  /// each phase, and go with the engine.
  template <typename T>
  T& AddSystem(std::unique_ptr<T> system, int priority) {
    T& ref = *system;
    AddSystemImpl(std::move(system), priority);
    return ref;
  }
  /// Visits the systems in priority order. A system added meanwhile is not visited this time,
  /// and the walk stays valid.
  template <typename F>
  void ForEachSystem(F&& f) {
    std::vector<EngineSystem*> snapshot;
    snapshot.reserve(_systems.size());
    for (auto& s : _systems) snapshot.push_back(s.system.get());
    for (EngineSystem* s : snapshot) f(*s);
  }

  /// Advances one frame of the given real length (see the frame order in the architecture).
  void Frame(float realDelta);
  /// True when every frame is drawn as it runs; otherwise frames wait for DrawFrame.
  bool drawsEveryFrame() const { return _drawEveryFrame; }
  /// Draws the last frame now unless it has been drawn already (screenshots and tools call it
  /// before they read the surface).
  void DrawFrame();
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
  template <typename T, typename... Args>
  T* Install(int priority, Args&&... args) {
    return &AddSystem(std::make_unique<T>(*this, std::forward<Args>(args)...), priority);
  }

  void Draw();

  bool _headless;
  bool _drawEveryFrame;
  // A frame ran since the surface was last drawn.
  bool _frameUndrawn = false;
  Clock _clock;
  WallClock _wallClock;
  LinkOpener _links;
  CallbackList<> _focusLost;
  Input _input;
  Templates _templates;
  MainThreadQueue _mainThread;
  ScreenInfo _screen;
  Random _random;
  Random _effectsRandom;
  std::unique_ptr<Assets> _assets;
  std::unique_ptr<Config> _config;
  std::unique_ptr<DataFolder> _dataFolder;
  std::unique_ptr<Automation> _automation;
  std::unique_ptr<ProceduralTextures> _textures;
  // ~Engine destroys every object first, then the systems (they see the services above).
  std::vector<Slot> _systems;
  Http* _http = nullptr;
  PhysicsWorld* _physics = nullptr;
  RoutineScheduler* _routines = nullptr;
  Tweens* _tweens = nullptr;
  UiSystem* _ui = nullptr;
  AudioSystem* _audio = nullptr;
  RenderSystem* _render = nullptr;
  Graphics* _graphics = nullptr;
  std::unique_ptr<SceneManager> _scenes;
  bool _quitRequested = false;
  bool _quitDone = false;
};

/// Shorthands for behaviours.
inline Clock& Time() { return Engine::Get().clock(); }
inline SceneManager& Scenes() { return Engine::Get().scenes(); }

}  // namespace engine
