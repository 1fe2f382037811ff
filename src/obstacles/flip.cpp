/*
 * Compares game time with the last flip each frame and turns the tilt over when the delay has
 * passed.
 */
#include "obstacles/flip.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"

void Flip::OnCreate() {
  isFlipRight = false;
  mTrans = &transform();
  mTrans->SetRotation(flipAngle);
}

void Flip::OnFirstFrame() { timer = engine::Time().gameTime(); }

void Flip::OnFrame() {
  double now = engine::Time().gameTime();
  if (now > timer + delay) {
    FlipObject();
    timer = now;
  }
}

void Flip::FlipObject() {
  _turn.Kill(true);
  // With flipAngle 45 an animated flip covers 90 degrees through 0, as Shortest avoids the 270 the
  // other way.
  float z = isFlipRight ? flipAngle : -flipAngle;
  if (instant)
    mTrans->SetRotation(z);
  else
    _turn = engine::RotateTo(*mTrans, z, delay, engine::RotateMode::Shortest).handle();
  isFlipRight = !isFlipRight;
}
