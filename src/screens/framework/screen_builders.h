#pragma once
// Which panel the main scene builds for each screen. Every screen has its default builder;
// tests can plug in a screen of their own through the game's start options. Each builder makes
// its panel under the canvas and declares its controller's class to the registry.

#include <functional>
#include <map>

#include "core/game_types.h"

namespace engine {
class SceneObject;
}
class UIManager;

namespace content {

using ScreenBuilder =
    std::function<engine::SceneObject&(engine::SceneObject& canvas, UIManager& registry)>;

/// Builders by screen state.
using ScreenBuilders = std::map<GameState, ScreenBuilder>;

/// Builds every screen in GameState order under the canvas and registers each panel: the
/// default builder of each state, or the one `replacements` gives for it (an empty builder:
/// that state gets no screen).
void BuildScreens(engine::SceneObject& canvas, UIManager& registry,
                  const ScreenBuilders& replacements = {});

}  // namespace content
