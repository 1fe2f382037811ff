/*
 * Polls the engine's touch list every frame and raises one list per touch, so two fingers landing
 * in the same frame raise OnClickDown twice.
 */
#include "gameplay/input_controller.h"

#include "engine/core/engine.h"
#include "engine/core/input.h"

void InputController::OnFrame() {
  for (const engine::Touch& touch : engine::Engine::Get().input().touches()) {
    const engine::Vec3 position{touch.position.x, touch.position.y, 0};
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        OnClickDown.Raise(position);
        break;
      case engine::TouchPhase::Moved:
        OnClickUpdate.Raise(position);
        break;
      case engine::TouchPhase::Ended:
        // Carries no position, so a handler cannot tell which finger lifted.
        OnClickUp.Raise();
        break;
      case engine::TouchPhase::Stationary:
      case engine::TouchPhase::Cancelled:
        break;
    }
  }
}
