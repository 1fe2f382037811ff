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
#include "gameplay/field_backdrop.h"
#include "gameplay/level_looks.h"
#include "obstacles/effect_destroy.h"
#include "obstacles/effect_tint.h"
#include "setup/game_textures.h"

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
      ItemLook{texture, {}, kRimColor, false, {}, {}}.WorldSprite(Ball::kBaseDiameter);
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
  engine::Sprite coin =
      ItemLook{"coin", {}, kCoinGold, false, {}, {}}.WorldSprite(Ball::kBaseDiameter);
  BuildBall(root, BallType::COIN, coin, kCoinGold, "coin_shine");
  root.transform().SetLocalScale({kCoinScale, kCoinScale, kCoinScale});
}

// A drop point's marker: the mouth of a pipe a ball comes out of, wider than a ball, over a
// faint glow, drawn under the balls (a new ball shows in the mouth) and, being of the world,
// under the HUD.
constexpr float kHoleWidth = Ball::kBaseDiameter * 1.9f;
constexpr Color kHoleTint{0.96f, 0.97f, 1.0f, 1};
constexpr Color kHoleGlow{1, 1, 1, 0.28f};

void BuildBallHole(SceneObject& root) {
  auto& textures = engine::Engine::Get().textures();
  SceneObject& glow = engine::Scenes().CreateObject("Glow", &root);
  glow.Add<engine::SpriteRenderer>(textures.MakeSprite("glow"), kHoleGlow)
      .SetSortingOrder(kBallSortOrder - 2);
  glow.transform().SetLocalScale({kHoleWidth * 1.5f, kHoleWidth * 1.1f, 1});
  glow.transform().SetLocalPosition({0, -kHoleWidth * 0.1f, 0});
  auto& renderer = root.Add<engine::SpriteRenderer>();
  renderer.SetSprite(textures.MakeSprite(kBallHoleTexture));
  renderer.SetColor(kHoleTint);
  renderer.SetSortingOrder(kBallSortOrder - 1);
  root.transform().SetLocalScale({kHoleWidth, kHoleWidth, 1});
}

// A hit: a short light ring that grows round the point of contact and fades, behind the
// ball (the ball is drawn over it), in a pale tint of the band (EffectTint).
void BuildHitEffect(SceneObject& root) {
  auto& burst = root.Add<engine::ParticleBurst>();
  burst.settings.count = 1;
  burst.settings.lifetime = 0.28f;
  burst.settings.speed = 0;
  burst.settings.size = Ball::kBaseDiameter * 1.1f;
  burst.settings.endSize = 2.1f;
  burst.settings.startAlpha = 1.0f;
  burst.SetSortingOrder(kBallSortOrder - 1);
  root.Add<EffectTint>().picture = kHitPopTexture;
  root.Add<EffectDestroy>().timer = 0.5f;
}

// The play field's depth over the band's colour, behind everything the world draws.
constexpr int kBackdropSortOrder = -100;

void BuildFieldBackdrop(SceneObject& root) {
  root.Add<gameplay::FieldBackdrop>().SetSortingOrder(kBackdropSortOrder);
}

}  // namespace

void RegisterBallTemplates(engine::Templates& templates) {
  templates.Register(kBallTemplate, BuildNormalBall);
  templates.Register(kCoinTemplate, BuildCoinBall);
  templates.Register(kBallHoleTemplate, BuildBallHole);
  templates.Register(kHitEffectTemplate, BuildHitEffect);
  templates.Register(gameplay::kFieldBackdropTemplate, BuildFieldBackdrop);
}

}  // namespace content
