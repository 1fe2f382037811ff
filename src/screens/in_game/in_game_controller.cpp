/*
 * Takes a level through a chain of callbacks: a fresh entry opens a session, its loaded event
 * brings up the goal popup, the confirmation starts the level, and the finish event schedules the
 * end steps. Session events, delays, the continue offer and the ad capture the run number, so
 * raising _run disarms those of an earlier run. End steps falling due at a wrong moment are parked
 * in _pendingStep, and Initialize runs or drops them at the next entry. The session is held
 * weakly, so each use fetches it and allows for null.
 */
#include "screens/in_game/in_game_controller.h"

#include <fmt/format.h>
#include <cmath>
#include <utility>

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/utils.h"
#include "data/level_manager.h"
#include "data/player_controller.h"
#include "data/player_data.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "levels/level_session.h"
#include "screens/framework/ui_manager.h"
#include "screens/in_game/in_game_view.h"
#include "screens/loading/loading_controller.h"
#include "screens/popup/popup_controller.h"
#include "screens/tutorial/tutorial_ui_controller.h"
#include "services/ad_manager.h"

namespace {

/// A number as the goal text shows it: no decimals when it is whole.
std::string PlainNumber(float value) {
  // The size limit keeps the cast within range, and sends infinity, which equals its own floor, to
  // the other branch. 70.0 gives "70" and 62.5 gives "62.5".
  if (value == std::floor(value) && std::fabs(value) < 1e9f)
    return std::to_string(static_cast<long long>(value));
  return fmt::format("{}", value);
}

}  // namespace

std::string InGameController::GoalDescription(float percentage, int totalBalls) {
  // At 50 percent, 25 balls give 12.5, which rounds to 12 and is shown as 13; 27 balls give 13.5,
  // which rounds to 14 and is shown as 15.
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
  // OnDestroy takes this off again, so the engine does not call a controller that is gone.
  engine().focusLost().Add(this, &InGameController::OnFocusLost);
}

void InGameController::OnFirstFrame() {
  BasicController::OnFirstFrame();
  levelManager.Reset(LevelManager::instance());
}

void InGameController::OnDestroy() {
  engine().focusLost().Remove(this, &InGameController::OnFocusLost);
  LeaveSession();
}

PlayerController* InGameController::player() const {
  return gameManager ? gameManager->playerController.get() : nullptr;
}

int InGameController::remainingBalls() const {
  content::LevelSession* s = session();
  return s ? s->remainingBalls() : 0;
}

bool InGameController::levelLoaded() const {
  content::LevelSession* s = session();
  return s && s->loaded();
}

void InGameController::OnEnter() {
  BasicController::OnEnter();
  // Cleared before Initialize, which may run a parked step whose follow-up goes through
  // RunEndStep, where this flag is tested.
  _leaving = false;
  AddListener();
  Initialize();
}

void InGameController::Initialize() {
  InGameView* v = view();
  if (!v) return;
  // Fetched here as well, so an entry does not depend on OnFirstFrame having run.
  if (!levelManager) levelManager.Reset(LevelManager::instance());
  // Only a return from the pause screen with no reload requested resumes the level. Any other
  // entry, including one without a game manager, starts it anew.
  const bool fresh =
      _reloadOnNextEntry || !gameManager || gameManager->previousState() != GameState::Pause;
  // The request counts for one entry only; the next return from pause resumes again.
  _reloadOnNextEntry = false;
  if (!fresh) PlayBGM();
  v->Show(nullptr);
  if (PlayerController* p = player(); p && p->playerData()) v->SetCoins(p->playerData()->coins);
  if (fresh) {
    v->SetBallCollected(0, false);
    // Raised before the old session is left and the new one opened: late callbacks of the old run
    // no longer match, while the hooks made in OpenSession capture the new number.
    ++_run;
    _pendingStep = nullptr;
    _finishAnnounced = false;
    LeaveSession();
    if (gameManager && gameManager->loadingController)
      gameManager->loadingController->HideLoadingSceneTransition(nullptr);
    if (const LevelPtr& level = levelManager->currentLevel()) OpenSession(level);
  }
  currentLevel = levelManager->currentLevel();
  if (fresh && currentLevel) {
    v->SetTextRemainingBall(currentLevel->totalBalls);
    v->SetFillBallCount(0);
    v->SetPassMark(levelManager->GetLevelPercentageCompletion() / 100);
  } else if (currentLevel) {
    ShowCounters();  // back from the pause screen: the level's counters as they are now
  }
  if (currentLevel) levelManager->SetCameraBackground(currentLevel->type);
  // A fresh entry has just cleared the flag, so the button works. Back from pause, it stays
  // refused if the level finished in the meantime.
  EnablePause(!_finishAnnounced);
  // Back from the pause screen: an end step that fell due on the way there runs now.
  if (auto step = std::exchange(_pendingStep, nullptr)) (this->*step)();
}

