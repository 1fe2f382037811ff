// A normal level, chosen in the level menu and played for half a minute with the reachability
// address out of reach, writes no error line: its ordinary events (the level chosen, the hit
// effects, the failed reachability check) are debug lines, with their texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "log_capture.h"
#include "screens/popup/popup_controller.h"
#include "screens/screen_fixture.h"

namespace {

class QuietLogTest : public ScreenFixture {};

TEST_F(QuietLogTest, AnOrdinaryLevelWritesNoErrorLine) {
  LogCapture capture;
  engine::Log::SetLevel(-1);
  GameSettingsData& settings = manager().gameSettingsData;
  settings.showTutorial = settings.showNormalModeTutorial = settings.showReverseModeTutorial =
      false;
  GoToLevelMenu();
  Tap(ButtonOf(GameState::LevelMenu, "btnLevelSelect"));
  Seconds(1.5f);
  ASSERT_EQ(state(), GameState::InGame);
  Tap(ButtonOf(*engine::Scenes().FindObject("Popup"), "okButton"));
  for (int i = 0; i < 30 * 60 && state() == GameState::InGame; ++i) {
    Frames(1);
    // A lost level may first offer more balls for an ad: skipped.
    if (manager().popupController->isOpen()) {
      Seconds(0.3f);
      Tap(ButtonOf(*engine::Scenes().FindObject("Popup"), "cancelButton"));
    }
  }
  Seconds(1);
  engine::Log::SetLevel(0);

  const std::vector<std::string> lines = capture.Lines();
  for (const std::string& line : lines) EXPECT_NE(line.rfind("[error]", 0), 0u) << line;
  auto has = [&](const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  };
  for (const char* ordinary :
       {"[debug] Error", "[debug] index 1", "[debug] play", "[debug] Destroy effect"})
    EXPECT_TRUE(has(ordinary)) << ordinary;
}

}  // namespace
