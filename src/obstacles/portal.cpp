/*
 * Moves a ball from an entry portal to an exit portal in two stages: the trigger stops the ball
 * and starts a tween to the centre, then the tween's completion picks the exit, places the ball
 * and restores gravity. The tween is keyed by the ball's body, which is how one portal can stop a
 * transfer begun by another. The exit list is gathered on the first frame and read at each
 * release.
 */
#include "obstacles/portal.h"

#include "audio/audio_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace {

constexpr float kDrawInSeconds = 0.1f;

// A collider with no attached body falls back to a body on its own object; the result is null when
// there is neither.
engine::PhysicsBody* BodyOf(engine::Collider& collider) {
  if (engine::PhysicsBody* body = collider.attachedBody()) return body;
  return collider.object().Get<engine::PhysicsBody>();
}

}  // namespace

void Portal::OnCreate() {
  outPortals.clear();
  portalTransfrom = &transform();
  spritePortal = object().Get<engine::SpriteRenderer>();
}

void Portal::OnFirstFrame() {
  if (spritePortal) engine::FadeTo(*spritePortal, fadeDefault, 0.5f);
  ballLayer = engine::Engine::Get().physics().layers().LayerIndex("ball");
  outPortals.clear();
  if (type == PortalType::OUT) return;
  CollectOutPortals();
}

void Portal::CollectOutPortals() {
  engine::SceneObject* parent = engine::Scenes().FindObject("PortalOutParent");
  if (!parent) return;
  for (engine::SceneObject* child : parent->children()) {
    auto* exit = child->Get<Portal>();
    // One-to-one keeps only children whose Portal has an equal index. Otherwise each direct child
    // is taken, even one without a Portal, since Release() only needs its transform.
    if (isOneToOne && !(exit && exit->index == index)) continue;
    outPortals.emplace_back(child);
  }
}

void Portal::FadePortalOut() {
  if (!spritePortal) return;
  engine::SpriteRenderer* sprite = spritePortal;
  float rest = fadeDefault, half = fadeTime;
  // Rises to 1 over 0.2 s, then the completion starts the 0.2 s return to 0.5.
  engine::FadeTo(*sprite, 1, half).OnComplete([sprite, rest, half] {
    engine::FadeTo(*sprite, rest, half);
  });
}

void Portal::OnTriggerEntry(engine::Collider& other) {
  engine::SceneObject& ball = other.object();
  if (ball.layer() != ballLayer) return;
  engine::PhysicsBody* body = BodyOf(other);
  if (!body) return;
  // The draw-in is keyed by the ball's body, so this stops a transfer through another portal
  // and nothing else that animates the ball.
  engine::Engine::Get().tweens().KillAll(engine::TweenTarget(body));
  body->SetVelocity({0, 0});
  body->SetAngularVelocity(0);
  // With no gravity and no velocity, only the tween moves the ball during the draw-in; Release()
  // sets the scale back to 1.
  body->SetGravityScale(0);
  FadePortalOut();
  AudioManager::Instance().play_sfx("Audio/SFX/PortalIn", {0, 0, 0}, 0);

  engine::Transform& ballTransform = ball.transform();
  engine::Vec3 centre = portalTransfrom->position();
  // The ball, its body or this portal may be gone when the tween ends, so the completion holds
  // weak references and checks them.
  engine::Weak<engine::SceneObject> ballRef(&ball);
  engine::Weak<engine::PhysicsBody> bodyRef(body);
  engine::Weak<Portal> self(this);
  engine::Engine::Get()
      .tweens()
      .To<engine::Vec3>(
          engine::TweenTarget(body, body->lifeToken()),
          [&ballTransform] { return ballTransform.position(); },
          [&ballTransform](engine::Vec3 p) { ballTransform.SetPosition(p); }, centre,
          kDrawInSeconds)
      .OnComplete([self, ballRef, bodyRef] {
        if (!ballRef || !bodyRef) return;
        if (self)
          self->Release(*ballRef, *bodyRef);
        else
          bodyRef->SetGravityScale(1);  // the portal went with its level: the ball falls again
      });
}

engine::SceneObject* Portal::ChooseExit(bool& playExitSound) {
  playExitSound = false;
  if (outPortals.empty()) return nullptr;
  // The first match in child order. If that exit has gone, this is null and Release() leaves the
  // ball where it is.
  if (isOneToOne) return outPortals.front().get();
  playExitSound = true;
  int i = engine::Engine::Get().random().Range(0, static_cast<int>(outPortals.size()));
  return outPortals[static_cast<size_t>(i)].get();
}

void Portal::Release(engine::SceneObject& ball, engine::PhysicsBody& body) {
  bool playExitSound = false;
  if (engine::SceneObject* exit = ChooseExit(playExitSound)) {
    if (auto* exitPortal = exit->Get<Portal>()) exitPortal->FadePortalOut();
    ball.transform().SetPosition(exit->transform().position());
    if (playExitSound) AudioManager::Instance().play_sfx("Audio/SFX/PortalOut", {0, 0, 0}, 0);
  } else {
    engine::Log::Warning("Portal \"{}\" has no exit portal; the ball is released where it is",
                         object().name());
  }
  // Reached with or without an exit. The scale becomes 1 whatever it was before the ball entered,
  // as the earlier value is not stored.
  body.SetGravityScale(1);
}
