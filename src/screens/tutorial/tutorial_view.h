#pragma once
// The tutorial screen's view: one button back to the main menu, found by its object's name.
// Main thread only.

#include <string>

#include "engine/core/component.h"
#include "screens/framework/basic_view.h"

namespace engine {
class Button;
}

class TutorialView : public BasicView {
 public:
  /// The object name the main-menu button is found by.
  static constexpr const char* BUTTON_MAINMENU = "MainMenu";

  engine::Weak<engine::Button> btnMainMenu;

  /// btnMainMenu = the first button under the view (inactive ones too) named BUTTON_MAINMENU.
  void Init();

  std::string className() const override { return "TutorialView"; }
};
