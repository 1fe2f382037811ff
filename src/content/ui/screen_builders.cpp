#include "content/ui/screen_builders.h"

#include <map>

#include "content/ui/game_over_panel.h"
#include "content/ui/in_game_panel.h"
#include "content/ui/pause_panel.h"
#include "content/ui/placeholder_screens.h"
#include "content/ui/tutorial_panels.h"
#include "engine/core/scene_object.h"
#include "ui/ui_manager.h"

namespace content {
namespace {

std::map<GameState, ScreenBuilder> Defaults() {
  return {{GameState::MainMenu, BuildMainMenuPlaceholder},
          {GameState::InGame, BuildInGamePanel},
          {GameState::GameOver, BuildGameOverPanel},
          {GameState::Pause, BuildPausePanel},
          {GameState::Tutorial, BuildTutorialScreen},
          {GameState::LevelMenu, BuildLevelMenuPlaceholder}};
}

std::map<GameState, ScreenBuilder>& Builders() {
  static std::map<GameState, ScreenBuilder> builders = Defaults();
  return builders;
}

}  // namespace

void SetScreenBuilder(GameState state, ScreenBuilder builder) {
  Builders()[state] = std::move(builder);
}

void ResetScreenBuilders() { Builders() = Defaults(); }

void BuildScreens(engine::SceneObject& canvas, UIManager& registry) {
  for (auto& [state, builder] : Builders()) {
    if (!builder) continue;
    engine::SceneObject& panel = builder(canvas, registry);
    registry.UIData.push_back({state, &panel});
  }
}

}  // namespace content
