#pragma once
// Makes its object pulse in size: the uniform scale runs between startScale and
// startScale + range, one pulse every pi / speed seconds of game time. The authored scale is
// replaced on creation.

#include "engine/core/behaviour.h"

namespace engine {
class Transform;
}

class Scale : public engine::Behaviour {
 public:
  /// Smallest uniform scale.
  float startScale = 1;
  /// Extra scale at the peak of a pulse.
  float range = 0;
  /// Phase speed in radians per second of game time.
  float speed = 0;

  /// Own transform, taken on creation.
  engine::Transform* mTrans = nullptr;
  /// The running phase.
  float scaleTime = 0;

  void OnCreate() override;
  void OnFrame() override;
};
