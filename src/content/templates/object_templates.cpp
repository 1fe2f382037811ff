#include "content/templates/object_templates.h"

#include "content/game_resources.h"
#include "content/game_textures.h"
#include "engine/core/engine.h"
#include "engine/core/templates.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_layers.h"
#include "engine/render/particle_burst.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;

constexpr int kBallSortOrder = 10;

// A round sprite of the given procedural texture, one ball wide.
void AddBallSprite(SceneObject& root, const char* texture, Color tint) {
  auto& renderer = root.Add<engine::SpriteRenderer>();
  engine::Sprite sprite = engine::RenderSystem::Textures().MakeSprite(texture);
  renderer.SetSprite(sprite);
  renderer.SetColor(tint);
  renderer.SetSortingOrder(kBallSortOrder);
  float size = sprite.size().x > 0 ? sprite.size().x : 1;
  root.transform().SetLocalScale({kBallDiameter / size, kBallDiameter / size, 1});
}

// A falling ball: a dynamic circle on the ball layer.
void BuildBall(SceneObject& root, const char* texture, Color tint) {
  AddBallSprite(root, texture, tint);
  root.SetLayer(engine::Physics::Layers().LayerIndex(kBallLayer));
  auto& body = root.Add<engine::PhysicsBody>();
  body.SetType(engine::BodyType::Dynamic);
  body.SetAngularDrag(0.05f);
  auto& collider = root.Add<engine::CircleCollider>(0.5f);
  collider.SetBounciness(0.3f);
  collider.SetFriction(0.2f);
}

void BuildBallHole(SceneObject& root) {
  auto& renderer = root.Add<engine::SpriteRenderer>();
  renderer.SetSprite(engine::RenderSystem::Textures().MakeSprite("ring"));
  renderer.SetColor({1, 1, 1, 0.6f});
  renderer.SetSortingOrder(kBallSortOrder - 1);
  root.transform().SetLocalScale({0.5f, 0.5f, 1});
}

void BuildHitEffect(SceneObject& root) {
  auto& burst = root.Add<engine::ParticleBurst>();
  burst.settings.count = 10;
  burst.settings.lifetime = 0.35f;
  burst.settings.speed = 1.6f;
  burst.settings.size = 0.08f;
  burst.settings.color = {1, 1, 1, 1};
}

// A UI tile: a rounded panel with a button, a caption and, for level buttons, three stars.
void BuildTile(SceneObject& root, float width, float height) {
  auto& rect = root.Add<engine::RectTransform>();
  rect.sizeDelta = {width, height};
  auto& image = root.Add<engine::Image>();
  image.color = {1, 1, 1, 1};
  root.Add<engine::Button>();
  auto& label = engine::Scenes().CreateObject("Text", &root);
  label.Add<engine::RectTransform>().Stretch(8, 8, 8, 8);
  auto& text = label.Add<engine::Text>();
  text.fontSize = 72;
  text.bold = true;
  text.color = Color::White();
}

}  // namespace

void RegisterObjectTemplates(engine::Templates& templates) {
  templates.Register(kBallTemplate, [](SceneObject& root) {
    BuildBall(root, "circle", {0.98f, 0.36f, 0.36f, 1});
  });
  templates.Register(kCoinTemplate,
                     [](SceneObject& root) { BuildBall(root, kCoinTexture, Color::White()); });
  templates.Register(kBallHoleTemplate, BuildBallHole);
  templates.Register(kHitEffectTemplate, BuildHitEffect);
  templates.Register(kLevelSelectTemplate, [](SceneObject& root) { BuildTile(root, 240, 240); });
  templates.Register(kStoreItemTemplate, [](SceneObject& root) { BuildTile(root, 300, 360); });
}

}  // namespace content
