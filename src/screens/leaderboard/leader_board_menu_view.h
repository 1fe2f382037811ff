#pragma once
// A leaderboard panel's one control: the way back to the main menu. It shows no scores.

#include <string>

#include "engine/core/component.h"
#include "screens/framework/basic_view.h"

namespace engine {
class Button;
}  // namespace engine

class LeaderBoardMenuView : public BasicView {
 public:
  engine::Weak<engine::Button> btnBack;

  std::string className() const override { return "LeaderBoardMenuView"; }
};
