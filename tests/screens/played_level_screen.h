#pragma once
// The least an in-game screen does, for tests of the screens around a level: a fresh entry
// takes the overlay away, loads the current level's scene and starts the level in its mode as
// soon as it has loaded; a return from the pause screen leaves the level as it stands. Its
// pause button leaves for the pause screen. Counts its entries.

#include "core/game_manager.h"
#include "data/level_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "gameplay/level_controller.h"
#include "levels/loaded_scene_manager.h"
#include "screens/framework/basic_controller.h"
#include "screens/framework/basic_view.h"
#include "screens/framework/button_bindings.h"
#include "screens/framework/screen_builders.h"
#include "screens/framework/ui_manager.h"
#include "screens/loading/loading_controller.h"
#include "ui/ui_builder.h"

class PlayedLevelScreen : public BasicController {
 public:
  engine::Weak<engine::Button> btnPause;
  int entries = 0;
  int freshEntries = 0;
  bool started = false;

  void OnCreate() override { UIManager.Reset(::UIManager::instance()); }
  void OnEnter() override {
    BasicController::OnEnter();
    ++entries;
    object().Get<BasicView>()->Show(nullptr);
    _bindings.Add(btnPause, [this] { OnClickDefault(GameState::Pause, 0.2f); });
    if (gameManager->previousState() == GameState::Pause) return;
    ++freshEntries;
    started = false;
    gameManager->loadingController->HideLoadingSceneTransition(nullptr);
    LevelPtr level = LevelManager::instance()->currentLevel();
    LoadedSceneManager::instance()->LoadSceneLevel(level->sceneIndex, [this, level] {
      LevelController* controller = gameManager->levelController.get();
      if (level->mode == Mode::REVERSE) {
        controller->InitializeReverseLevel();
        controller->StartReverseLevel();
      } else {
        controller->InitializeNormalLevel();
        controller->StartNormalLevel(level->level);
      }
      started = true;
    });
  }
  void OnExit() override {
    _bindings.RemoveAll();
    object().Get<BasicView>()->Hide([this] { ShowNextMenu(); });
  }

  /// Puts this screen in place of the in-game screen of a game started with `screens`.
  static void Plug(content::ScreenBuilders& screens) {
    screens[GameState::InGame] = [](engine::SceneObject& canvas,
                                    ::UIManager& registry) -> engine::SceneObject& {
      engine::SceneObject& panel = content::ui::HiddenPanel("PlayedLevel", canvas);
      panel.Add<BasicView>();
      auto& screen = panel.Add<PlayedLevelScreen>();
      screen.controllerType = GameState::InGame;
      screen.btnPause =
          &content::ui::RoundButton(content::ui::Anchored("btnPause", panel, {0, 1}, {144, -144},
                                                          content::ui::kIconButtonSize),
                                    content::ui::kSlate, "II");
      registry.SetControllerClass<PlayedLevelScreen>(GameState::InGame);
      return panel;
    };
  }

 private:
  ButtonBindings _bindings;
};
