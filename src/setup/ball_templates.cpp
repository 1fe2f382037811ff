#include "setup/ball_templates.h"

#include "data/item_look.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/templates.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_burst.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/ball.h"
#include "obstacles/effect_destroy.h"
#include "obstacles/effect_tint.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;

constexpr int kBallSortOrder = 10;
/// The coin's gold: a warm yellow over the coin picture's ring and glint.
constexpr Color kCoinGold{1.0f, 0.84f, 0.22f, 1};
constexpr float kBallBounciness = 0.35f;
constexpr float kBallFriction = 0.2f;

/// Drawn untinted over every ball: the dark outline and the light rim make a ball of any colour
/// read on every band (a red ball on the raspberry of HARD levels too). A coin keeps its own
/// darker ring and gets the outline and a white glint.
constexpr Color kRimColor{0.97f, 0.98f, 1.0f, 1};

void AddRim(SceneObject& root, const char* texture) {
  SceneObject& rim = engine::Scenes().CreateObject("Rim", &root);
  engine::Sprite sprite =
      ItemLook{texture, {}, kRimColor, false, {}}.WorldSprite(Ball::kBaseDiameter);
  // The ball's own order: as its child the rim is drawn straight after it, before other balls.
  rim.Add<engine::SpriteRenderer>(sprite, kRimColor).SetSortingOrder(kBallSortOrder);
}

// A dynamic circle on the "ball" layer whose picture is kBaseDiameter wide at scale 1.
void BuildBall(SceneObject& root, BallType type, const engine::Sprite& sprite, Color tint,
               const char* rim) {
  auto& renderer = root.Add<engine::SpriteRenderer>(sprite, tint);
  renderer.SetSortingOrder(kBallSortOrder);
  AddRim(root, rim);
  root.SetLayer(engine::Engine::Get().physics().layers().LayerIndex("ball"));
  auto& body = root.Add<engine::PhysicsBody>(engine::BodyType::Dynamic);
  body.SetMass(kBallMass);
  auto& collider = root.Add<engine::CircleCollider>(Ball::kBaseDiameter / 2);
  collider.SetBounciness(kBallBounciness);
  collider.SetFriction(kBallFriction);
  root.Add<Ball>().type = type;
}

void BuildNormalBall(SceneObject& root) {
  const ItemLook& look = ItemLook::Resolve("procedural:ball-red");
  BuildBall(root, BallType::NORMAL, look.WorldSprite(Ball::kBaseDiameter), look.color, "ball_rim");
}

void BuildCoinBall(SceneObject& root) {
  engine::Sprite coin = ItemLook{"coin", {}, kCoinGold, false, {}}.WorldSprite(Ball::kBaseDiameter);
  BuildBall(root, BallType::COIN, coin, kCoinGold, "coin_shine");
  root.transform().SetLocalScale({kCoinScale, kCoinScale, kCoinScale});
}

void BuildBallHole(SceneObject& root) {
  auto& renderer = root.Add<engine::SpriteRenderer>();
  renderer.SetSprite(engine::Engine::Get().textures().MakeSprite("ring"));
  renderer.SetColor({1, 1, 1, 0.6f});
  renderer.SetSortingOrder(kBallSortOrder - 1);
  root.transform().SetLocalScale({0.5f, 0.5f, 1});
}

void BuildHitEffect(SceneObject& root) {
  auto& burst = root.Add<engine::ParticleBurst>();
  burst.settings.count = 14;
  burst.settings.lifetime = 0.35f;
  burst.settings.speed = 2.0f;
  burst.settings.size = 0.14f;
  burst.SetSortingOrder(kBallSortOrder + 1);
  root.Add<EffectTint>();
  root.Add<EffectDestroy>().timer = 0.5f;
}

}  // namespace

void RegisterBallTemplates(engine::Templates& templates) {
  templates.Register(kBallTemplate, BuildNormalBall);
  templates.Register(kCoinTemplate, BuildCoinBall);
  templates.Register(kBallHoleTemplate, BuildBallHole);
  templates.Register(kHitEffectTemplate, BuildHitEffect);
}

}  // namespace content
