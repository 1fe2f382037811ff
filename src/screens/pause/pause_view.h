#pragma once
// The pause screen's controls: back to the main menu, resume, back to the level menu, and the
// close button at the card's corner (which resumes too). Main thread only.

#include <string>

#include "engine/core/component.h"
#include "screens/framework/basic_view.h"

namespace engine {
class Button;
}

class PauseView : public BasicView {
 public:
  engine::Weak<engine::Button> btnMainMenu;
  engine::Weak<engine::Button> btnResume;
  engine::Weak<engine::Button> btnLevel;
  engine::Weak<engine::Button> btnClose;

  /// Nothing to prepare: the buttons come from the scene.
  void Init() {}

  std::string className() const override { return "PauseView"; }
};
