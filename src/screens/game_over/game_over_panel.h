#pragma once
// The game-over screen's panel: a card in the middle with the title, three large stars, the
// win or lose line, the run's statistics and the buttons retry, next level, level menu and
// main menu.

namespace engine {
class SceneObject;
}
class UIManager;

namespace content {

engine::SceneObject& BuildGameOverPanel(engine::SceneObject& canvas, UIManager& registry);

}  // namespace content
