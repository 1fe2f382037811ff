#pragma once
// The main menu's panel: the game's name, the two mode buttons, the store, settings and coin
// buttons with their labels, the coin balance, and the rate and more-games links at the
// bottom (their addresses from the configuration).

namespace engine {
class SceneObject;
}
class UIManager;

namespace content {

engine::SceneObject& BuildMainMenuPanel(engine::SceneObject& canvas, UIManager& registry);

}  // namespace content
