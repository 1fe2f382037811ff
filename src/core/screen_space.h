#pragma once
// The visible screen measured in world units, which the bucket's limits and the walls are
// placed by.

#include "engine/core/math.h"

namespace engine {
class Camera;
}

namespace Common {

/// The visible screen in world units for the camera (the main camera when null): from the
/// world point of the screen's lower-left pixel corner to that of its upper-right corner.
/// An empty rectangle when there is no camera.
engine::Rect ScreenToWorldSpaceRect(const engine::Camera* camera = nullptr);

}  // namespace Common
