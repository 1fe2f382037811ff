/*
 * Decides which function builds each screen and runs them all against one canvas and registry. The
 * defaults are copied into a local map, the caller's replacements are laid over them, and each
 * panel that gets built is recorded in the registry with its state.
 */
#include "content/ui/screen_builders.h"

#include <map>

#include "content/ui/coin_menu_panel.h"
#include "content/ui/game_over_panel.h"
#include "content/ui/in_game_panel.h"
#include "content/ui/level_menu_panel.h"
#include "content/ui/main_menu_panel.h"
#include "content/ui/pause_panel.h"
#include "content/ui/settings_panel.h"
#include "content/ui/store_panel.h"
#include "content/ui/tutorial_panels.h"
#include "engine/core/scene_object.h"
#include "ui/ui_manager.h"

namespace content {
namespace {

// The map sorts by state, so the order of these lines does not affect the order of building.
ScreenBuilders Defaults() {
  // One screen a line.
  // clang-format off
  return {{GameState::MainMenu, BuildMainMenuPanel},
          {GameState::InGame, BuildInGamePanel},
          {GameState::GameOver, BuildGameOverPanel},
          {GameState::Pause, BuildPausePanel},
          {GameState::Store, BuildStorePanel},
          {GameState::Tutorial, BuildTutorialScreen},
          {GameState::LevelMenu, BuildLevelMenuPanel},
          {GameState::Settings, BuildSettingsPanel},
          {GameState::BuyCoin, BuildCoinMenuPanel}};
  // clang-format on
}

}  // namespace

void BuildScreens(engine::SceneObject& canvas, UIManager& registry,
                  const ScreenBuilders& replacements) {
  ScreenBuilders builders = Defaults();
  // Assignment overwrites the default, where an insert would keep it; a state without a default is
  // added.
  for (const auto& [state, builder] : replacements) builders[state] = builder;
  for (auto& [state, builder] : builders) {
    // Calling an empty std::function throws, so a state switched off this way is skipped and gets
    // no registry entry either.
    if (!builder) continue;
    engine::SceneObject& panel = builder(canvas, registry);
    registry.UIData.push_back({state, &panel});
  }
}

}  // namespace content
