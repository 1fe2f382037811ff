#pragma once
// The screen of MainMenu, the hub the game starts on and every menu returns to. The mode
// buttons set the mode and lead to the level menu; store, settings and coins lead to their
// screens, all through the standard hand-over (the menu's handlers are gone before its
// fade-out starts, so a second tap does nothing). Rate and more games open the game's store
// page and the maker's page and leave the menu where it is. Entering the menu removes a
// transition overlay that may still cover the screen, starts the title music unless it is
// playing already (or music is off) and hides the Facebook button. Main thread only.

#include <string>

#include "engine/core/component.h"
#include "screens/framework/basic_controller.h"
#include "screens/framework/button_bindings.h"
#include "screens/main_menu/daily_reward_offer.h"

class MainMenuView;

class MainMenuController : public BasicController {
 public:
  /// The title music, started once until a level's music replaces it.
  static constexpr const char* MAIN_BGM = "Audio/BGM/BGM";

  engine::Weak<MainMenuView> mainMenuView;
  /// The game's page in the app store (rate) and the maker's page (more games): configuration
  /// values the scene fills in.
  std::string storePageLink;
  std::string developerPageLink;

  void OnCreate() override;
  /// Nothing: the first entry fills the game manager reference.
  void OnFirstFrame() override {}
  /// Starts the title music unless it is playing already or music is off.
  void Initialize() override;
  /// The state switch, the fade-in, the overlay removed, the buttons bound, the music, and
  /// the Facebook button hidden (rate and more games shown).
  void OnEnter() override;
  /// Unbinds the buttons, then fades out towards UIType.
  void OnExit() override;

  void AddListener();
  void RemoveListener();

  /// NORMAL mode, then the level menu.
  void OnClickNormalMode();
  /// REVERSE mode, then the level menu.
  void OnClickHardMode();
  void OnClickSettings();
  void OnClickStore();
  /// Opens the store page and plays the mouse click; the menu stays.
  void OnClickRate();
  /// The login offer, unless the player is logged in already; the menu stays.
  void OnClickFacebook();
  void OnClickCoin();
  /// Opens the maker's page, without a sound; the menu stays.
  void OnClickMoreGames();

  std::string className() const override { return "MainMenuController"; }

 private:
  /// Offers the daily reward when one waits (each entry of the main menu).
  void OfferDailyReward();

  ButtonBindings _bindings;
  DailyRewardOffer _dailyReward;
};
