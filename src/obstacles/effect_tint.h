#pragma once
// Tints the particle burst on its object with the level's particle material (the band's
// colour, darkened) each time the object is activated, before the burst is thrown.

#include "engine/core/behaviour.h"

class EffectTint : public engine::Behaviour {
 public:
  void OnActivated() override;
};
