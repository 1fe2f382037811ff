#pragma once
// Spins its object steadily, or swings it to and fro, about the screen normal. The authored
// rotation is replaced from the first frame on. Runs on game time.

#include "engine/core/behaviour.h"

namespace engine {
class Transform;
}

class Rotate : public engine::Behaviour {
 public:
  /// Phase speed per second of game time.
  float speed = 0;
  /// Degrees per unit of phase: a spin turns speed * range degrees a second; a swing reaches
  /// range degrees either way.
  float range = 0;
  /// false: a continuous spin; true: a swing between -range and +range degrees.
  bool isYoyo = false;

  /// Own transform, taken on creation.
  engine::Transform* mTrans = nullptr;
  /// The running phase.
  float angle = 0;

  void OnCreate() override;
  void OnFrame() override;
};
