// The menus' own backdrop: once the level menu (or a level) has coloured the camera by band,
// the fades between the main menu and the menus it leads to show the menus' navy, never the
// last band's colour.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "screens/screen_fixture.h"

namespace {

class MenuBackdropTest : public ScreenFixture {};

TEST_F(MenuBackdropTest, FadesBetweenMenusKeepTheMenusNavyAfterTheLevelMenu) {
  GoToLevelMenu();
  const engine::Camera& camera = *engine::Scenes().mainCamera();
  ASSERT_NE(camera.backgroundColor(), manager().menuBackground) << "the level menu shows its band";
  Tap(ButtonOf(GameState::LevelMenu, "btnClose"));
  for (int i = 0; i < 60 && state() != GameState::MainMenu; ++i) Frames(1);
  ASSERT_EQ(state(), GameState::MainMenu);
  struct Step {
    GameState from;
    const char* button;
    GameState to;
  };
  for (Step step : {Step{GameState::MainMenu, "btnStore", GameState::Store},
                    Step{GameState::Store, "btnClose", GameState::MainMenu},
                    Step{GameState::MainMenu, "btnSettings", GameState::Settings},
                    Step{GameState::Settings, "btnClose", GameState::MainMenu}}) {
    Seconds(0.3f);
    ASSERT_EQ(state(), step.from);
    Tap(ButtonOf(step.from, step.button));
    for (int frame = 0; frame < 30; ++frame) {
      Frames(1);
      EXPECT_EQ(camera.backgroundColor(), manager().menuBackground)
          << GameStateName(step.from) << " to " << GameStateName(step.to) << ", frame " << frame;
    }
    EXPECT_EQ(state(), step.to);
  }
}

}  // namespace
