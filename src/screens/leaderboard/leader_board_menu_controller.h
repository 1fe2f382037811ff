#pragma once
// A leaderboard panel that no game state stands for, so the screen registry never enters it.
// It shows no scores and talks to no leaderboard service; its back button leads to the main
// menu. Main thread only.

#include <string>

#include "engine/core/component.h"
#include "screens/framework/basic_controller.h"
#include "screens/framework/button_bindings.h"

class LeaderBoardMenuView;

class LeaderBoardMenuController : public BasicController {
 public:
  /// Not used.
  static constexpr const char* LEADER_BOARD_ID = "LeaderBoard";

  engine::Weak<LeaderBoardMenuView> leaderBoardView;
  /// Not used.
  int tabIndex = 0;

  void OnCreate() override;
  /// Fades the view in.
  void Initialize() override;
  void OnEnter() override;
  void OnExit() override;

  void AddListener();
  void RemoveListener();

  /// To the main menu.
  void OnClickBack();

  std::string className() const override { return "LeaderBoardMenuController"; }

 private:
  ButtonBindings _bindings;
};
