/*
 * Fixes the centre of the swing on creation, then derives x each frame from a running phase.
 */
#include "obstacles/move.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"

void Move::OnCreate() {
  mTrans = &transform();
  engine::Vec3 p = mTrans->position();
  positionX = std::sin(side) * range;
  if (usePosition) xOffset = p.x + positionX;
  mTrans->SetPosition({xOffset + positionX, p.y, p.z});
}

void Move::OnFrame() {
  // Accumulating the phase lets speed change without a jump in position.
  positionX += engine::Time().deltaTime() * speed;
  engine::Vec3 p = mTrans->position();
  mTrans->SetPosition({xOffset + std::sin(positionX) * range, p.y, p.z});
}
