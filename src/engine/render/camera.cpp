/*
 * Converts between screen pixels and world units, and keeps the list from which the main camera is
 * picked. Attaching appends a camera to that list, and mainCamera takes the first usable one. The
 * conversions read position, size and screen afresh on each call, so a move or resize needs no
 * update.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"

namespace engine {

void SceneManager::AddCamera(Camera& camera) {
  // Dead entries go first; erasing keeps the others in order, which mainCamera relies on.
  std::erase_if(_cameras, [](const Weak<Camera>& c) { return !c; });
  _cameras.emplace_back(&camera);
}

Camera* SceneManager::mainCamera() const {
  for (const Weak<Camera>& weak : _cameras)
    if (Camera* camera = weak.get(); camera && camera->enabled() && camera->activeInHierarchy())
      return camera;
  return nullptr;
}

void Camera::OnAttach() { engine().scenes().AddCamera(*this); }

void Camera::SetOrthographicSize(float halfHeight) {
  // The negated test also refuses NaN.
  if (!(halfHeight > 0)) {
    Log::Warning("Camera size must be positive, got {}; kept {}", halfHeight, _orthographicSize);
    return;
  }
  _orthographicSize = halfHeight;
}

int Camera::pixelWidth() const { return engine().screen().width; }

int Camera::pixelHeight() const { return engine().screen().height; }

float Camera::aspect() const {
  int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec3 eye = transform().position();
  float halfH = _orthographicSize, halfW = _orthographicSize * aspect();
  // At least one pixel, so a missing screen does not divide by zero.
  float w = static_cast<float>(std::max(1, pixelWidth()));
  float h = static_cast<float>(std::max(1, pixelHeight()));
  // With size 5 on an 800x400 screen halfW is 10, so pixel x 600 maps to 0.5, 5 units right of the
  // eye.
  return {eye.x + (screen.x / w * 2 - 1) * halfW, eye.y + (screen.y / h * 2 - 1) * halfH,
          eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 eye = transform().position();
  float halfH = _orthographicSize, halfW = _orthographicSize * aspect();
  float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  return {((world.x - eye.x) / halfW + 1) / 2 * w, ((world.y - eye.y) / halfH + 1) / 2 * h,
          world.z - eye.z};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
  // The caller's z is dropped so the ray starts at the camera's own depth.
  return Ray{ScreenToWorldPoint({screen.x, screen.y, 0}), {0, 0, 1}};
}

Rect Camera::ScreenToWorldRect() const {
  Vec3 a = ScreenToWorldPoint({0, 0, 0});
  Vec3 b =
      ScreenToWorldPoint({static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight()), 0});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

}  // namespace engine
