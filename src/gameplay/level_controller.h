#pragma once
// The level controller of the main scene. For now it carries what the game manager needs at
// start-up and on every state switch: the play-field dimmer and the chance that a released ball
// is a coin ball. Releasing, counting and finishing levels build on these.

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

class LevelController : public engine::Behaviour {
 public:
  /// The play-field dimmer: a scene object over the play field, active in every state but
  /// InGame (set by the scene).
  engine::Weak<engine::SceneObject> fadeTransform;

  /// Chance, in percent, that a released ball is a coin ball (the ball look in use sets it).
  float coinProbability() const { return _coinProbability; }
  void SetCoinProbability(float probability) { _coinProbability = probability; }

 private:
  float _coinProbability = 0;
};
