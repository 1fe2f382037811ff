/*
 * Advances a phase each frame and sets the rotation outright from it, overwriting turns made
 * elsewhere.
 */
#include "obstacles/rotate.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"

void Rotate::OnCreate() { mTrans = &transform(); }

void Rotate::OnFrame() {
  angle += engine::Time().deltaTime() * speed;
  float a = isYoyo ? std::sin(angle) : angle;
  mTrans->SetRotation(a * range);
}
