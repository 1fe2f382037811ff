#pragma once
// Tints the particle burst on its object with a pale tint of the current band's colour each
// time the object is activated, before the burst is thrown: a hit's pop is light on every
// band's background and still belongs to the band. It also gives the burst its picture on the
// first activation, so the picture is made when a level first shows a hit, not at start-up.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

class EffectTint : public engine::Behaviour {
 public:
  /// The procedural picture of the burst's dots (set by the template); empty keeps the burst's.
  std::string picture;
  /// How far the band's colour is taken towards white.
  static constexpr float kTowardsWhite = 0.78f;
  /// The tint for a band colour: towards white, its alpha kept.
  static engine::Color PaleTint(engine::Color band);
  void OnActivated() override;
};
