#pragma once
// Slides its object left and right along a sine wave. Only the x of the world position is
// driven; y and z stay as something else leaves them. Runs on game time, so it stands still
// while the game is paused.

#include "engine/core/behaviour.h"

namespace engine {
class Transform;
}

class Move : public engine::Behaviour {
 public:
  /// Phase speed in radians per second of game time.
  float speed = 0;
  /// Amplitude in world units.
  float range = 0;
  /// sin(side) * range is both the starting phase (radians) and, with usePosition, how far
  /// right of the authored x the centre of the motion lies (world units).
  float side = 0;
  /// true: swing about the authored position; false: about x = 0.
  bool usePosition = false;

  /// Own transform, taken on creation.
  engine::Transform* mTrans = nullptr;
  /// The running phase.
  float positionX = 0;
  /// Centre x of the motion in world units (0 unless usePosition).
  float xOffset = 0;

  void OnCreate() override;
  void OnFrame() override;
};
