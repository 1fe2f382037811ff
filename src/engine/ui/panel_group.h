#pragma once
// The group setting of a panel: an opacity that multiplies through everything below it, an
// interactable flag (controls below react to input only when every group above them says so)
// and a touch-blocking flag (elements below can be hit by touches only when every group above
// them blocks). A disabled PanelGroup has no effect.

#include <string>

#include "engine/core/behaviour.h"

namespace engine {

class PanelGroup : public Behaviour {
 public:
  /// Opacity from 0 to 1 (values outside are clamped where used).
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  std::string className() const override { return "PanelGroup"; }
};

}  // namespace engine
