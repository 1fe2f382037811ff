#pragma once
// PLACEHOLDER until the real main menu lands: the view of a plain main menu with the game's
// name and the two mode buttons.

#include <string>

#include "engine/core/component.h"
#include "ui/basic_view.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class MainMenuPlaceholderView : public BasicView {
 public:
  engine::Weak<engine::Text> txtTitle;
  /// "NORMAL": the NORMAL mode's levels.
  engine::Weak<engine::Button> btnNormalMode;
  /// "REVERSE": the REVERSE mode's levels.
  engine::Weak<engine::Button> btnHardMode;

  std::string className() const override { return "MainMenuPlaceholderView"; }
};
