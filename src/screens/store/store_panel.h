#pragma once
// The store's panel: on the menus' navy, the home button and the coin balance across the top,
// the label of the page under them, three pages of tiles (buckets, balls, walls) on a snapping
// page scroller, and the page dots between two page buttons at the bottom. And the pooled tile
// of the store ("Prefabs/UI/StoreItem"): a rounded card in its page's band colour with the
// item's picture, its name, its price beside the coin icon, a lock mark and an in-use mark.

namespace engine {
class SceneObject;
}
class UIManager;

namespace content {

engine::SceneObject& BuildStorePanel(engine::SceneObject& canvas, UIManager& registry);

/// Builds one store tile on a template's root object.
void BuildStoreItemTile(engine::SceneObject& root);

}  // namespace content
