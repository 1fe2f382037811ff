#include "screens/in_game/in_game_controller.h"

#include <fmt/format.h>
#include <cmath>

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/utils.h"
#include "data/level_manager.h"
#include "data/player_controller.h"
#include "data/player_data.h"
#include "data/store_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "gameplay/ball.h"
#include "gameplay/bucket.h"
#include "gameplay/level_controller.h"
#include "gameplay/level_looks.h"
#include "levels/loaded_scene_manager.h"
#include "screens/framework/ui_manager.h"
#include "screens/in_game/in_game_view.h"
#include "screens/loading/loading_controller.h"
#include "screens/popup/popup_controller.h"
#include "screens/tutorial/tutorial_ui_controller.h"
#include "services/ad_manager.h"

namespace {

/// A number as the goal text shows it: no decimals when it is whole.
std::string PlainNumber(float value) {
  if (value == std::floor(value) && std::fabs(value) < 1e9f)
    return std::to_string(static_cast<long long>(value));
  return fmt::format("{}", value);
}

}  // namespace

std::string InGameController::GoalDescription(float percentage, int totalBalls) {
  const float share = percentage / 100.0f * static_cast<float>(totalBalls);
  // nearbyint rounds in the default mode: to the nearest, an exact half to the even neighbour.
  const float balls = std::nearbyint(share) + 1;
  return fmt::format("COMPLETE STAGE BY COLLECTING {}% Of THE TOTAL BALL OR {} BALLS OR MORE!",
                     PlainNumber(percentage), PlainNumber(balls));
}

void InGameController::OnCreate() {
  UIManager.Reset(UIManager::instance());
  inGameView.Reset(object().Get<InGameView>());
  if (InGameView* v = view()) v->SetBallCollected(0, false);
  // Caught coins fly to the HUD's coin icon.
  engine::Weak<InGameView> weakView = inGameView;
  Ball::coinCounter = [weakView]() -> engine::RectTransform* {
    InGameView* v = weakView.get();
    return v ? v->rectCoin.get() : nullptr;
  };
}

void InGameController::OnFirstFrame() {
  BasicController::OnFirstFrame();
  levelManager.Reset(LevelManager::instance());
}

void InGameController::OnDestroy() {
  RemoveLevelListeners();
  Ball::coinCounter = nullptr;
}

PlayerController* InGameController::player() const {
  return gameManager ? gameManager->playerController.get() : nullptr;
}

LevelController* InGameController::levelController() const {
  return gameManager ? gameManager->levelController.get() : nullptr;
}

void InGameController::OnEnter() {
  BasicController::OnEnter();
  AddListener();
  Initialize();
}

void InGameController::Initialize() {
  InGameView* v = view();
  if (!v) return;
  if (!levelManager) levelManager.Reset(LevelManager::instance());
  const bool fresh =
      _reloadOnNextEntry || !gameManager || gameManager->previousState() != GameState::Pause;
  _reloadOnNextEntry = false;
  PlayBGM();
  v->Show(nullptr);
  if (PlayerController* p = player(); p && p->playerData()) v->SetCoins(p->playerData()->coins);
  if (fresh) {
    v->SetBallCollected(0, false);
    ++_run;
    _levelLoaded = false;
    if (gameManager && gameManager->loadingController)
      gameManager->loadingController->HideLoadingSceneTransition(nullptr);
    if (PlayerController* p = player()) p->ResetLocalPlayerData();
    if (const LevelPtr& level = levelManager->currentLevel()) {
      engine::Weak<InGameController> self(this);
      const int run = _run;
      LoadedSceneManager::instance()->LoadSceneLevel(
          level->sceneIndex,
          [self, run] {
            InGameController* c = self.get();
            if (c && c->_run == run) c->OnLevelLoaded();
          },
          [self, run](const std::string& why) {
            InGameController* c = self.get();
            if (c && c->_run == run) c->OnLevelRefused(why);
          });
    }
  }
  currentLevel = levelManager->currentLevel();
  if (fresh && currentLevel) {
    _ballDroppedCount = currentLevel->totalBalls;
    v->SetTextRemainingBall(_ballDroppedCount);
    v->SetFillBallCount(0);
  } else if (currentLevel) {
    ShowCounters();  // back from the pause screen: the level's counters as they are now
  }
  if (currentLevel) levelManager->SetCameraBackground(currentLevel->type);
}

void InGameController::ShowCounters() {
  InGameView* v = view();
  PlayerController* p = player();
  if (!v || !p || !currentLevel) return;
  v->SetBallCollected(p->ballCollected(), false);
  v->SetTextRemainingBall(_ballDroppedCount);
  const float total = static_cast<float>(currentLevel->totalBalls);
  v->SetFillBallCount(total > 0 ? static_cast<float>(p->ballCollected()) / total : 0);
}

void InGameController::OnExit() {
  RemoveListener();
  if (InGameView* v = view()) v->Hide([this] { ShowNextMenu(); });
}

