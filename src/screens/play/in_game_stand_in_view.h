#pragma once
// STAND-IN until the real in-game screen lands: names the level being played and offers the
// way back to the level menu.

#include <string>

#include "engine/core/component.h"
#include "ui/basic_view.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class InGameStandInView : public BasicView {
 public:
  /// "LEVEL 3".
  engine::Weak<engine::Text> txtLevel;
  /// Empty while the level loads and plays; says so when its scene cannot be loaded.
  engine::Weak<engine::Text> txtStatus;
  /// "LEVELS": back to the level menu.
  engine::Weak<engine::Button> btnLevelMenu;

  void SetLevel(int level);
  void SetStatus(const std::string& status);

  std::string className() const override { return "InGameStandInView"; }
};
