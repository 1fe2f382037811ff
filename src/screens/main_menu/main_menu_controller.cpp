/*
 * Runs the main menu as one screen of the state-driven UI. Entering fades the view in, binds the
 * buttons, then sees to music and the daily reward; a button that leads elsewhere goes through
 * OnClickDefault with the target state. Leaving unbinds the buttons first and moves on to the next
 * menu only when the fade-out reports its end. The view and the game manager are held weakly and
 * checked before use.
 */
#include "screens/main_menu/main_menu_controller.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "data/level_manager.h"
#include "data/player_controller.h"
#include "data/player_data.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/link_opener.h"
#include "engine/ui/button.h"
#include "screens/framework/ui_manager.h"
#include "screens/loading/loading_controller.h"
#include "screens/main_menu/main_menu_view.h"
#include "screens/popup/popup_controller.h"

namespace {

void SetShown(const engine::Weak<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.get()) b->object().SetActive(shown);
}

}  // namespace

void MainMenuController::OnCreate() {
  UIManager.Reset(UIManager::instance());
  mainMenuView.Reset(object().Get<MainMenuView>());
}

void MainMenuController::OnEnter() {
  // Has to come first: the first entry fills gameManager, which the overlay, music and daily
  // reward steps below all read.
  BasicController::OnEnter();
  MainMenuView* view = mainMenuView.get();
  if (view) view->Show(nullptr);
  if (GameManager* manager = gameManager.get(); manager && manager->loadingController)
    manager->loadingController->HideLoadingSceneTransition(nullptr);
  AddListener();
  Initialize();
  OfferDailyReward();
  // Checked only here so that the music and the daily reward still run when there is no view.
  if (!view) return;
  SetShown(view->btnFacebook, false);
  SetShown(view->btnRate, true);
  SetShown(view->btnMoreGames, true);
}

void MainMenuController::Initialize() {
  GameManager* manager = gameManager.get();
  // With music off the playing flag stays false, so a later entry with music on again still starts
  // the track.
  if (!manager || manager->isMainBGMPlaying || !manager->gameSettingsData.isBGMOn) return;
  AudioManager::Instance().play_bgm(MAIN_BGM, true);
  manager->isMainBGMPlaying = true;
}

void MainMenuController::OfferDailyReward() {
  // The offer keeps this pointer for a claim made later from its popup, so each entry hands it the
  // current player.
  if (gameManager) _dailyReward.OnMainMenuEntered(gameManager->playerController.get());
}

void MainMenuController::OnExit() {
  RemoveListener();
  // The fade-out can outlive this controller; the weak reference turns its callback into a no-op
  // in that case.
  engine::Weak<MainMenuController> self(this);
  if (MainMenuView* view = mainMenuView.get())
    view->Hide([self] {
      if (MainMenuController* menu = self.get()) menu->ShowNextMenu();
    });
}

void MainMenuController::AddListener() {
  MainMenuView* view = mainMenuView.get();
  if (!view) return;
  _bindings.Add(view->btnNormalMode, [this] { OnClickNormalMode(); });
  _bindings.Add(view->btnHardMode, [this] { OnClickHardMode(); });
  _bindings.Add(view->btnSettings, [this] { OnClickSettings(); });
  _bindings.Add(view->btnStore, [this] { OnClickStore(); });
  _bindings.Add(view->btnRate, [this] { OnClickRate(); });
  _bindings.Add(view->btnFacebook, [this] { OnClickFacebook(); });
  _bindings.Add(view->btnCoin, [this] { OnClickCoin(); });
  _bindings.Add(view->btnMoreGames, [this] { OnClickMoreGames(); });
}

void MainMenuController::RemoveListener() { _bindings.RemoveAll(); }

void MainMenuController::OnClickNormalMode() {
  // Set before the hand-over begins, so the chosen mode is already in place when the level menu is
  // entered.
  LevelManager::instance()->SetMode(Mode::NORMAL);
  OnClickDefault(GameState::LevelMenu, 0.2f);
}

void MainMenuController::OnClickHardMode() {
  LevelManager::instance()->SetMode(Mode::REVERSE);
  OnClickDefault(GameState::LevelMenu, 0.2f);
}

void MainMenuController::OnClickSettings() { OnClickDefault(GameState::Settings, 0.2f); }

void MainMenuController::OnClickStore() { OnClickDefault(GameState::Store, 0.2f); }

void MainMenuController::OnClickCoin() { OnClickDefault(GameState::BuyCoin, 0.2f); }

void MainMenuController::OnClickRate() {
  engine().links().Open(storePageLink);
  AudioManager::Instance().play_sfx("Audio/SFX/MouseClick", {0, 0, 0}, 0);
}

void MainMenuController::OnClickMoreGames() { engine().links().Open(developerPageLink); }

void MainMenuController::OnClickFacebook() {
  GameManager* manager = gameManager.get();
  PlayerController* player = manager ? manager->playerController.get() : nullptr;
  // A missing manager, player or player data counts as not logged in, and the popup opens.
  if (player && player->playerData() && player->playerData()->isLoggedInToFB) return;
  PopupController::ShowPopup(
      "FB LOGIN", "LOGIN TO FACEBOOK TO GET 50 COIN REWARD", "LOG IN", "", true, false, true, [] {},
      nullptr, nullptr);
}
