#pragma once
// The UI half of the main scene: the screen-space canvas every menu, popup and HUD hangs
// under, scaled from the 1080x1920 portrait the screens are laid out in, and the UI helper.

namespace engine {
class SceneObject;
}

namespace content {

/// Builds the "UI" canvas and the UIHelper in the active scene; answers the canvas object.
engine::SceneObject& BuildMainCanvas();

}  // namespace content
