#pragma once
// The bucket at the bottom of the play field. In NORMAL mode it glides towards the moving
// finger; in REVERSE mode it patrols from one screen edge to the other. It holds its cup (the
// collider on layer "cap" whose touch counts a ball as caught) at a fixed height under it.
// Movement runs in the physics step through the body's move-to-position, so the bucket pushes
// what it meets instead of jumping through it.
//
// The balls it has caught ride with it: every physics step, their motion relative to the bucket
// is damped (sideways and upwards), so no swipe a finger can make throws a catch back out.

#include "core/game_types.h"
#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class BoxCollider;
class PhysicsBody;
class SpriteRenderer;
class Transform;
}  // namespace engine
class GameManager;
class InputController;
class LevelManager;

class Bucket : public engine::Behaviour {
 public:
  /// The cup's transform; when unset, Init() takes the object named "BucketCup".
  engine::Weak<engine::Transform> bucketCap;
  /// Smoothing rate of every movement, per second of physics time.
  float bucketSpeed = 5;
  /// Patrol speed in REVERSE mode, world units per second before smoothing.
  float moveSpeed = 50;
  /// World height at which the cup is held.
  float bucketCupYPosition = -6.488f;
  /// Width given to the cup's box collider, world units.
  float bucketCupSize = 1.7f;
  /// Where the bucket starts; its x is also the cup's horizontal offset from the bucket.
  engine::Vec2 startBucketPosition;

  engine::Weak<InputController> inputController;
  engine::Weak<LevelManager> levelManager;
  engine::Weak<GameManager> gameManager;
  Mode currentMode = Mode::NORMAL;
  /// The last finger position reported by OnClickUpdate, screen pixels.
  engine::Vec3 updatePosition;
  /// World size of the sprite's box, measured on the first frame.
  engine::Vec3 bucketSize;
  /// World position when the bucket was created (its NORMAL-mode height).
  engine::Vec3 position;
  engine::Rect screenRectBounds;
  bool startMove = false;
  bool moveRight = true;

  /// Sizes the cup's collider to bucketCupSize wide (called right after the bucket is made).
  void Init();
  /// NORMAL-mode handlers on the input controller's lists.
  void OnClickUpdate(engine::Vec3 position);
  void OnClickUp();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

  /// Share of a caught ball's sideways and upward motion relative to the bucket that is kept
  /// from one physics step to the next.
  static constexpr float kSidewaysKept = 0.2f;
  static constexpr float kUpwardKept = 0.5f;

 private:
  /// A caught ball at `ballAt` is in or on top of the bucket standing at `bucketAt`.
  bool Holds(engine::Vec2 bucketAt, engine::Vec3 ballAt) const;
  void HoldCatch(engine::Vec2 bucketAt, engine::Vec2 stepVelocity);
  engine::Vec2 NormalTarget(engine::Vec2 p) const;
  engine::Vec2 PatrolTarget(engine::Vec2 p);

  engine::PhysicsBody* _body = nullptr;
  // On the bucket or one of its children; the cup is an object of its own.
  engine::Weak<engine::SpriteRenderer> _sprite;
  engine::Weak<engine::BoxCollider> _cupCollider;
  engine::Weak<InputController> _input;
};
