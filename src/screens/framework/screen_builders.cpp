/*
 * Merges the default panel builders with the caller's replacements, runs them and lists each
 * resulting panel in the registry's UIData. UIManager copies that list in its OnCreate, so the
 * screens have to be built before that hook runs for Show to find them.
 */
#include "screens/framework/screen_builders.h"

#include <map>

#include "engine/core/scene_object.h"
#include "screens/coin_menu/coin_menu_panel.h"
#include "screens/framework/ui_manager.h"
#include "screens/game_over/game_over_panel.h"
#include "screens/in_game/in_game_panel.h"
#include "screens/level_menu/level_menu_panel.h"
#include "screens/main_menu/main_menu_panel.h"
#include "screens/pause/pause_panel.h"
#include "screens/settings/settings_panel.h"
#include "screens/store/store_panel.h"
#include "screens/tutorial/tutorial_panels.h"

namespace content {
namespace {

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
  // Assigning rather than inserting lets a replacement win over the default; an empty one
  // overwrites it too, and the loop below then skips that state.
  for (const auto& [state, builder] : replacements) builders[state] = builder;
  // The map iterates by key, which gives the panels their GameState order.
  for (auto& [state, builder] : builders) {
    if (!builder) continue;
    engine::SceneObject& panel = builder(canvas, registry);
    registry.UIData.push_back({state, &panel});
  }
}

}  // namespace content