void InGameController::ShowCounters() {
  InGameView* v = view();
  PlayerController* p = player();
  if (!v || !p || !currentLevel) return;
  v->SetBallCollected(p->ballCollected(), false);
  v->SetTextRemainingBall(remainingBalls());
  const float total = static_cast<float>(currentLevel->totalBalls);
  // 12 caught of 40 fill the bar to 0.3; a level without balls shows it empty instead of dividing
  // by zero.
  v->SetFillBallCount(total > 0 ? static_cast<float>(p->ballCollected()) / total : 0);
}

void InGameController::OnExit() {
  _leaving = true;
  RemoveListener();
  if (InGameView* v = view()) v->Hide([this] { ShowNextMenu(); });
}

void InGameController::AddListener() {
  if (InGameView* v = view()) _bindings.Add(v->btnPause, [this] { OnClickPause(); });
}

void InGameController::RemoveListener() {
  _bindings.RemoveAll();
  // Only paused: the level goes on during the fade-out, and its events still count.
  if (UIType != GameState::Pause) LeaveSession();
}

content::LevelSession* InGameController::session() const { return _session.get(); }

void InGameController::OpenSession(const LevelPtr& level) {
  engine::Weak<InGameController> self(this);
  const int run = _run;
  // Every hook checks that the same run of the level is still shown.
  auto forThisRun = [self, run](auto call) {
    // The weak reference covers a controller that is gone, the run number one that has moved on to
    // another run. The arguments are generic because the hooks differ: none for loaded, a bool for
    // ballCounted, a text for refused.
    return [self, run, call](auto... args) {
      InGameController* c = self.get();
      if (c && c->_run == run) (c->*call)(args...);
    };
  };
  content::LevelSessionEvents events;
  events.loaded = forThisRun(&InGameController::OnLevelLoaded);
  events.refused = forThisRun(&InGameController::OnLevelRefused);
  events.ballCounted = forThisRun(&InGameController::OnBallCounted);
  events.ballDropped = forThisRun(&InGameController::OnBallDropped);
  events.coinCounted = forThisRun(&InGameController::OnCoinCounted);
  events.finished = forThisRun(&InGameController::OnFinishedLevel);
  InGameView* v = view();
  _session.Reset(
      content::LevelSession::Open(level, v ? v->rectCoin.get() : nullptr, std::move(events)));
}

void InGameController::LeaveSession() {
  content::LevelSession* s = _session.get();
  // Cleared before Leave is called, so anything that comes back into this controller meanwhile
  // finds no session. It also makes a second LeaveSession harmless, which matters because several
  // ways out of a level lead here.
  _session.Reset(nullptr);
  if (s) s->Leave();
}

void InGameController::OnFrame() {
  if (!_session || !gameManager) return;
  const GameState state = gameManager->currentState();
  // Abandoned from the pause screen: the level is over for this screen.
  if (state != GameState::InGame && state != GameState::Pause) {
    LeaveSession();
    // End steps already scheduled for the abandoned level, up to 3 s ahead, now find a different
    // number and do nothing. With the session reference empty, the next frame returns at the top,
    // so the run is raised once.
    ++_run;
  }
}

void InGameController::PlayBGM() {
  content::LevelSession::PlayBandMusic(levelManager ? levelManager->currentLevelType()
                                                    : LevelType::EASY);
}

