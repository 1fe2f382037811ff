#pragma once
// A set of side walls: two wall pieces that stand exactly on the left and right screen edges,
// placed on the set's first frame. Their shapes and colliders come from the template.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class Transform;
}
class GameManager;

class Wall : public engine::Behaviour {
 public:
  /// The two wall pieces (set by the template).
  engine::Transform* leftWallTransform = nullptr;
  engine::Transform* rightWallTrasform = nullptr;
  GameManager* gameManager = nullptr;
  engine::Rect screenRectBounds;

  /// Moves the left piece to (xMin, 0, 0) and the right one to (xMax, 0, 0) in the world.
  void OnFirstFrame() override;
};
