#pragma once
// STAND-IN until the real in-game screen lands: the screen of InGame. A fresh entry removes
// the transition overlay and loads the current level's scene on top of the main scene; the
// level-menu button covers the screen again, unloads the level scene and goes to the level
// menu, so leaving a level ends somewhere that works.

#include <string>

#include "engine/core/component.h"
#include "ui/basic_controller.h"
#include "ui/button_bindings.h"

class InGameStandInView;

class InGameStandInController : public BasicController {
 public:
  /// What the player sees when a level's scene cannot be loaded.
  static constexpr const char* kCannotLoad = "THIS LEVEL CANNOT BE LOADED";

  engine::Weak<InGameStandInView> inGameView;

  void OnCreate() override;
  void OnEnter() override;
  void OnExit() override;
  /// Fades in, names the level and, unless back from the pause, loads its scene.
  void Initialize() override;
  void OnFrame() override;

  void OnClickLevelMenu();

  std::string className() const override { return "InGameStandInController"; }

 private:
  ButtonBindings _bindings;
  bool _loading = false;
};
