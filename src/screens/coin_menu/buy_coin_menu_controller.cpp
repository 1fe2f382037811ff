/*
 * Runs the free-coins screen from entry to exit. Entering binds the buttons and fades the view in;
 * a watch press passes a connection check, the ad and a reward popup before coins are added;
 * leaving unbinds the buttons and, after the fade-out, enters the next screen. The ad and fade
 * callbacks hold this controller weakly, because it may be gone when they run.
 */
#include "screens/coin_menu/buy_coin_menu_controller.h"

#include "core/game_manager.h"
#include "data/player_controller.h"
#include "screens/coin_menu/buy_coin_menu_view.h"
#include "screens/framework/ui_manager.h"
#include "screens/popup/popup_controller.h"
#include "services/ad_manager.h"

void BuyCoinMenuController::OnCreate() {
  UIManager.Reset(UIManager::instance());
  buyCoinsView.Reset(object().Get<BuyCoinMenuView>());
}

void BuyCoinMenuController::OnEnter() {
  // Comes first because it also fills gameManager, without which OnClickWatchAds() does nothing.
  BasicController::OnEnter();
  AddListener();
  Initialize();
}

void BuyCoinMenuController::Initialize() {
  if (BuyCoinMenuView* view = buyCoinsView.get()) view->Show(nullptr);
}

void BuyCoinMenuController::OnExit() {
  // Unbound before the fade, so a press during it cannot start a second exit.
  RemoveListener();
  engine::Weak<BuyCoinMenuController> self(this);
  if (BuyCoinMenuView* view = buyCoinsView.get())
    view->Hide([self] {
      if (BuyCoinMenuController* menu = self.get()) menu->ShowNextMenu();
    });
}

void BuyCoinMenuController::AddListener() {
  BuyCoinMenuView* view = buyCoinsView.get();
  if (!view) return;
  _bindings.Add(view->btnWatchAds, [this] { OnClickWatchAds(); });
  _bindings.Add(view->btnBack, [this] { OnClickClose(); });
  _bindings.Add(view->btnClose, [this] { OnClickClose(); });
}

void BuyCoinMenuController::RemoveListener() { _bindings.RemoveAll(); }

void BuyCoinMenuController::OnClickClose() { OnClickDefault(GameState::MainMenu, 0.2f); }

void BuyCoinMenuController::OnClickWatchAds() {
  GameManager* manager = gameManager.get();
  if (!manager) return;
  if (!manager->IsConnectedToInternet()) {
    PopupController::ShowOkPopup("WARNING!", "YOU ARE NOT CONNECTED TO THE INTERNET.", nullptr);
    return;
  }
  engine::Weak<BuyCoinMenuController> self(this);
  AdManager::instance()->WatchRewardedAds(WATCH_ADS_PURPOSE, [self](int /*index*/) {
    if (BuyCoinMenuController* menu = self.get()) menu->OfferReward();
  });
}

void BuyCoinMenuController::OfferReward() {
  // The popup holds the game manager, not this menu, so OK can still add the coins after the menu
  // has gone.
  engine::Weak<GameManager> manager(gameManager);
  PopupController::ShowPopup(
      "HOORAY!", "YOU NOW HAVE 5 COINS.", "OK", "", true, false, false,
      [manager] {
        GameManager* game = manager.get();
        if (game && game->playerController) game->playerController->AddCoin(WATCH_ADS_COINS);
      },
      nullptr, nullptr);
}
