#pragma once
// The first-play help overlay (over the in-game screen, under the popup) with one card per
// play mode, and the tutorial screen's panel with its button back to the main menu.

namespace engine {
class SceneObject;
}
class UIManager;

namespace content {

/// The help overlay, closed (opacity 0, no touches), with the NORMAL card shown.
engine::SceneObject& BuildTutorialOverlay(engine::SceneObject& canvas);
/// The screen of Tutorial, registered with its controller's class.
engine::SceneObject& BuildTutorialScreen(engine::SceneObject& canvas, UIManager& registry);

}  // namespace content
