/*
 * Runs the game's start-up and its screen state machine. OnCreate loads the saved data before it
 * applies what depends on it, such as the audio switches. Later, each SetGameState call records
 * the old state and then adjusts the clock, the dimmer and the camera background for the new one.
 * The settings record is shared by the speed, audio and save code.
 */
#include "core/game_manager.h"

#include "audio/audio_manager.h"
#include "core/camerac_controller.h"
#include "core/game_constants.h"
#include "core/utils.h"
#include "data/level_manager.h"
#include "data/player_controller.h"
#include "data/store_controller.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "ui/ui_helper.h"

engine::Camera* GameManager::mainCamera() const { return engine::Scenes().mainCamera(); }

// A negative index also falls through to 1.6, so a damaged settings value still yields a usable
// speed.
float GameManager::GameSpeed(int index) {
  switch (index) {
    case 0:
      return 1.0f;
    case 1:
      return 1.2f;
    case 2:
      return 1.4f;
    default:
      return 1.6f;
  }
}

void GameManager::OnCreate() {
  Common::Utils::SetRoutineHost(this);
  // Deletion has to precede the loads below; afterwards, the old settings and progress would
  // already be in memory.
  if (deleteAllData) Common::Utils::DeleteAllData();
  SetIsConnectedToInternet();
  LoadGameSettings();
  LevelManager::instance()->Load();

  playerController = engine::Scenes().FindFirst<PlayerController>();
  if (playerController) playerController->Init();
  storeController = engine::Scenes().FindFirst<StoreController>();
  if (storeController) storeController->Init();
  if (findControllers) findControllers(*this);

  UIHelper::UpdateUIScale();
  _screenWordlSpaceBounds = Common::Utils::ScreenToWorldSpaceRect(mainCamera());

  AudioManager::Instance().bgmon(gameSettingsData.isBGMOn);
  AudioManager::Instance().sfxon(gameSettingsData.isSFXOn);
  LevelManager::instance()->SetEffectColor(LevelType::EASY);
}

void GameManager::OnFrame() { UIHelper::UpdateUIScale(); }

void GameManager::SetTimeScale(int index) {
  gameSettingsData.indexScale = index;
  SaveGameSettings();
}

void GameManager::SetIsConnectedToInternet() {
  // The answer may arrive after this manager is gone, so the callback holds it weakly and then
  // drops the result.
  engine::Weak<GameManager> self(this);
  Common::Utils::CheckInternetConnection([self](bool connected) {
    if (GameManager* manager = self.get()) manager->_isConnectedToInternet = connected;
  });
}

void GameManager::SetGameState(GameState state) {
  // Setting the current state again also overwrites the previous one: InGame followed by InGame
  // leaves both as InGame.
  _previousState = _currentState;
  _currentState = state;
  OnStartState();
}

void GameManager::OnStartState() {
  auto& clock = engine::Time();
  switch (_currentState) {
    case GameState::MainMenu:
    case GameState::GameOver:
    case GameState::LevelMenu:
      clock.SetTimeScale(1.0f);
      break;
    case GameState::InGame:
      // Set on every entry, which also ends a pause: with speed index 1 the clock goes from 0 back
      // to 1.2.
      clock.SetTimeScale(timeScale());
      break;
    case GameState::Pause:
      // The zero outlasts the pause screen: going from Pause to Settings keeps the clock stopped
      // until a state that sets its own scale.
      clock.SetTimeScale(0);
      break;
    default:
      break;  // Store, Tutorial, Settings and BuyCoin keep the scale they find.
  }
  if (engine::SceneObject* dimmer = playFieldDimmer.get())
    dimmer->SetActive(_currentState != GameState::InGame);
  switch (_currentState) {
    case GameState::MainMenu:
    case GameState::Store:
    case GameState::Settings:
    case GameState::BuyCoin:
      if (engine::Camera* camera = mainCamera()) camera->SetBackgroundColor(menuBackground);
      break;
    default:
      break;
  }
}

void GameManager::LoadGameSettings() {
  // Starting from a fresh record keeps values of an earlier load from surviving where the file
  // supplies none.
  gameSettingsData = GameSettingsData{};
  Common::Utils::Load(GAME_SETTINGS, GameConstants::DATA_DIRECTORY(), gameSettingsData);
}

void GameManager::SaveGameSettings() {
  Common::Utils::Save(GAME_SETTINGS, GameConstants::DATA_DIRECTORY(), gameSettingsData);
}

void GameManager::ResetControllers() {
  if (playerController) playerController->ResetLocalPlayerData();
}
