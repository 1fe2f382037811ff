#pragma once
// A ball in play: a normal ball of the level's supply or a coin ball on top of it, copied from
// the "Ball" or "Coin" pool. It falls under the physics, wraps sideways until it is caught,
// and finds its own outcome: the bucket's cup or a ball resting in it (caught), an obstacle (a hit
// effect and a sound, once per obstacle), or the bottom edge (missed, returned to its pool). It
// reports outcomes to the level controller, which raises the level's events.
//
// Main thread only; contacts arrive after the physics step, the edge checks every frame.

#include <functional>
#include <vector>

#include "core/game_types.h"
#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"

namespace engine {
class PhysicsBody;
class RectTransform;
class SceneObject;
class SpriteRenderer;
class Transform;
}  // namespace engine
class GameManager;
class LevelController;
struct ItemLook;

enum class BallType : int32_t {
  NORMAL = 0,
  COIN = 1,
};

class Ball : public engine::Behaviour {
 public:
  /// World width of a ball's picture at scale 1; the band's scale sizes it from there.
  static constexpr float kBaseDiameter = 0.32f;
  /// Set by the template: "Ball" pool copies are NORMAL, "Coin" pool copies COIN.
  BallType type = BallType::NORMAL;
  /// Touched the bucket's cup since the last reset.
  bool wasCapHit = false;
  engine::Weak<GameManager> gameManager;
  engine::Weak<LevelController> levelController;
  /// World size of the sprite's box, measured on the first release.
  engine::Vec3 ballSize;
  engine::Rect screenRectBounds;
  int capLayer = -1;
  int obstacleLayer = -1;
  /// This ball's catch has been counted (normal balls only).
  bool isCollected = false;
  /// Obstacles touched since the last reset; each gives its effect and sound once.
  std::vector<engine::Weak<engine::SceneObject>> hitList;

  /// Prepares a copy for a new release: ResetVelocity, and any routine still running on the
  /// copy (a coin's collection of an earlier release) stopped.
  void Init();
  /// The ball look in use and the size of the level's band: EASY 0.9, NORMAL 0.8, HARD 0.7.
  void SetBallProperty(const ItemLook& icon, LevelType type);
  /// Stops the ball and clears its per-release state (not its place in the collected list):
  /// every animation still running on it is stopped (a portal's draw-in left half-way by a
  /// level that was unloaded), and its body is back at the template's physics (gravity scale
  /// and damping as the copy was made, angular drag 0.01, at rest).
  void ResetVelocity();
  /// Starts the coin ball's collection routine.
  void DeactivateBall();
  /// A caught coin on its flight to the HUD's coin counter (the HUD draws it over itself).
  bool flyingToCounter() const { return _flyingToCounter; }

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnContact(const engine::Contact& contact) override;

 private:
  void WrapSideways();
  void CheckBottomExit();
  void OnCupContact();
  void OnObstacleContact(engine::SceneObject& obstacle);
  /// A ball that lands on balls already resting in the bucket never reaches the cup itself;
  /// touching a caught ball counts as reaching the cup, so a full bucket still counts.
  bool TouchesCaughtBall(const engine::SceneObject& other) const;
  bool InHitList(const engine::SceneObject& obstacle) const;
  engine::Routine CoinCollection();
  void OnCoinArrived();
  static void PlaySound(const char* path);

  engine::PhysicsBody* _body = nullptr;
  engine::Weak<engine::SpriteRenderer> _sprite;  // on the ball or a child
  engine::Transform* _transform = nullptr;
  bool _flyingToCounter = false;
  // The template's physics, read from the fresh copy.
  float _templateGravityScale = 1;
  float _templateDrag = 0;
};
