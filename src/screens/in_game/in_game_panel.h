#pragma once
// The in-game HUD's panel: pause top-left, the coin icon and balance top-right with the balls
// still to be released under them, the caught count and the fill bar with its percent across
// the top centre, and the layer that draws flying coins over it all. Only the pause button
// takes touches; the rest of the screen is the play field.

namespace engine {
class SceneObject;
}
class UIManager;

namespace content {

engine::SceneObject& BuildInGamePanel(engine::SceneObject& canvas, UIManager& registry);

}  // namespace content
