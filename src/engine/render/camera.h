#pragma once
// The orthographic camera that looks down +z onto the play field. Its transform gives its
// position (rotation is ignored: the field is never tilted); its pixel size is the engine's
// screen. Screen points here are pixels with the origin at the bottom-left corner, as touches
// report them.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/ray.h"

namespace engine {

class Camera : public Component {
 public:
  Camera() = default;
  ~Camera() override;

  /// The first enabled camera on an active object, in creation order, or nullptr.
  static Camera* main();

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }

  /// Half the height of the view in world units; precondition: > 0.
  float orthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float halfHeight);

  /// The colour the frame is cleared with before the world is drawn.
  Color backgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(Color color) { _backgroundColor = color; }

  /// The screen size in pixels: the engine's screen, 0 when it has none (or no engine exists).
  int pixelWidth() const;
  int pixelHeight() const;
  /// Width over height of the screen.
  float aspect() const;

  /// Pixel point (bottom-left origin; z = distance in front of the camera) to world point.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// World point to pixel point (bottom-left origin; z = distance in front of the camera).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// The ray through a pixel point (bottom-left origin): it starts on the camera's plane and
  /// runs along +z.
  Ray ScreenPointToRay(Vec3 screen) const;
  /// The visible world as (xMin, yMin, width, height): the world points of the screen's
  /// bottom-left corner (0, 0) and top-right corner (width, height).
  Rect ScreenToWorldRect() const;

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  void Unregister();
  float _orthographicSize = 5;
  Color _backgroundColor{0.09f, 0.11f, 0.20f, 1};
  bool _enabled = true;
};

}  // namespace engine
