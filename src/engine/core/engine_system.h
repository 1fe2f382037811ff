#pragma once
// A subsystem plugged into the frame loop (physics, routines, animations, UI, rendering, audio).
// The engine makes its systems and hands each one itself; a system keeps that engine and never
// looks another one up.

namespace engine {

/// Priorities of the engine's systems: within each phase, lower runs first.
namespace SystemPriority {
constexpr int kHttp = 0;
constexpr int kPhysics = 50;
constexpr int kRoutines = 100;
constexpr int kTweens = 200;
constexpr int kUi = 300;
constexpr int kWorldRender = 400;
constexpr int kUiRender = 450;
constexpr int kAudio = 500;
}  // namespace SystemPriority

class Behaviour;
class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// One fixed physics step of dt game seconds, after every behaviour's OnPhysicsStep.
  virtual void FixedStep(float /*dt*/) {}
  /// After every behaviour's OnFrame (routines, then animations, by priority).
  virtual void LateFrame() {}
  /// Touch handling of the UI, after the frame's game logic.
  virtual void UiInput() {}
  /// Every frame after the UI input, whether or not the frame is drawn: what the picture derives
  /// that the game also reads (control tints, text layout).
  virtual void PrepareRender() {}
  /// Draws the frame (every frame, or only a frame someone looks at: see Engine::DrawFrame).
  virtual void Render() {}
  /// A behaviour's object became inactive, or the behaviour was disabled.
  virtual void OnBehaviourDeactivated(Behaviour& /*behaviour*/) {}
  /// A behaviour is about to be deleted.
  virtual void OnBehaviourDestroyed(Behaviour& /*behaviour*/) {}
  /// A scene finished unloading (its objects are gone).
  virtual void OnSceneUnloaded(Scene& /*scene*/) {}
  /// The application is quitting (after the behaviours' OnQuit).
  virtual void OnQuit() {}
};

}  // namespace engine
