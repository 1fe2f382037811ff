#pragma once
// The screen of BuyCoin: free coins for a rewarded video. Offline, the watch button only warns
// (every time it is pressed) and asks for no ad; online it asks for the coin ad, and an ad
// watched to its end offers the coins in a popup whose OK grants them (an ad closed early
// gives nothing and shows nothing). The menu stays open after the grant. Back and close lead
// to the main menu, whichever screen opened this one. Main thread only.

#include <string>

#include "engine/core/component.h"
#include "screens/framework/basic_controller.h"
#include "screens/framework/button_bindings.h"

class BuyCoinMenuView;

class BuyCoinMenuController : public BasicController {
 public:
  /// The rewarded-ad purpose of free coins, and the coins one watched ad gives.
  static constexpr int WATCH_ADS_PURPOSE = 2;
  static constexpr int WATCH_ADS_COINS = 5;

  engine::Weak<BuyCoinMenuView> buyCoinsView;

  void OnCreate() override;
  /// Fades the view in.
  void Initialize() override;
  /// The state switch to BuyCoin, the buttons bound, then Initialize().
  void OnEnter() override;
  /// Unbinds the buttons, then fades out towards UIType.
  void OnExit() override;

  void AddListener();
  void RemoveListener();

  /// The warning when offline; otherwise the coin ad, whose reward offers the coins.
  void OnClickWatchAds();
  /// Back and close: to the main menu.
  void OnClickClose();

  std::string className() const override { return "BuyCoinMenuController"; }

 private:
  /// The reward popup; its OK adds the coins.
  void OfferReward();

  ButtonBindings _bindings;
};
