#pragma once
// The central scene singleton of the main scene: runs the start-up sequence (settings, level
// progress, profile, store, UI scale, screen rectangle, audio switches), holds the screen state
// machine with the game-time scale and play-field dimmer of each state, owns the settings record
// and the online flag. It sits on top of the game: the controllers it names are declared here
// only, and the set-up (setup/main_scene.cpp) fills their fields from the main scene and the
// screen registry during the manager's start-up (findControllers), so no screen or gameplay
// header is included here or in the manager's code.

#include <functional>

#include "core/game_settings_data.h"
#include "core/game_types.h"
#include "core/mono_singleton.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine
class BasicController;
class CameracController;
class GameOverController;
class InGameController;
class InputController;
class LevelMenuController;
class LevelController;
class LoadingController;
class MainMenuController;
class OptionsController;
class PauseController;
class PlayerController;
class PoolManager;
class PopupController;
class ProbabilitiesController;
class SettingsController;
class StoreController;
class StoreMenuController;
class TutorialController;
class TutorialUIController;

class GameManager : public MonoSingleton<GameManager> {
 public:
  /// File name of the settings record in the save folder.
  static constexpr const char* GAME_SETTINGS = "GameSettings";

  // Controller registry: the one behaviour of each class in the main scene, and the screens'
  // controllers of the screen registry. The manager finds the profile and the store itself;
  // findControllers fills the others.
  /// The controller of the main menu's screen (the one the registry holds for MainMenu).
  engine::Weak<MainMenuController> mainMenuController;
  /// The in-game screen's controller (the one the registry holds for InGame).
  engine::Weak<InGameController> inGameController;
  /// The level menu's controller.
  engine::Weak<LevelMenuController> levelMenuController;
  /// The pause screen's controller.
  engine::Weak<PauseController> pauseController;
  /// The game-over screen's controller.
  engine::Weak<GameOverController> gameOverController;
  /// The options panel's controller (no state shows that panel).
  engine::Weak<OptionsController> optionController;
  /// The store screen's controller.
  engine::Weak<StoreMenuController> storeMenuController;
  /// The tutorial screen's controller.
  engine::Weak<TutorialController> tutorialController;
  /// The first-play help overlay over the in-game screen.
  engine::Weak<TutorialUIController> tutorialUIController;
  /// The settings screen's controller.
  engine::Weak<SettingsController> settingsController;
  engine::Weak<CameracController> cameracController;
  engine::Weak<InputController> inputController;
  engine::Weak<PlayerController> playerController;
  engine::Weak<PopupController> popupController;
  engine::Weak<LevelController> levelController;
  engine::Weak<LoadingController> loadingController;
  engine::Weak<ProbabilitiesController> probabilitiesController;
  engine::Weak<StoreController> storeController;
  /// Set in the scene only; not read through the manager.
  engine::Weak<PoolManager> poolManager;
  /// The play-field dimmer (the level controller's fadeTransform), active in every state but
  /// InGame.
  engine::Weak<engine::SceneObject> playFieldDimmer;

  /// The state before the first switch (set in the scene; MainMenu by default).
  GameState _currentState = GameState::MainMenu;
  GameSettingsData gameSettingsData;
  /// When set in the scene, the whole save folder is deleted at start.
  bool deleteAllData = false;
  /// True while the menu music "Audio/BGM/BGM" is playing.
  bool isMainBGMPlaying = false;
  /// The menus' backdrop: the camera's background on the main menu, the store, the settings
  /// and the coin menu (a level and the level menu colour it by band), so that a fade between
  /// two of them never shows the last band's colour.
  engine::Color menuBackground{0.09f, 0.11f, 0.20f, 1};

  GameState currentState() const { return _currentState; }
  GameState previousState() const { return _previousState; }
  engine::Camera* mainCamera() const;

  /// The visible screen in world units, computed once at start-up.
  engine::Rect screenWorldSpaceBounds() const { return _screenWordlSpaceBounds; }
  void SetScreenWorldSpaceBounds(engine::Rect rect) { _screenWordlSpaceBounds = rect; }

  /// The game speed of the stored speed index.
  float timeScale() const { return GameSpeed(gameSettingsData.indexScale); }
  /// Stores the speed index and saves the settings; the speed applies at the next InGame entry.
  void SetTimeScale(int index);
  /// 0 gives 1.0, 1 gives 1.2, 2 gives 1.4, any other index 1.6.
  static float GameSpeed(int index);

  /// The last answer of the reachability check (true until the first answer).
  bool IsConnectedToInternet() const { return _isConnectedToInternet; }
  /// Starts a new reachability check whose answer replaces the flag.
  void SetIsConnectedToInternet();

  /// The state switch: previous = current, current = state, then the state's start step.
  void SetGameState(GameState state);

  /// Settings = defaults, then the saved file over them (a missing file is created).
  void LoadGameSettings();
  void SaveGameSettings();

  /// Clears the player's per-level counters.
  void ResetControllers();

  /// Fills the controller fields beyond the profile and the store from the main scene and the
  /// screen registry, in the start-up once the store has read its items (set by the set-up).
  std::function<void(GameManager&)> findControllers;

  /// The start-up sequence.
  void OnCreate() override;
  void OnFrame() override;

 private:
  /// Game-time scale of the new state and the play-field dimmer.
  void OnStartState();

  GameState _previousState = GameState::MainMenu;
  engine::Rect _screenWordlSpaceBounds;
  bool _isConnectedToInternet = true;
};
