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
#include "gameplay/input_controller.h"
#include "gameplay/level_controller.h"
#include "gameplay/probabilities_controller.h"
#include "screens/framework/main_canvas.h"
#include "services/ad_manager.h"
#include "services/leaderboard_manager.h"
#include "setup/object_templates.h"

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
  Create("GameManager").Add<GameManager>().poolManager = &pools;
  return true;
}

}  // namespace content
