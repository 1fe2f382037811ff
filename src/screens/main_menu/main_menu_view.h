#pragma once
// The main menu's controls: the two mode buttons, the store, settings and coin buttons, the
// rate and more-games links and a Facebook-login button that the menu keeps hidden. The
// buttons' looks and captions come from the scene; the balance shown beside the coin icon is
// kept up to date by its own CoinBalance behaviour.

#include <string>

#include "engine/core/component.h"
#include "screens/framework/basic_view.h"

namespace engine {
class Button;
}  // namespace engine

class MainMenuView : public BasicView {
 public:
  engine::Weak<engine::Button> btnNormalMode;
  engine::Weak<engine::Button> btnHardMode;
  engine::Weak<engine::Button> btnSettings;
  engine::Weak<engine::Button> btnStore;
  engine::Weak<engine::Button> btnFacebook;
  engine::Weak<engine::Button> btnRate;
  engine::Weak<engine::Button> btnCoin;
  engine::Weak<engine::Button> btnMoreGames;

  /// Nothing to prepare: the scene sets every control.
  void Init() {}

  std::string className() const override { return "MainMenuView"; }
};