void InGameController::OnLevelLoaded() {
  if (!currentLevel) return;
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

void InGameController::OnGoalConfirmed() {
  const GameSettingsData& settings = gameManager->gameSettingsData;
  const Mode mode = levelManager->currentMode();
  if (settings.showTutorial) {
    const bool modeHelpDue =
        mode == Mode::REVERSE ? settings.showReverseModeTutorial : settings.showNormalModeTutorial;
    engine::Weak<InGameController> self(this);
    // If there is no help to show, the false result falls through to StartLevel and the mode's
    // flag stays set. If there is, the level starts in OnHelpClosed instead, hence the return.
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
  content::LevelSession* s = session();
  if (!s || !currentLevel) return;
  s->StartLevel();
  GameSettingsData& settings = gameManager->gameSettingsData;
  // OnHelpClosed clears its mode's flag only after calling this, so the start right after the
  // second help still finds that flag set. showTutorial then goes off at the following start.
  if (settings.showTutorial && !settings.showNormalModeTutorial &&
      !settings.showReverseModeTutorial) {
    settings.showTutorial = false;
    gameManager->SaveGameSettings();
  }
}

void InGameController::OnBallCounted(bool caught) {
  InGameView* v = view();
  PlayerController* p = player();
  if (!v || !p || !currentLevel) return;
  if (caught)
    v->SetFillBallCount(static_cast<float>(p->ballCollected()) /
                        static_cast<float>(currentLevel->totalBalls));
  v->SetBallCollected(p->ballCollected(), caught);
}

void InGameController::OnBallDropped() {
  if (InGameView* v = view()) v->SetTextRemainingBall(remainingBalls());
}

void InGameController::OnCoinCounted() {
  PlayerController* p = player();
  if (InGameView* v = view(); v && p && p->playerData()) v->SetCoins(p->playerData()->coins, true);
}

void InGameController::OnFinishedLevel() {
  _finishAnnounced = true;
  EnablePause(false);
  // The draw gives 0 or 1. The continue offer needs both a 0 and no stars, so a level with at
  // least one star goes to the game-over screen whatever is drawn. Without a player the stars
  // count as 0.
  const int r = engine().random().Range(0, 2);
  PlayerController* p = player();
  const int stars = p ? levelManager->ComputeStars(p->levelPercentage()) : 0;
  if (r != 0 || stars > 0)
    AfterDelay(kGameOverDelay, &InGameController::ShowGameOverScreen);
  else
    AfterDelay(kContinueOfferDelay, &InGameController::ShowContinueOffer);
}

// Whether the screen is current is judged when the delay ends, not when it is set. If the last
// ball lands during the fade-out to the pause screen, the step falls due there and waits for the
// return.
void InGameController::AfterDelay(float delay, void (InGameController::*call)()) {
  engine::Weak<InGameController> self(this);
  const int run = _run;
  Common::Utils::CallNextMethodOnDelay(
      [self, run, call] {
        InGameController* c = self.get();
        if (c && c->_run == run) c->RunEndStep(call);
      },
      delay);
}

void InGameController::RunEndStep(void (InGameController::*step)()) {
  // There is one slot: a second step parked before the next entry would replace the first.
  const bool current = !_leaving && gameManager && gameManager->currentState() == GameState::InGame;
  if (current)
    (this->*step)();
  else
    _pendingStep = step;
}

void InGameController::EnablePause(bool enabled) {
  if (InGameView* v = view(); v && v->btnPause) v->btnPause->interactable = enabled;
}

void InGameController::ShowContinueOffer() {
  PlayerController* p = player();
  if (!p || !currentLevel) return;
  // Counts every ball not caught, whether missed or never released: with 40 balls and 12 caught,
  // the offer is 28.
  const int addBall = currentLevel->totalBalls - p->ballCollected();
  engine::Weak<InGameController> self(this);
  const int run = _run;
  // The common way out of the offer: the popup gets it for both of its other callbacks, the ad
  // gets it as its last one, and it also runs when there is no ad manager.
  auto gameOver = [self, run] {
    InGameController* c = self.get();
    if (c && c->_run == run) c->ShowGameOverScreen();
  };
  auto watch = [self, run, addBall, gameOver] {
    // Looked up when the player chooses to watch, not when the offer opens.
    AdManager* ads = AdManager::instance();
    if (!ads) return gameOver();
    ads->WatchRewardedAds(
        kExtraBallsAd,
        [self, run, addBall](int) {
          InGameController* c = self.get();
          // A reward that arrives after the level was left or restarted adds no balls to the new
          // run.
          if (c && c->_run == run) c->OnContinueRewarded(addBall);
        },
        gameOver);
  };
  PopupController::ShowPopup("LEVEL FAILED",
                             fmt::format("WATCH ADS TO ADD {} MORE BALLS AND CONTINUE.", addBall),
                             "WATCH", "SKIP", true, false, true, watch, gameOver, gameOver);
}

void InGameController::OnContinueRewarded(int addBall) {
  // The continued level can finish a second time, which goes through OnFinishedLevel again and
  // sets the flag anew.
  _finishAnnounced = false;
  EnablePause(true);
  if (content::LevelSession* s = session()) s->ContinueLevel(addBall);
  // Read after ContinueLevel, so the HUD shows the session's count as it stands once the level
  // goes on.
  if (InGameView* v = view()) v->SetTextRemainingBall(remainingBalls());
}

void InGameController::OnClickPause() {
  // A game built without a pause screen (tests plug in sets of screens of their own) keeps the
  // HUD: leaving it for a screen that is not there would leave nothing on screen that works.
  if (!UIManager || !UIManager->uiDictionary.count(GameState::Pause)) {
    engine::Log::Warning("The game has no pause screen yet; the level goes on");
    return;
  }
  // The level has ended: what follows (the offer, the game-over screen) is on its way.
  if (_finishAnnounced) return;
  OnClickDefault(GameState::Pause, 0.2f);
}

void InGameController::OnFocusLost() {
  content::LevelSession* s = session();
  // The state and started checks are needed here because OnClickPause makes neither: a focus loss
  // can come at any time, while the button belongs to the HUD.
  if (!gameManager || gameManager->currentState() != GameState::InGame || !s || !s->started() ||
      s->finished())
    return;
  OnClickPause();
}

void InGameController::ShowGameOverScreen() {
  if (!gameManager || !gameManager->loadingController) return;
  engine::Weak<InGameController> self(this);
  const int run = _run;
  // The hand-over waits for the overlay's callback and passes through RunEndStep once more, since
  // the screen may have stopped being current since the overlay was requested.
  gameManager->loadingController->ShowLoadingSceneTransition([self, run] {
    InGameController* c = self.get();
    if (c && c->_run == run) c->RunEndStep(&InGameController::HandOverToGameOver);
  });
}

void InGameController::HandOverToGameOver() { OnClickDefault(GameState::GameOver, 0.2f); }
