/*
 * Turns a ball's contact into a sideways push and keeps the strip's look in step with it. The
 * first frame fixes the push strength, width and facing; after that, direction changes go through
 * ToggleDirection, called either by the timer in OnFrame or by a ball in OnTriggerEntry, never
 * both.
 */
#include "obstacles/arrow.h"

#include <cmath>

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

void Arrow::OnCreate() {
  arrowTrans = &transform();
  auto* renderer = object().Get<engine::MeshRenderer>();
  arrowMaterial = renderer ? &renderer->material() : nullptr;
}

void Arrow::OnFirstFrame() {
  // Copied before a switch can draw a new speed, so random speeds change the scrolling and not the
  // push.
  forceStrength = speed;
  timer = engine::Time().gameTime();
  ballLayer = engine::Physics::Layers().LayerIndex("ball");
  if (scale == FULL_WIDTH) {
    // Only a game manager that already exists knows the screen; asking the singleton would
    // make a temporary one.
    if (auto* gameManager = engine::Scenes().FindFirst<GameManager>()) {
      engine::Rect screen = gameManager->screenWorldSpaceBounds();
      scale = std::abs(screen.xMax() - screen.xMin());
    } else {
      scale = FALLBACK_FULL_WIDTH;
    }
  }
  engine::Vec3 s = arrowTrans->localScale();
  arrowTrans->SetLocalScale({scale, s.y, s.z});
  isRight = direction == ArrowDirection::RIGHT;
  FaceDirection();
  if (arrowMaterial) arrowMaterial->tiling = {scale, 1};
}

void Arrow::OnFrame() {
  double now = engine::Time().gameTime();
  if (!baseOnCollision && isSwitchinDirection && now > timer + switchDelay) {
    ToggleDirection();
    if (randomizeSpeed) RandomizeSpeed();
    // The next wait counts from this frame, not from the due time: with a delay of 2, a switch at
    // 2.01 puts the next one after 4.01.
    timer = now;
  }
  if (arrowMaterial) arrowMaterial->offset.x -= engine::Time().deltaTime() * speed;
}

void Arrow::OnTriggerEntry(engine::Collider& other) {
  if (other.object().layer() != ballLayer) return;
  engine::PhysicsBody* body = other.attachedBody();
  if (!body) body = other.object().Get<engine::PhysicsBody>();
  if (!body) return;
  body->SetVelocity({0, 0});
  body->SetAngularVelocity(0);
  body->AddForce({(isRight ? 1.0f : -1.0f) * forceStrength, 0});
  // Switching after the push means this ball still goes the old way and the next one the other
  // way.
  if (baseOnCollision) {
    ToggleDirection();
    if (randomizeSpeed) RandomizeSpeed();
  }
  AudioManager::Instance().play_sfx("Audio/SFX/ArrowHit", {0, 0, 0}, 1, true, 1, 0);
}

void Arrow::RandomizeSpeed() { speed = static_cast<float>(engine::Random::Range(1, 7)); }

void Arrow::ToggleDirection() {
  direction = direction == ArrowDirection::RIGHT ? ArrowDirection::LEFT : ArrowDirection::RIGHT;
  isRight = direction == ArrowDirection::RIGHT;
  FaceDirection();
}

// Half a turn also reverses the texture, so OnFrame can scroll with one sign for both directions.
void Arrow::FaceDirection() { arrowTrans->SetRotation(isRight ? 0.0f : 180.0f); }
