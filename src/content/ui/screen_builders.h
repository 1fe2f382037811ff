#pragma once
// Which panel the main scene builds for each screen. Every screen has a default (the menus and
// the in-game screen start as plain placeholders); a screen's own builder replaces it, and
// tests can plug in a screen of their own. Each builder makes its panel under the canvas and
// declares its controller's class to the registry.

#include <functional>

#include "core/game_types.h"

namespace engine {
class SceneObject;
}
class UIManager;

namespace content {

using ScreenBuilder =
    std::function<engine::SceneObject&(engine::SceneObject& canvas, UIManager& registry)>;

/// Replaces the builder of a screen (an empty builder: that state gets no screen).
void SetScreenBuilder(GameState state, ScreenBuilder builder);
/// Puts every default back (tests that plug in a screen call this when they end).
void ResetScreenBuilders();

/// Builds every screen in GameState order under the canvas and registers each panel.
void BuildScreens(engine::SceneObject& canvas, UIManager& registry);

}  // namespace content
