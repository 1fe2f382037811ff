#pragma once
// The game with its real menus on a headless engine whose sound output counts every start of
// a sound or a track by its resource path, and plain stand-ins of the test's own for the
// screens a menu leads to (each only fades in and out and leaves for the screen a test names).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/counting_audio_backend.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/text.h"
#include "screens/framework/screen_builders.h"
#include "screens/plain_screen.h"
#include "screens/popup/popup_controller.h"
#include "screens/screen_fixture.h"
#include "ui/ui_builder.h"

class MenuScreenFixture : public ScreenFixture {
 protected:
  void BeforeStart() override {
    auto output = std::make_unique<CountingBackend>(eng.clock());
    _sounds = output.get();
    eng.audio().UseBackend(std::move(output));
    for (GameState state : standIns) startOptions.screens[state] = StandIn(state);
  }

  static content::ScreenBuilder StandIn(GameState state) {
    return [state](engine::SceneObject& canvas, UIManager& registry) -> engine::SceneObject& {
      engine::SceneObject& panel =
          content::ui::HiddenPanel(std::string(GameStateName(state)) + "StandIn", canvas);
      panel.Add<BasicView>();
      panel.Add<PlainScreen>().controllerType = state;
      registry.SetControllerClass<PlainScreen>(state);
      return panel;
    };
  }

  /// How often the sound or track at that resource path has started.
  int Starts(const std::string& path) { return _sounds->starts[path]; }

  /// The first frame (the main menu is entered) and its fade-in.
  void EnterMainMenu() {
    Frames(1);
    Seconds(0.25f);
    ASSERT_EQ(state(), GameState::MainMenu);
  }
  /// Taps a control and waits out the hand-over and the next screen's fade-in.
  void TapAndSettle(engine::Button& button) {
    Tap(button);
    Seconds(0.5f);
  }
  PlainScreen& standIn(GameState type) { return *registry().GetContoller<PlainScreen>(type); }

  PopupController& popup() { return *manager().popupController; }
  engine::Button& PopupButton(const std::string& name) {
    return ButtonOf(*engine::Scenes().FindObject("Popup"), name);
  }
  std::string PopupText(const engine::Weak<engine::Text>& text) {
    return text ? text->text : std::string("(none)");
  }

  /// The screens the test's stand-ins replace.
  std::vector<GameState> standIns{GameState::Store, GameState::Settings};

 private:
  CountingBackend* _sounds = nullptr;
};
