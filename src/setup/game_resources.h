#pragma once
// What the game adds to a fresh engine before anything is built on it: its physics layers, its
// procedural pictures and its screen size. The engine itself knows none of them.

namespace engine {
class Engine;
}

namespace content {

/// The game's physics layers, registered in this order so their indices never change.
inline constexpr const char* kBallLayer = "ball";
inline constexpr const char* kCapLayer = "cap";
inline constexpr const char* kObstacleLayer = "obstacle";
inline constexpr const char* kDashLayer = "dash";

/// The portrait screen the game is laid out for, in pixels: the screen of a run whose host gave
/// none, and the UI's reference resolution.
inline constexpr int kDesignScreenWidth = 1080;
inline constexpr int kDesignScreenHeight = 1920;

/// Registers the layers above, the game's pictures (see game_textures.h) in the render
/// system's textures (a surface-less set when none is installed, so install it first) and, when
/// the host left the screen unknown, the design screen. Running it again keeps the same layer
/// indices and draws the pictures again.
void RegisterGameResources(engine::Engine& engine);

}  // namespace content
