#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>

#include "engine/audio/audio_system.h"
#include "engine/automation/automation.h"
#include "engine/io/assets.h"
#include "engine/io/config.h"
#include "engine/io/data_folder.h"
#include "engine/net/http.h"
#include "engine/physics/physics_world.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/render_system.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {
Engine* gEngine = nullptr;
}

Engine::Engine(EngineOptions options)
    : _headless(options.headless),
      _drawEveryFrame(options.drawEveryFrame),
      _screen(options.screen),
      _assets(std::make_unique<Assets>()),
      _config(std::make_unique<Config>()),
      _dataFolder(std::make_unique<DataFolder>()),
      _automation(std::make_unique<Automation>()),
      _textures(std::make_unique<ProceduralTextures>(nullptr)) {
  assert(!gEngine && "one engine at a time");
  gEngine = this;
  _scenes = std::make_unique<SceneManager>(*this);
  _http = Install<Http>(SystemPriority::kHttp);
  _physics = Install<PhysicsWorld>(SystemPriority::kPhysics);
  _routines = Install<RoutineScheduler>(SystemPriority::kRoutines);
  _tweens = Install<Tweens>(SystemPriority::kTweens);
  _ui = Install<UiSystem>(SystemPriority::kUiRender);
  _audio = Install<AudioSystem>(SystemPriority::kAudio);
}

Engine::~Engine() {
  _scenes->DestroyEverything();
  _systems.clear();
  _scenes.reset();
  gEngine = nullptr;
}

RenderSystem& Engine::InstallGraphics(Graphics& graphics) {
  _graphics = &graphics;
  // Pictures the game registered stay; only their textures move to the new surface.
  _textures->SetGraphics(&graphics);
  _textures->CreateAll();
  if (_render)
    _render->Attach(graphics);
  else
    _render = Install<RenderSystem>(SystemPriority::kWorldRender, graphics);
  return *_render;
}

Engine& Engine::Get() {
  assert(gEngine && "no engine exists");
  return *gEngine;
}

bool Engine::Exists() { return gEngine != nullptr; }

void Engine::AddSystemImpl(std::unique_ptr<EngineSystem> system, int priority) {
  auto at = std::upper_bound(_systems.begin(), _systems.end(), priority,
                             [](int p, const Slot& s) { return p < s.priority; });
  _systems.insert(at, Slot{std::move(system), priority});
}

void Engine::Frame(float realDelta) {
  // 1. This frame's touches, and answers that other threads handed to the main thread.
  _input.BeginFrame();
  _mainThread.RunPending();
  _scenes->CompletePendingOperations();

  // 2. Physics at the fixed step of game time.
  int steps = _clock.BeginFrame(realDelta);
  for (int i = 0; i < steps; ++i) {
    _scenes->RunPhysicsStepHooks();
    ForEachSystem([](EngineSystem& s) { s.FixedStep(Clock::kFixedStep); });
  }

  // 3. Game logic, then routines and animations.
  _scenes->RunFrameHooks();
  ForEachSystem([](EngineSystem& s) { s.LateFrame(); });

  // 4. UI input; what the picture derives that the game reads; then drawing, or a note that
  // the frame waits to be drawn.
  ForEachSystem([](EngineSystem& s) { s.UiInput(); });
  ForEachSystem([](EngineSystem& s) { s.PrepareRender(); });
  if (_drawEveryFrame)
    Draw();
  else
    _frameUndrawn = true;

  // 5. Removals requested during the frame.
  _scenes->EndOfFrame();
  _clock.EndFrame();
}

void Engine::Draw() {
  _frameUndrawn = false;
  ForEachSystem([](EngineSystem& s) { s.Render(); });
}

void Engine::DrawFrame() {
  if (_frameUndrawn) Draw();
}

void Engine::Quit() {
  if (_quitDone) return;
  _quitDone = true;
  _scenes->RunQuitHooks();
  ForEachSystem([](EngineSystem& s) { s.OnQuit(); });
}

}  // namespace engine