void InGameController::AddListener() {
  if (InGameView* v = view()) _bindings.Add(v->btnPause, [this] { OnClickPause(); });
  AddLevelListeners();
}

void InGameController::RemoveListener() {
  _bindings.RemoveAll();
  // Only paused: the level goes on during the fade-out, and its events still count.
  if (UIType != GameState::Pause) RemoveLevelListeners();
}

void InGameController::AddLevelListeners() {
  LevelController* c = levelController();
  if (!c || _listenedController) return;
  c->AddListenerOnBallCollected(this, &InGameController::OnBallCollected);
  c->AddListenerOnBallDropped(this, &InGameController::OnBallDropped);
  c->AddListenerOnFinishedLevel(this, &InGameController::OnFinishedLevel);
  c->AddListenerOnBallMissed(this, &InGameController::OnBallMissed);
  c->AddListenerOnCoinCollected(this, &InGameController::OnCoinCollected);
  _listenedController.Reset(c);
}

void InGameController::RemoveLevelListeners() {
  LevelController* c = _listenedController.get();
  _listenedController.Reset(nullptr);
  if (!c) return;
  c->RemoveLisetnerOnBallCollected(this, &InGameController::OnBallCollected);
  c->RemoveLisetnerOnBallDropped(this, &InGameController::OnBallDropped);
  c->RemoveLisetneOnFinishedLevel(this, &InGameController::OnFinishedLevel);
  c->RemoveLisetneOnBallMissed(this, &InGameController::OnBallMissed);
  c->RemoveLisetnerOnCoinCollected(this, &InGameController::OnCoinCollected);
}

void InGameController::OnFrame() {
  if (!_listenedController || !gameManager) return;
  const GameState state = gameManager->currentState();
  // Abandoned from the pause screen: the level is over for this screen.
  if (state != GameState::InGame && state != GameState::Pause) {
    RemoveLevelListeners();
    _levelLoaded = false;
    ++_run;
  }
}

void InGameController::PlayBGM() {
  const LevelType band = levelManager ? levelManager->currentLevelType() : LevelType::EASY;
  switch (band) {
    case LevelType::EASY:
      AudioManager::Instance().play_bgm("Audio/BGM/Easy", true);
      break;
    case LevelType::NORMAL:
      AudioManager::Instance().play_bgm("Audio/BGM/Normal", true);
      break;
    case LevelType::HARD:
      AudioManager::Instance().play_bgm("Audio/BGM/Hard", true);
      break;
  }
  if (gameManager) gameManager->isMainBGMPlaying = false;
}

void InGameController::OnLevelLoaded() {
  LevelController* c = levelController();
  if (!c || !currentLevel) return;
  if (levelManager->currentMode() == Mode::REVERSE)
    c->InitializeReverseLevel();
  else
    c->InitializeNormalLevel();
  SpawnBucket();
  SpawnWalls();
  _levelLoaded = true;
  engine::Weak<InGameController> self(this);
  const int run = _run;
  PopupController::ShowPopup(
      "LEVEL GOAL",
      GoalDescription(levelManager->GetLevelPercentageCompletion(), currentLevel->totalBalls), "OK",
      "", true, false, false,
      [self, run] {
        InGameController* controller = self.get();
        if (controller && controller->_run == run) controller->OnGoalConfirmed();
      },
      nullptr, nullptr);
}

void InGameController::OnLevelRefused(const std::string& why) {
  engine::Log::Error("The level cannot be played: {}", why);
  PopupController::ShowOkPopup(LEVEL_NOT_LOADED, why, nullptr);
  // Nothing of the level exists, so the HUD would have nothing to show: back to where levels
  // are chosen (the main menu when the game has no level menu).
  const bool hasLevelMenu = UIManager && UIManager->uiDictionary.count(GameState::LevelMenu);
  OnClickDefault(hasLevelMenu ? GameState::LevelMenu : GameState::MainMenu, 0.2f);
}

void InGameController::SpawnBucket() {
  gameplay::SpawnBucket(gameManager ? gameManager->storeController.get() : nullptr);
}

void InGameController::SpawnWalls() {
  gameplay::SpawnWalls(gameManager ? gameManager->storeController.get() : nullptr);
}

void InGameController::OnGoalConfirmed() {
  const GameSettingsData& settings = gameManager->gameSettingsData;
  const Mode mode = levelManager->currentMode();
  if (settings.showTutorial) {
    const bool modeHelpDue =
        mode == Mode::REVERSE ? settings.showReverseModeTutorial : settings.showNormalModeTutorial;
    engine::Weak<InGameController> self(this);
    if (modeHelpDue && ShowModeHelp(mode, [self, mode] {
          if (InGameController* c = self.get()) c->OnHelpClosed(mode);
        }))
      return;
  }
  StartLevel();
}

bool InGameController::ShowModeHelp(Mode mode, std::function<void()> onClosed) {
  TutorialUIController* help = gameManager ? gameManager->tutorialUIController.get() : nullptr;
  if (!help) return false;
  if (mode == Mode::REVERSE)
    help->ShowReverseTutorial(true, std::move(onClosed));
  else
    help->ShowNormalTutorial(true, std::move(onClosed));
  return true;
}

