/*
 * Looks the camera up on each call, so no pointer is kept.
 */
#include "core/camerac_controller.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

engine::Camera* CameracController::camera() const { return object().Get<engine::Camera>(); }
