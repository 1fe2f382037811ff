/*
 * Runs the screen that follows a level: Initialize reads the run's figures from the player, has
 * the level scene unloaded, stores the progress and fills the view, while OpenCard shows the card
 * once the transition has gone. The opening, the offer and the reward carry a weak reference and
 * the entry number, so they do nothing after the controller is gone or the screen was entered
 * again. The buttons are bound at the end of Initialize or, when a double-coins offer is due,
 * together with that offer. Restart, next level and close leave under the overlay; the main menu
 * button leaves directly.
 */
#include "screens/game_over/game_over_controller.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/utils.h"
#include "data/level_manager.h"
#include "data/player_controller.h"
#include "engine/core/scene_object.h"
#include "gameplay/level_controller.h"
#include "levels/loaded_scene_manager.h"
#include "screens/framework/ui_manager.h"
#include "screens/game_over/game_over_view.h"
#include "screens/loading/loading_controller.h"
#include "screens/popup/popup_controller.h"
#include "services/ad_manager.h"

namespace {

void PlaySound(const char* path) {
  AudioManager::Instance().play_sfx(path, {0, 0, 0}, 1, true, 1, 0);
}

}  // namespace

void GameOverController::OnCreate() {
  UIManager.Reset(UIManager::instance());
  gameOverView.Reset(object().Get<GameOverView>());
}

void GameOverController::OnFirstFrame() {
  BasicController::OnFirstFrame();
  levelManager.Reset(LevelManager::instance());
}

void GameOverController::OnEnter() {
  BasicController::OnEnter();
  Initialize();
}

void GameOverController::Initialize() {
  GameOverView* view = gameOverView.get();
  if (!view || !gameManager) return;
  // Makes the callbacks of earlier entries stale: one that captured 1 does nothing once this is 2.
  ++_entry;
  if (!player) player.Reset(gameManager->playerController.get());
  // OnFirstFrame sets this as well, but it is looked up here too because the lines below use it
  // unchecked.
  if (!levelManager) levelManager.Reset(LevelManager::instance());
  if (LevelController* level = gameManager->levelController.get()) level->ResetLevel();
  PlayerController* p = player.get();
  // The player's figures are read after ResetLevel, so that call must leave them intact; without a
  // player the run counts as 0 percent.
  const float percentage = p ? p->levelPercentage() : 0;
  const int stars = levelManager->ComputeStars(percentage);
  _stars = stars;  // before the scene goes: with none loaded the card opens at once
  engine::Weak<GameManager> game = gameManager;
  engine::Weak<GameOverController> self(this);
  const int entry = _entry;
  // The card opens, and its stars light, once the transition's disc has gone: its last
  // bounces would otherwise cover the card's middle.
  auto open = [self, entry] {
    GameOverController* c = self.get();
    if (c && c->_entry == entry) c->OpenCard();
  };
  LoadedSceneManager::instance()->LoadSceneLevel(0, [game, open] {
    // With no overlay on show there is no disc to wait for, so the card opens straight away.
    LoadingController* overlay = game ? game->loadingController.get() : nullptr;
    if (overlay && overlay->hasShow)
      overlay->HideLoadingSceneTransition(open);
    else
      open();
  });
  currentLevel = levelManager->currentLevel();
  nextLevel = levelManager->nextLevel();
  const bool won = stars > 0;
  KeepProgress(stars);
  view->SetTitle(won);
  if (p) view->SetStats(percentage, p->ballCollected(), p->ballMissed(), p->coinsCollected());
  view->SetStatus(won);
  view->SetNextLevelShown(won && nextLevel != nullptr);
  if (!won) {
    PlaySound("Audio/SFX/LoseGO");
    AddListener();
    return;
  }
  // On this path the buttons stay unbound for the 2 s until the offer, so a tap on them in between
  // does nothing.
  if (gameManager->IsConnectedToInternet() && p && p->coinsCollected() >= 1) {
    Common::Utils::CallNextMethodOnDelay(
        [self, entry] {
          GameOverController* c = self.get();
          if (c && c->_entry == entry) c->ShowDoubleCoinsOffer();
        },
        kDoubleCoinsDelay);
  } else {
    AddListener();
  }
  PlaySound("Audio/SFX/WinGO");
}

