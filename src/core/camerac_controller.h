#pragma once
// The camera rig of the main scene. No game code changes its states, so the camera keeps the
// placement the scene gives it; the rig only hands the camera to whoever asks.

#include "engine/core/behaviour.h"

namespace engine {
class Camera;
}

class CameracController : public engine::Behaviour {
 public:
  /// The camera on this rig's object, or nullptr.
  engine::Camera* camera() const;
};
