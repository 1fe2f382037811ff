#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {
Engine* gEngine = nullptr;
}

Engine::Engine() {
  assert(!gEngine && "one engine at a time");
  gEngine = this;
  _scenes = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
  _scenes->DestroyEverything();
  _systems.clear();
  _scenes.reset();
  gEngine = nullptr;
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

  // 4. UI input, then drawing.
  ForEachSystem([](EngineSystem& s) { s.UiInput(); });
  ForEachSystem([](EngineSystem& s) { s.Render(); });

  // 5. Removals requested during the frame.
  _scenes->EndOfFrame();
  _clock.EndFrame();
}

void Engine::Quit() {
  if (_quitDone) return;
  _quitDone = true;
  _scenes->RunQuitHooks();
  ForEachSystem([](EngineSystem& s) { s.OnQuit(); });
}

}  // namespace engine
