/*
 * With a null camera the main camera is looked up on each call, so the rectangle follows whichever
 * camera is current.
 */
#include "core/screen_space.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"

namespace Common {

engine::Rect ScreenToWorldSpaceRect(const engine::Camera* camera) {
  if (!camera) camera = engine::Scenes().mainCamera();
  if (!camera) {
    engine::Log::Warning("No camera to measure the screen with");
    return {};
  }
  return camera->ScreenToWorldRect();
}

}  // namespace Common