void GameOverController::OpenCard() {
  GameOverView* view = gameOverView.get();
  if (!view) return;
  view->Show(nullptr);
  view->SetStars(_stars);
}

void GameOverController::KeepProgress(int stars) {
  if (!currentLevel) return;
  if (currentLevel->levelData.stars < stars) currentLevel->levelData.stars = stars;
  // This can only unlock: a level already open is skipped, and a locked one stays locked at 0
  // stars and opens from 1 star.
  if (nextLevel && nextLevel->levelData.locked) nextLevel->levelData.locked = stars < 1;
  if (stars < 1) return;  // a lost run changes no saved progress
  // One won level on disk, whole: the next level's unlock first, then the stars.
  Common::SaveFiles::Group won;
  if (nextLevel) nextLevel->Save();
  currentLevel->Save();
}

void GameOverController::ShowDoubleCoinsOffer() {
  // The popup is given no handler besides the one for watching, so the card's buttons are bound
  // here or they would stay dead after a skip.
  AddListener();
  engine::Weak<GameOverController> self(this);
  const int entry = _entry;
  auto watch = [self, entry] {
    AdManager* ads = AdManager::instance();
    if (!ads) return;
    ads->WatchRewardedAds(kDoubleCoinsAd, [self, entry](int) {
      GameOverController* c = self.get();
      if (c && c->_entry == entry) c->OnDoubleCoinsRewarded();
    });
  };
  PopupController::ShowPopup("DOUBLE YOUR COINS", "WATCH ADS TO DOUBLE YOUR COINS.", "WATCH",
                             "SKIP", true, false, true, watch, nullptr, nullptr);
}

void GameOverController::OnDoubleCoinsRewarded() {
  PlayerController* p = player.get();
  if (!p) return;
  p->AddCoinsCollected(p->coinsCollected());
  // The count is read again after the call, so the card shows it with the reward included.
  if (GameOverView* view = gameOverView.get()) view->SetCoinsCollected(p->coinsCollected());
}

void GameOverController::OnExit() {
  // Unbound first, so a tap during the fade cannot start a second leave.
  RemoveListener();
  if (GameOverView* view = gameOverView.get()) {
    view->Hide([this] { ShowNextMenu(); });
    view->ResetView();
  }
}

void GameOverController::AddListener() {
  GameOverView* view = gameOverView.get();
  // A second call while handlers are bound adds nothing; otherwise one tap would run each handler
  // twice.
  if (!view || !_bindings.empty()) return;
  _bindings.Add(view->btnRestart, [this] { OnClickRestart(); });
  _bindings.Add(view->btnMainMenu, [this] { OnClickMain(); });
  _bindings.Add(view->btnClose, [this] { OnClickClose(); });
  _bindings.Add(view->btnNextLevel, [this] { OnClickNextLevel(); });
}

void GameOverController::RemoveListener() { _bindings.RemoveAll(); }

void GameOverController::LeaveUnderOverlay(GameState next) {
  // Without an overlay nothing happens and the buttons stay bound.
  if (!gameManager || !gameManager->loadingController) return;
  // The overlay takes every touch from here on; no second tap reaches this screen.
  RemoveListener();
  engine::Weak<GameOverController> self(this);
  gameManager->loadingController->ShowLoadingSceneTransition([self, next] {
    if (GameOverController* c = self.get()) c->OnClickDefault(next, 0.2f);
  });
}

void GameOverController::OnClickRestart() { LeaveUnderOverlay(GameState::InGame); }

void GameOverController::OnClickNextLevel() {
  if (!nextLevel) return;
  levelManager->SetLevel(nextLevel);
  levelManager->SetLevelType(nextLevel->type);
  LeaveUnderOverlay(GameState::InGame);
}

void GameOverController::OnClickClose() { LeaveUnderOverlay(GameState::LevelMenu); }

void GameOverController::OnClickMain() { OnClickDefault(GameState::MainMenu, 0.2f); }
