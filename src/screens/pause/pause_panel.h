#pragma once
// The pause screen's panel: a card over the dimmed play field with the title and the three
// ways on (resume, level menu, main menu), and a round close button at its corner.

namespace engine {
class SceneObject;
}
class UIManager;

namespace content {

engine::SceneObject& BuildPausePanel(engine::SceneObject& canvas, UIManager& registry);

}  // namespace content
