#pragma once
// Turns each frame's touches into three callback lists: a finger touched down, moved or lifted.
// Positions are screen pixels (origin bottom-left, z = 0). Other behaviours add and remove
// their handlers on the lists directly.

#include "engine/core/behaviour.h"
#include "engine/core/callback_list.h"
#include "engine/core/math.h"

class InputController : public engine::Behaviour {
 public:
  /// A finger moved.
  engine::CallbackList<engine::Vec3> OnClickUpdate;
  /// A finger touched down.
  engine::CallbackList<engine::Vec3> OnClickDown;
  /// A finger lifted.
  engine::CallbackList<> OnClickUp;
  /// Never raised.
  engine::CallbackList<> OnReset;

  /// Every touch of the frame, in the platform's order: began raises OnClickDown, moved
  /// OnClickUpdate, ended OnClickUp; stationary and cancelled touches raise nothing.
  void OnFrame() override;
};
