#pragma once
// The transition overlay of the main scene: a band-coloured disc at the screen's centre,
// scale 0 at start, that grows to cover the whole screen, over a clear full-screen catcher
// that takes every touch while the overlay is shown.

namespace engine {
class SceneObject;
}

namespace content {

/// Builds the overlay under the canvas (drawn over everything else); answers its root.
engine::SceneObject& BuildLoadingOverlay(engine::SceneObject& canvas);

}  // namespace content