void InGameController::OnHelpClosed(Mode mode) {
  StartLevel();
  GameSettingsData& settings = gameManager->gameSettingsData;
  (mode == Mode::REVERSE ? settings.showReverseModeTutorial : settings.showNormalModeTutorial) =
      false;
  gameManager->SaveGameSettings();
}

void InGameController::StartLevel() {
  LevelController* c = levelController();
  if (!c || !currentLevel) return;
  if (levelManager->currentMode() == Mode::REVERSE)
    c->StartReverseLevel();
  else
    c->StartNormalLevel(currentLevel->level);
  GameSettingsData& settings = gameManager->gameSettingsData;
  if (settings.showTutorial && !settings.showNormalModeTutorial &&
      !settings.showReverseModeTutorial) {
    settings.showTutorial = false;
    gameManager->SaveGameSettings();
  }
}

void InGameController::OnBallCollected(int count) {
  PlayerController* p = player();
  if (!p || !currentLevel) return;
  p->AddBallCollected(count);
  const float share =
      static_cast<float>(p->ballCollected()) / static_cast<float>(currentLevel->totalBalls);
  if (InGameView* v = view()) v->SetFillBallCount(share);
  p->SetLevelPercentage(share * 100);
  if (InGameView* v = view()) v->SetBallCollected(p->ballCollected(), true);
}

void InGameController::OnBallDropped(int count) {
  _ballDroppedCount -= count;
  if (InGameView* v = view()) v->SetTextRemainingBall(_ballDroppedCount);
}

void InGameController::OnBallMissed(int count) {
  PlayerController* p = player();
  if (!p) return;
  p->AddBallMissed(count);
  if (InGameView* v = view()) v->SetBallCollected(p->ballCollected(), false);
}

void InGameController::OnCoinCollected(int count) {
  PlayerController* p = player();
  if (!p) return;
  p->AddCoinsCollected(count);
  if (InGameView* v = view(); v && p->playerData()) v->SetCoins(p->playerData()->coins, true);
}

void InGameController::OnFinishedLevel(bool isFinished) {
  if (!isFinished) return;
  const int r = engine().random().Range(0, 2);
  PlayerController* p = player();
  const int stars = p ? levelManager->ComputeStars(p->levelPercentage()) : 0;
  if (r != 0 || stars > 0)
    AfterDelay(kGameOverDelay, &InGameController::ShowGameOverScreen);
  else
    AfterDelay(kContinueOfferDelay, &InGameController::ShowContinueOffer);
}

void InGameController::AfterDelay(float delay, void (InGameController::*call)()) {
  engine::Weak<InGameController> self(this);
  const int run = _run;
  Common::Utils::CallNextMethodOnDelay(
      [self, run, call] {
        InGameController* c = self.get();
        if (c && c->_run == run) (c->*call)();
      },
      delay);
}

void InGameController::ShowContinueOffer() {
  PlayerController* p = player();
  if (!p || !currentLevel) return;
  const int addBall = currentLevel->totalBalls - p->ballCollected();
  engine::Weak<InGameController> self(this);
  const int run = _run;
  auto gameOver = [self, run] {
    InGameController* c = self.get();
    if (c && c->_run == run) c->ShowGameOverScreen();
  };
  auto watch = [self, run, addBall, gameOver] {
    AdManager* ads = AdManager::instance();
    if (!ads) return gameOver();
    ads->WatchRewardedAds(
        kExtraBallsAd,
        [self, run, addBall](int) {
          InGameController* c = self.get();
          if (c && c->_run == run) c->OnContinueRewarded(addBall);
        },
        gameOver);
  };
  PopupController::ShowPopup("LEVEL FAILED",
                             fmt::format("WATCH ADS TO ADD {} MORE BALLS AND CONTINUE.", addBall),
                             "WATCH", "SKIP", true, false, true, watch, gameOver, gameOver);
}

void InGameController::OnContinueRewarded(int addBall) {
  if (LevelController* c = levelController()) c->ContinueLevel(addBall);
  _ballDroppedCount = addBall;
  if (InGameView* v = view()) v->SetTextRemainingBall(_ballDroppedCount);
}

void InGameController::OnClickPause() {
  // Until the pause screen is part of the game the HUD stays: leaving it for a screen that
  // is not there would leave nothing on screen that works.
  if (!UIManager || !UIManager->uiDictionary.count(GameState::Pause)) {
    engine::Log::Warning("The game has no pause screen yet; the level goes on");
    return;
  }
  OnClickDefault(GameState::Pause, 0.2f);
}

void InGameController::ShowGameOverScreen() {
  if (!gameManager || !gameManager->loadingController) return;
  engine::Weak<InGameController> self(this);
  gameManager->loadingController->ShowLoadingSceneTransition([self] {
    if (InGameController* c = self.get()) c->OnClickDefault(GameState::GameOver, 0.2f);
  });
}
