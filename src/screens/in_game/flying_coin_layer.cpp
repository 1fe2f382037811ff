/*
 * Goes through the scene objects on each draw and draws every active ball on its way to the
 * counter again, in world coordinates, keeping nothing from one draw to the next.
 */
#include "screens/in_game/flying_coin_layer.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/render_view.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_node.h"
#include "gameplay/ball.h"

namespace {

/// The coin's pictures (its own and its children's, the outline ring) in their sorting order.
void DrawCoin(engine::SceneObject& coin, engine::RenderContext& context) {
  std::vector<engine::SpriteRenderer*> sprites;
  auto take = [&](engine::SceneObject& o) {
    if (auto* sprite = o.Get<engine::SpriteRenderer>(); sprite && sprite->enabled())
      sprites.push_back(sprite);
  };
  take(coin);
  // Only direct children are taken; sprites nested deeper are not drawn here.
  for (engine::SceneObject* child : coin.children())
    if (child->activeSelf()) take(*child);
  // The sort is stable, so equal orders keep the coin's own sprite ahead of its children's. Orders
  // 2, 1, 2 for the coin and two children draw the first child, the coin, then the second child.
  std::stable_sort(sprites.begin(), sprites.end(), [](const auto* a, const auto* b) {
    return a->sortingOrder() < b->sortingOrder();
  });
  for (engine::SpriteRenderer* sprite : sprites) sprite->Draw(context);
}

}  // namespace

void FlyingCoinLayer::Draw(engine::Graphics& graphics, const engine::UiNode& node) {
  engine::Camera* camera = engine().scenes().mainCamera();
  // The node's alpha only switches the layer off at 0; at 0.5 the coins are still drawn in full.
  if (!camera || node.alpha <= 0) return;
  engine::RenderContext context{
      graphics,
      engine::RenderView(camera->ScreenToWorldRect(), graphics.width(), graphics.height()),
      &engine().textures()};
  engine::Scenes().Visit([&](engine::SceneObject& object) {
    if (!object.activeInHierarchy()) return false;
    Ball* ball = object.Get<Ball>();
    if (ball && ball->flyingToCounter()) DrawCoin(object, context);
    return true;
  });
}
