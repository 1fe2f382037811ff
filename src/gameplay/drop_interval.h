#pragma once
// A level's own release interval for NORMAL mode: while its level scene is loaded, the level
// controller releases a ball every `ballDropTime` seconds of game time instead of the main
// scene's interval, which comes back when the scene goes. Later bands drop faster.

#include "engine/core/behaviour.h"
#include "engine/core/component.h"

class LevelController;

class DropInterval : public engine::Behaviour {
 public:
  /// Seconds of game time between releases; 0 or less keeps the main scene's interval.
  float ballDropTime = 0;

  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Weak<LevelController> _controller;
  float _before = 0;
};
