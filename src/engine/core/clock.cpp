#include "engine/core/clock.h"

namespace engine {

int Clock::BeginFrame(float realDelta) {
  if (realDelta < 0) realDelta = 0;
  _unscaledDeltaTime = realDelta;
  _deltaTime = realDelta * _timeScale;
  _realTime += realDelta;
  _gameTime += _deltaTime;
  _accumulator += _deltaTime;
  int steps = 0;
  // A small epsilon keeps 1/60 s frames from drifting a step late through rounding.
  while (_accumulator + 1e-7 >= kFixedStep) {
    _accumulator -= kFixedStep;
    ++steps;
  }
  // A long stall (a debugger, a slow disk) must not make the game catch up for seconds.
  if (steps > 8) steps = 8;
  return steps;
}

}  // namespace engine
