#pragma once
// The popup of the main scene: a dimmed backdrop and an 880-unit card with the title, the
// description, OK above cancel and a round close button at the card's top-right corner,
// closed at start (transparent, no input, card at scale 0).

namespace engine {
class SceneObject;
}

namespace content {

/// Builds the popup under the canvas; answers its root (which holds the PopupController).
engine::SceneObject& BuildPopupPanel(engine::SceneObject& canvas);

}  // namespace content
