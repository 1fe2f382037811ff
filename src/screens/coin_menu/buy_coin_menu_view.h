#pragma once
// The coin menu's controls: the watch-an-ad button, and the back and close buttons that both
// lead to the main menu. Captions and pictures come from the scene.

#include <string>

#include "engine/core/component.h"
#include "screens/framework/basic_view.h"

namespace engine {
class Button;
}  // namespace engine

class BuyCoinMenuView : public BasicView {
 public:
  engine::Weak<engine::Button> btnWatchAds;
  engine::Weak<engine::Button> btnBack;
  engine::Weak<engine::Button> btnClose;

  std::string className() const override { return "BuyCoinMenuView"; }
};
