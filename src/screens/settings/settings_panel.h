#pragma once
// The settings screen's panel: on the menus' navy, a card with the title, a row each for the
// music and the sound effects (the whole row flips its switch), the four game speeds as a
// group of tiles of which the chosen one is lit, the main-menu button, and a round close
// button at the card's corner.

namespace engine {
class SceneObject;
}
class UIManager;

namespace content {

engine::SceneObject& BuildSettingsPanel(engine::SceneObject& canvas, UIManager& registry);

}  // namespace content
