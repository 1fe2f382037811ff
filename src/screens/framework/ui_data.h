#pragma once
// One entry of the screen registry: a game state and the root panel of its screen.

#include "core/game_types.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

struct UIData {
  /// The state whose screen this is.
  GameState type = GameState::MainMenu;
  /// The screen's root panel (the controller sits on it or on its nearest ancestor that has one).
  engine::Weak<engine::SceneObject> panel;
};
