#pragma once
// Tints the particle burst on its object with a pale tint of the current band's colour each
// time the object is activated, before the burst is thrown: a hit's pop is light on every
// band's background and still belongs to the band.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

class EffectTint : public engine::Behaviour {
 public:
  /// How far the band's colour is taken towards white.
  static constexpr float kTowardsWhite = 0.78f;
  /// The tint for a band colour: towards white, its alpha kept.
  static engine::Color PaleTint(engine::Color band);
  void OnActivated() override;
};
