#pragma once
// Base of every screen's controller. A screen is entered by the registry (OnEnter: the state
// switch, then the screen binds its buttons and fades in) and left through OnClickDefault
// (its handlers unbound at once, its view fades out, and the fade-out's end enters the next
// screen). So the game manager still reads the old state until the next screen is entered.
// Main thread only.

#include <functional>
#include <string>

#include "core/game_types.h"
#include "engine/core/behaviour.h"
#include "engine/core/component.h"

class GameManager;
class UIManager;

class BasicController : public engine::Behaviour {
 public:
  /// The state this screen stands for (set in the scene).
  GameState controllerType = GameState::MainMenu;
  /// The state to show once this screen has finished hiding.
  GameState UIType = GameState::MainMenu;

  /// In the base: takes the registry. Screens override it to fill and show their view.
  virtual void Initialize();
  /// In the base: the state switch to controllerType (screens call it first).
  virtual void OnEnter();
  /// In the base: nothing. Screens unbind their handlers and fade out here.
  virtual void OnExit() {}

  /// Hides this screen and shows `type` at once, without waiting for the fade-out.
  void ShowNextState(GameState type);

  /// Fills gameManager if nothing has yet.
  void OnFirstFrame() override;

  std::string className() const override { return "BasicController"; }

 protected:
  /// The standard way out of this screen towards `type`: records it, leaves this screen
  /// through the registry and plays the click. `time` is unused (callers pass 0.2).
  void OnClickDefault(GameState type, float time);
  /// Enters the screen recorded in UIType (the callback of a screen's fade-out).
  void ShowNextMenu();
  /// The registry singleton (screens set it on creation).
  engine::Weak<::UIManager> UIManager;
  /// The game manager singleton, filled on first use.
  engine::Weak<GameManager> gameManager;
};
