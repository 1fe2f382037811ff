#include "core/game_manager.h"

#include "audio/audio_manager.h"
#include "core/camerac_controller.h"
#include "core/game_constants.h"
#include "core/utils.h"
#include "data/level_manager.h"
#include "data/player_controller.h"
#include "data/store_controller.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "gameplay/input_controller.h"
#include "gameplay/level_controller.h"
#include "gameplay/probabilities_controller.h"
#include "screens/framework/basic_controller.h"
#include "screens/framework/ui_manager.h"
#include "screens/game_over/game_over_controller.h"
#include "screens/in_game/in_game_controller.h"
#include "screens/level_menu/level_menu_controller.h"
#include "screens/loading/loading_controller.h"
#include "screens/main_menu/main_menu_controller.h"
#include "screens/options/options_controller.h"
#include "screens/pause/pause_controller.h"
#include "screens/popup/popup_controller.h"
#include "screens/settings/settings_controller.h"
#include "screens/store/store_menu_controller.h"
#include "screens/tutorial/tutorial_controller.h"
#include "screens/tutorial/tutorial_ui_controller.h"
#include "ui/ui_helper.h"

engine::Camera* GameManager::mainCamera() const { return engine::Scenes().mainCamera(); }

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
  auto& scenes = engine::Scenes();
  Common::Utils::SetRoutineHost(this);
  if (deleteAllData) Common::Utils::DeleteAllData();
  SetIsConnectedToInternet();
  LoadGameSettings();
  LevelManager::instance()->Load();

  playerController = scenes.FindFirst<PlayerController>();
  if (playerController) playerController->Init();
  storeController = scenes.FindFirst<StoreController>();
  if (storeController) storeController->Init();
  loadingController = scenes.FindFirst<LoadingController>();
  probabilitiesController = scenes.FindFirst<ProbabilitiesController>();
  popupController = scenes.FindFirst<PopupController>();

  levelController = scenes.FindFirst<LevelController>();
  if (levelController && storeController && storeController->currentBall())
    levelController->SetCoinProbability(storeController->currentBall()->value);

  cameracController = scenes.FindFirst<CameracController>();
  inputController = scenes.FindFirst<InputController>();
  FindScreenControllers();

  if (UIManager* registry = UIManager::instance())
    UIHelper::canvasScaler = registry->canvasScaler();
  UIHelper::UpdateUIScale();
  _screenWordlSpaceBounds = Common::Utils::ScreenToWorldSpaceRect(mainCamera());

  AudioManager::Instance().bgmon(gameSettingsData.isBGMOn);
  AudioManager::Instance().sfxon(gameSettingsData.isSFXOn);
  LevelManager::instance()->SetEffectColor(LevelType::EASY);
}

void GameManager::FindScreenControllers() {
  // The registry wakes before the game manager in the main scene, so its panels are known.
  if (UIManager* registry = UIManager::instance()) {
    mainMenuController = registry->GetContoller<MainMenuController>(GameState::MainMenu);
    inGameController = registry->GetContoller<InGameController>(GameState::InGame);
    levelMenuController = registry->GetContoller<LevelMenuController>(GameState::LevelMenu);
    pauseController = registry->GetContoller<PauseController>(GameState::Pause);
    gameOverController = registry->GetContoller<GameOverController>(GameState::GameOver);
    tutorialController = registry->GetContoller<TutorialController>(GameState::Tutorial);
    storeMenuController = registry->GetContoller<StoreMenuController>(GameState::Store);
    settingsController = registry->GetContoller<SettingsController>(GameState::Settings);
  }
  optionController = engine::Scenes().FindFirst<OptionsController>();
  tutorialUIController = engine::Scenes().FindFirst<TutorialUIController>();
}

void GameManager::OnFrame() { UIHelper::UpdateUIScale(); }

void GameManager::SetTimeScale(int index) {
  gameSettingsData.indexScale = index;
  SaveGameSettings();
}

void GameManager::SetIsConnectedToInternet() {
  engine::Weak<GameManager> self(this);
  Common::Utils::CheckInternetConnection([self](bool connected) {
    if (GameManager* manager = self.get()) manager->_isConnectedToInternet = connected;
  });
}

void GameManager::SetGameState(GameState state) {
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
      clock.SetTimeScale(timeScale());
      break;
    case GameState::Pause:
      clock.SetTimeScale(0);
      break;
    default:
      break;  // Store, Tutorial, Settings and BuyCoin keep the scale they find.
  }
  if (levelController && levelController->fadeTransform)
    levelController->fadeTransform->SetActive(_currentState != GameState::InGame);
}

void GameManager::LoadGameSettings() {
  gameSettingsData = GameSettingsData{};
  Common::Utils::Load(GAME_SETTINGS, GameConstants::DATA_DIRECTORY(), gameSettingsData);
}

void GameManager::SaveGameSettings() {
  Common::Utils::Save(GAME_SETTINGS, GameConstants::DATA_DIRECTORY(), gameSettingsData);
}

void GameManager::ResetControllers() {
  if (playerController) playerController->ResetLocalPlayerData();
}
