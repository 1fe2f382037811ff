#pragma once
// A horizontal strip of a level scene that pushes every ball crossing it to the right or to
// the left. The ball loses its velocity and gets one physics step of a sideways force, so it
// leaves at forceStrength * step / mass, and gravity goes on acting. The strip's chevrons
// scroll in the push direction. An arrow can switch direction on a timer (game time) or at
// every ball, and can draw a new scroll speed at each switch.

#include <cstdint>

#include "engine/core/behaviour.h"

namespace engine {
struct Material;
class Transform;
}  // namespace engine

enum class ArrowDirection : int32_t { RIGHT = 0, LEFT = 1 };

class Arrow : public engine::Behaviour {
 public:
  /// Width that stands for the whole screen.
  static constexpr float FULL_WIDTH = 12;
  /// Width used for FULL_WIDTH when no game manager knows the screen.
  static constexpr float FALLBACK_FULL_WIDTH = 15;

  /// Current push direction.
  ArrowDirection direction = ArrowDirection::RIGHT;
  /// Scroll speed in texture repeats (world units of width) per second; its value on the first
  /// frame is also the push strength in newtons.
  float speed = 0;
  /// Width of the strip in world units; exactly FULL_WIDTH spans the screen.
  float scale = 1;
  /// Seconds of game time between timed switches.
  float switchDelay = 0;
  /// Switch direction on the timer.
  bool isSwitchinDirection = false;
  /// Draw a new speed (1 to 6) at each switch.
  bool randomizeSpeed = false;
  /// Switch at every ball instead of on the timer.
  bool baseOnCollision = false;

  /// Own transform and the strip's own material (never shared with another arrow), taken on
  /// creation.
  engine::Transform* arrowTrans = nullptr;
  engine::Material* arrowMaterial = nullptr;
  /// true while direction is RIGHT.
  bool isRight = true;
  /// Push strength in newtons, fixed on the first frame.
  float forceStrength = 0;
  /// Game time of the last timed switch, in seconds.
  double timer = 0;
  /// Index of the physics layer "ball".
  int32_t ballLayer = -1;

  /// Sets speed to a whole number from 1 to 6, drawn uniformly.
  void RandomizeSpeed();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTriggerEntry(engine::Collider& other) override;

 private:
  void ToggleDirection();
  void FaceDirection();
};
