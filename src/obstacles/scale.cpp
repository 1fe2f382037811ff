/*
 * Derives a uniform scale from a running phase each frame.
 */
#include "obstacles/scale.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"

void Scale::OnCreate() {
  mTrans = &transform();
  mTrans->SetLocalScale(engine::Vec3::One() * startScale);
}

void Scale::OnFrame() {
  scaleTime += engine::Time().deltaTime() * speed;
  // Sines of 1 and -1 both give the peak, 1.5 for startScale 1 and range 0.5.
  mTrans->SetLocalScale(engine::Vec3::One() * (startScale + std::abs(std::sin(scaleTime)) * range));
}
