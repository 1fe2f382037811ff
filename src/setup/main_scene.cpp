#include "setup/main_scene.h"

#include "audio/audio_manager.h"
#include "core/camerac_controller.h"
#include "core/game_constants.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "core/resource_manager.h"
#include "data/level_catalogue.h"
#include "data/level_manager.h"
#include "data/player_controller.h"
#include "data/store_catalogue.h"
#include "data/store_controller.h"
#include "engine/core/engine.h"
#include "engine/io/config.h"
#include "engine/render/camera.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_scaler.h"
#include "gameplay/input_controller.h"
#include "gameplay/level_controller.h"
#include "gameplay/probabilities_controller.h"
#include "screens/framework/main_canvas.h"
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
#include "services/ad_manager.h"
#include "services/leaderboard_manager.h"
#include "setup/object_templates.h"
#include "ui/ui_helper.h"

namespace content {
namespace {

using engine::SceneObject;

/// The menus' deep navy, until a band colours the camera.
constexpr engine::Color kMenuBackground{0.09f, 0.11f, 0.20f, 1};
/// The play-field dimmer: black at 55 %, over everything of the world.
constexpr engine::Color kDimmerColor{0, 0, 0, 0.55f};
constexpr int kDimmerSortOrder = 1000;
/// Seconds of game time between the balls of a NORMAL level.
constexpr float kBallDropSeconds = 1.5f;

SceneObject& Create(const char* name) { return engine::Scenes().CreateObject(name); }

void AddCamera() {
  SceneObject& rig = Create("Main Camera");
  rig.transform().SetPosition({0, 0, -10});
  auto& camera = rig.Add<engine::Camera>();
  camera.SetOrthographicSize(5);
  camera.SetBackgroundColor(kMenuBackground);
  rig.Add<CameracController>();
}

ObjectData Pool(const char* name, int count, const char* templateName) {
  ObjectData data;
  data.name = name;
  data.count = count;
  data.dataObject = templateName;
  data.shouldExpand = true;
  return data;
}

PoolManager& AddPools() {
  SceneObject& resources = Create("ResourceManager");
  auto& resourceManager = resources.Add<ResourceManager>();
  resourceManager.objectDefaultDataPool = {
      Pool(GameConstants::OBJ_BALL, 30, kBallTemplate),
      Pool(GameConstants::OBJ_COIN, 10, kCoinTemplate),
      Pool(GameConstants::OBJ_BALL_HOLE, 6, kBallHoleTemplate)};
  resourceManager.uiDataPool = {Pool(GameConstants::UI_LEVEL_SELECT, 30, kLevelSelectTemplate),
                                Pool(GameConstants::UI_STORE_ITEM, 12, kStoreItemTemplate)};
  resourceManager.effectDataPool = {Pool(GameConstants::HIT_EFFECT, 10, kHitEffectTemplate)};
  SceneObject& pools = Create("PoolManager");
  auto& poolManager = pools.Add<PoolManager>();
  poolManager.resourceManager.Reset(&resourceManager);
  return poolManager;
}

void AddDataOwners(const LevelCatalogue& levels, const StoreCatalogue& items) {
  auto& levelManager = Create("LevelManager").Add<LevelManager>();
  levels.ApplyTo(levelManager);
  levelManager.applyCameraBackground = [](engine::Color color) {
    if (engine::Camera* camera = engine::Scenes().mainCamera()) camera->SetBackgroundColor(color);
  };
  auto& player = Create("PlayerController").Add<PlayerController>();
  player.applyAudioFlags = [](bool isSFXOn, bool isBGMOn) {
    AudioManager::Instance().sfxOn = isSFXOn;
    AudioManager::Instance().bgmon(isBGMOn);
  };
  items.ApplyTo(Create("StoreController").Add<StoreController>());
  Create("ProbabilitiesController").Add<ProbabilitiesController>();
}

void AddLevelController() {
  SceneObject& controllerObject = Create("LevelController");
  auto& controller = controllerObject.Add<LevelController>();
  SceneObject& dimmer = Create("PlayFieldDimmer");
  auto& renderer = dimmer.Add<engine::SpriteRenderer>();
  renderer.SetSprite(dimmer.engine().textures().MakeSprite("white"));
  renderer.SetColor(kDimmerColor);
  renderer.SetSortingOrder(kDimmerSortOrder);
  // Far larger than any portrait screen's world rectangle, so it covers every aspect.
  dimmer.transform().SetLocalScale({20, 20, 1});
  controller.fadeTransform = &dimmer;
  controller.ballDropTime = kBallDropSeconds;
  // Kept inactive: the restricted area's dashed top edge is the line the player sees.
  SceneObject& dash = Create("DashLine");
  dash.SetActive(false);
  controller.dashTransform = &dash;
}

/// The rewarded ads, with the ad network's ids from the configuration.
void AddAdManager() {
  const engine::Config& config = engine::Engine::Get().config();
  auto& ads = Create("AdManager").Add<AdManager>();
  ads.appId = config.GetString("ads.appId", "catchfall-sim~0000000000");
  ads.ingameAddBallID = config.GetString("ads.rewardedUnitExtraBalls", "catchfall-sim~0000000001");
  ads.gameoverDoubleCoinsID =
      config.GetString("ads.rewardedUnitDoubleCoins", "catchfall-sim~0000000002");
  ads.addCointWatchAdID = config.GetString("ads.rewardedUnitCoins", "catchfall-sim~0000000003");
}

/// The leaderboard client, with the service's address and access codes from the configuration.
void AddLeaderboardManager() {
  const engine::Config& config = engine::Engine::Get().config();
  auto& board = Create("LeaderboardManager").Add<LeaderboardManager>();
  board.address =
      config.GetString("leaderboard.address", "https://leaderboard.catchfall.invalid/lb/");
  board.publicCode = config.GetString("leaderboard.readCode", "");
  board.privateCode = config.GetString("leaderboard.writeCode", "");
  board.caFile = config.GetString("leaderboard.caFile", "");
  // Requests always go to the https form of the address.
  board.IUpgradedAndGotSSL = true;
}

/// The game manager's controller fields beyond the profile and the store (which the manager
/// finds and reads itself): the one behaviour of each class in the main scene and the screens'
/// controllers of the screen registry, so the manager names them without knowing them; then the
/// coin chance of the ball look in use, known now that the store has read its items. Runs in
/// the manager's start-up, once every other object of the main scene is up.
void FillControllerFields(GameManager& game) {
  auto& scenes = engine::Scenes();
  game.loadingController = scenes.FindFirst<LoadingController>();
  game.probabilitiesController = scenes.FindFirst<ProbabilitiesController>();
  game.popupController = scenes.FindFirst<PopupController>();
  game.levelController = scenes.FindFirst<LevelController>();
  if (LevelController* level = game.levelController.get()) {
    game.playFieldDimmer = level->fadeTransform;
    level->gameManager = &game;
    level->poolManager = game.poolManager;
    level->levelManager = LevelManager::instance();
    StoreController* store = game.storeController.get();
    if (store && store->currentBall()) level->SetCoinProbability(store->currentBall()->value);
  }
  game.cameracController = scenes.FindFirst<CameracController>();
  game.inputController = scenes.FindFirst<InputController>();
  // The registry wakes before the game manager in the main scene, so its panels are known.
  if (UIManager* registry = UIManager::instance()) {
    game.mainMenuController = registry->GetContoller<MainMenuController>(GameState::MainMenu);
    game.inGameController = registry->GetContoller<InGameController>(GameState::InGame);
    game.levelMenuController = registry->GetContoller<LevelMenuController>(GameState::LevelMenu);
    game.pauseController = registry->GetContoller<PauseController>(GameState::Pause);
    game.gameOverController = registry->GetContoller<GameOverController>(GameState::GameOver);
    game.tutorialController = registry->GetContoller<TutorialController>(GameState::Tutorial);
    game.storeMenuController = registry->GetContoller<StoreMenuController>(GameState::Store);
    game.settingsController = registry->GetContoller<SettingsController>(GameState::Settings);
    UIHelper::canvasScaler = registry->canvasScaler();
  }
  game.optionController = scenes.FindFirst<OptionsController>();
  game.tutorialUIController = scenes.FindFirst<TutorialUIController>();
}

/// The game manager, last of the main scene, so its start-up finds everything else up.
void AddGameManager(PoolManager& pools) {
  auto& game = Create("GameManager").Add<GameManager>();
  game.poolManager = &pools;
  game.findControllers = FillControllerFields;
}

}  // namespace

bool BuildMainScene(engine::Scene&, const LevelCatalogue& levels, const StoreCatalogue& items,
                    const ScreenBuilders& screens) {
  AddCamera();
  BuildMainCanvas(screens);
  PoolManager& pools = AddPools();
  AddDataOwners(levels, items);
  AddLevelController();
  Create("InputController").Add<InputController>();
  AddAdManager();
  AddLeaderboardManager();
  AddGameManager(pools);
  return true;
}

}  // namespace content
