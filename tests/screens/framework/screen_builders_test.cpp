// A screen of one's own in place of a default one: the level menu's way into a level ends on
// whatever screen is built for InGame, entered through the same hand-over.

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "data/level_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game_fixture.h"
#include "screens/framework/basic_controller.h"
#include "screens/framework/basic_view.h"
#include "screens/framework/screen_builders.h"
#include "screens/framework/ui_manager.h"
#include "screens/loading/loading_controller.h"
#include "ui/ui_builder.h"
#include "ui/ui_helper.h"

namespace {

// The least an in-game screen does: fade in and take the overlay away.
class PluggedInGame : public BasicController {
 public:
  void OnEnter() override {
    BasicController::OnEnter();
    ++entries;
    object().Get<BasicView>()->Show(nullptr);
    gameManager->loadingController->HideLoadingSceneTransition(nullptr);
  }
  static inline int entries = 0;
};

class ScreenBuildersTest : public GameFixture {
 protected:
  void BeforeStart() override {
    PluggedInGame::entries = 0;
    startOptions.screens[GameState::InGame] = [](engine::SceneObject& canvas,
                                                 UIManager& registry) -> engine::SceneObject& {
      engine::SceneObject& panel = content::ui::HiddenPanel("Plugged", canvas);
      panel.Add<BasicView>();
      panel.Add<PluggedInGame>().controllerType = GameState::InGame;
      registry.SetControllerClass<PluggedInGame>(GameState::InGame);
      return panel;
    };
  }
};

TEST_F(ScreenBuildersTest, ALevelChosenInTheLevelMenuEntersThePluggedInGameScreen) {
  UIManager& registry = *UIManager::instance();
  EXPECT_EQ(registry.uiDictionary.at(GameState::InGame)->name(), "Plugged");
  Frames(1);
  registry.Show(GameState::LevelMenu);
  Frames(15);
  ASSERT_EQ(GameManager::instance()->currentState(), GameState::LevelMenu);
  LevelPtr first = LevelManager::instance()->normalLevelData.at(0).levelList.at(0);
  // The level menu's own handler, as its first level button runs it.
  engine::Button* button = UIHelper::FindObject<engine::Button>(
      *registry.uiDictionary.at(GameState::LevelMenu).get(), "btnLevelSelect");
  ASSERT_NE(button, nullptr);
  button->onClick.Raise();
  Frames(90);  // covered in 0.35 s, faded out in 0.2 s, uncovered in 0.35 s
  EXPECT_EQ(PluggedInGame::entries, 1);
  EXPECT_EQ(GameManager::instance()->currentState(), GameState::InGame);
  EXPECT_EQ(LevelManager::instance()->currentLevel(), first);
  EXPECT_FALSE(GameManager::instance()->loadingController->hasShow);
}

}  // namespace
