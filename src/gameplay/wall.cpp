/*
 * Takes the screen rectangle once from the game manager, then puts whichever wall pieces are set
 * on its left and right edges.
 */
#include "gameplay/wall.h"

#include "core/game_manager.h"
#include "engine/core/transform.h"

void Wall::OnFirstFrame() {
  gameManager = GameManager::instance();
  if (gameManager) screenRectBounds = gameManager->screenWorldSpaceBounds();
  if (leftWallTransform) leftWallTransform->SetPosition({screenRectBounds.xMin(), 0, 0});
  if (rightWallTrasform) rightWallTrasform->SetPosition({screenRectBounds.xMax(), 0, 0});
}
