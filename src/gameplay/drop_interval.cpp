/*
 * Swaps in this level's release interval on creation and puts the remembered one back on
 * destruction, provided the same controller still exists.
 */
#include "gameplay/drop_interval.h"

#include "core/game_manager.h"
#include "gameplay/level_controller.h"

void DropInterval::OnCreate() {
  if (ballDropTime <= 0) return;
  GameManager* game = GameManager::instance();
  LevelController* controller = game ? game->levelController.get() : nullptr;
  if (!controller) return;
  _controller.Reset(controller);
  // Must be read before the overwrite below, since OnDestroy writes it back.
  _before = controller->ballDropTime;
  controller->ballDropTime = ballDropTime;
}

void DropInterval::OnDestroy() {
  if (LevelController* controller = _controller.get()) controller->ballDropTime = _before;
  _controller.Reset(nullptr);
}
