#pragma once
// The UI half of the main scene: the screen-space canvas every menu, popup and HUD hangs
// under, scaled from the 1080x1920 portrait the screens are laid out in, with the screen
// registry on it, every screen's panel, the popup, the transition overlay, the UI helper and
// the level-scene loader.

#include "screens/framework/screen_builders.h"

namespace engine {
class SceneObject;
}

namespace content {

/// Builds the "UI" canvas and everything on it in the active scene, with the screens that
/// `screens` puts in place of the defaults; answers the canvas object.
engine::SceneObject& BuildMainCanvas(const ScreenBuilders& screens = {});

}  // namespace content
