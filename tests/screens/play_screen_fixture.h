#pragma once
// The game with the real in-game and game-over screens and a plain pause screen of the test's
// own (it only fades in and out, and leaves for whichever screen the test names), entered
// straight into a level as `catchfall --level` does.

#include <gtest/gtest.h>

#include "data/level_manager.h"
#include "data/player_controller.h"
#include "engine/core/engine.h"
#include "gameplay/level_controller.h"
#include "screens/framework/basic_view.h"
#include "screens/framework/screen_builders.h"
#include "screens/in_game/in_game_controller.h"
#include "screens/in_game/in_game_view.h"
#include "screens/plain_screen.h"
#include "screens/screen_fixture.h"
#include "setup/level_entry.h"
#include "ui/ui_builder.h"

using PlainPause = PlainScreen;

class PlayScreenFixture : public ScreenFixture {
 protected:
  void BeforeStart() override {
    startOptions.screens[GameState::Pause] = [](engine::SceneObject& canvas,
                                                UIManager& registry) -> engine::SceneObject& {
      engine::SceneObject& panel = content::ui::HiddenPanel("PausePanel", canvas);
      panel.Add<BasicView>();
      panel.Add<PlainPause>().controllerType = GameState::Pause;
      registry.SetControllerClass<PlainPause>(GameState::Pause);
      return panel;
    };
  }

  /// Into `mode`:`id` under the overlay, through the goal popup's OK: the level has started
  /// (for a player who has seen both first-play helps, so none comes between).
  void PlayLevel(const std::string& mode, int id) {
    GameSettingsData& settings = manager().gameSettingsData;
    settings.showTutorial = settings.showNormalModeTutorial = settings.showReverseModeTutorial =
        false;
    ASSERT_TRUE(content::EnterLevelById(mode, id).ok());
    Seconds(1.2f);
    ASSERT_EQ(state(), GameState::InGame);
    Tap(ButtonOf(*engine::Scenes().FindObject("Popup"), "okButton"));
    Seconds(0.3f);
  }

  InGameController& inGame() { return *manager().inGameController; }
  InGameView& hud() { return *inGame().view(); }
  PlayerController& player() { return *manager().playerController; }
  LevelController& level() { return *manager().levelController; }
  PlainPause& pause() { return *registry().GetContoller<PlainPause>(GameState::Pause); }
};
