#pragma once
// The whole game on a headless engine, with handles on the screens of the plain menus, the
// popup and the transition overlay, and a finger that taps a control where it is on screen.

#include <gtest/gtest.h>

#include <string>

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"
#include "game_fixture.h"
#include "screens/framework/ui_manager.h"
#include "ui/ui_helper.h"

class ScreenFixture : public GameFixture {
 protected:
  GameManager& manager() { return *GameManager::instance(); }
  UIManager& registry() { return *UIManager::instance(); }
  GameState state() { return manager().currentState(); }

  engine::SceneObject& Panel(GameState type) { return *registry().uiDictionary.at(type).get(); }
  engine::PanelGroup& Group(GameState type) { return *Panel(type).Get<engine::PanelGroup>(); }
  /// The first button of that object name under a screen's panel (or under `root`).
  engine::Button& ButtonOf(const engine::SceneObject& root, const std::string& name) {
    engine::Button* button = UIHelper::FindObject<engine::Button>(root, name);
    EXPECT_NE(button, nullptr) << name;
    return *button;
  }
  engine::Button& ButtonOf(GameState type, const std::string& name) {
    return ButtonOf(Panel(type), name);
  }

  /// A finger down on the button's centre in one frame and up in the next.
  void Tap(engine::Button& button) {
    auto* rect = button.object().Get<engine::RectTransform>();
    engine::Vec2 at = rect->GetScreenCenter();
    eng.input().Queue(engine::Input::RawKind::Down, 0, at);
    Frames(1);
    eng.input().Queue(engine::Input::RawKind::Up, 0, at);
    Frames(1);
  }
  /// Runs whole frames of 1/60 s for about `seconds` of real time.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

  /// The number of effect sources now playing the sound at `path`.
  int Playing(const std::string& path) {
    int n = 0;
    for (const auto& source : AudioManager::Instance().sfx_audiosouces)
      if (source->isPlaying() && source->clip() && source->clip()->name() == path) ++n;
    return n;
  }

  /// From the start to the level menu, faded in and taking touches.
  void GoToLevelMenu() {
    Frames(1);
    Seconds(0.25f);
    Tap(ButtonOf(GameState::MainMenu, "btnNormalMode"));
    Seconds(0.5f);
    ASSERT_EQ(state(), GameState::LevelMenu);
  }
};
