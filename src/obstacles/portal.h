#pragma once
// A portal of a level scene. An entry portal (IN) catches a ball that enters its trigger area:
// the ball stops and floats, is drawn into the portal's centre over 0.1 s of game time, then
// is placed on an exit portal and released from rest with gravity scale 1. Exit portals (OUT)
// are the direct children of the scene object "PortalOutParent"; they only show where balls
// come out and should carry no collider. Both portals flash when a ball goes through.
//
// Three rules of our own: an entry portal that found no exit portal releases the ball where it
// is (gravity scale 1, a warning in the log) instead of sending it nowhere; a ball that
// enters a portal while it is still being drawn into another one has that draw-in stopped
// first, so it cannot be teleported twice; and a draw-in that ends after its portal has gone
// (the level was left and its scene unloaded) still gives the ball its gravity back.

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"

namespace engine {
class PhysicsBody;
class SceneObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

enum class PortalType : int32_t { IN = 0, OUT = 1 };

class Portal : public engine::Behaviour {
 public:
  /// Pairing number: a one-to-one entry portal sends balls to the exit portal of equal index.
  int32_t index = 0;
  PortalType type = PortalType::IN;
  /// The exit portals (their objects, whose transforms place the ball) this entry portal can
  /// send balls to, in child order of "PortalOutParent"; rebuilt on the first frame.
  std::vector<engine::Weak<engine::SceneObject>> outPortals;
  /// true: only the first paired exit portal; false: any exit portal, drawn per ball.
  bool isOneToOne = false;

  /// Own transform and sprite, taken on creation.
  engine::Transform* portalTransfrom = nullptr;
  engine::SpriteRenderer* spritePortal = nullptr;
  /// Index of the physics layer "ball", looked up on the first frame.
  int32_t ballLayer = -1;
  /// Resting opacity of the sprite.
  const float fadeDefault = 0.5f;
  /// Seconds of game time of each half of a flash.
  const float fadeTime = 0.2f;

  /// Flashes the sprite to full opacity and back to fadeDefault. A flash started during
  /// another does not cancel it.
  void FadePortalOut();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnTriggerEntry(engine::Collider& other) override;

 private:
  void CollectOutPortals();
  /// Ends a ball's transfer: on an exit portal, or where it is when there is none.
  void Release(engine::SceneObject& ball, engine::PhysicsBody& body);
  /// The exit portal for the next ball, or nullptr when the out-list holds none alive.
  engine::SceneObject* ChooseExit(bool& playExitSound);
};
