/*
 * Runs a level's ball supply around one flag, _startDrop, and two counters. An Initialize method
 * prepares the loaded scene, then a Start method clears the counters and opens releases; the
 * NORMAL timer in OnFrame and the REVERSE tap handler both end in SpawnBalls. Once _ballDropCount
 * reaches the level's total, OnFrame closes releases and hands over to the finish wait, which
 * compares the player's tallies with _ballsReleased and raises OnFinishedLevel. ContinueLevel
 * reopens releases by lowering _ballDropCount alone, and ResetLevel closes them and stops the
 * wait.
 */
#include "gameplay/level_controller.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "core/game_constants.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "data/item_look.h"
#include "data/level_manager.h"
#include "data/player_controller.h"
#include "data/store_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/routine/routine_wait.h"
#include "gameplay/ball.h"
#include "gameplay/create_mesh.h"
#include "gameplay/input_controller.h"
#include "gameplay/level_looks.h"
#include "gameplay/probabilities_controller.h"
#include "ui/ui_helper.h"

namespace {

constexpr float kTapRayDistance = 100;
constexpr float kTapScreenZ = -10;

/// The share of the screen height between the top edge and the dashed line, by band.
float DashDepth(LevelType type) {
  switch (type) {
    case LevelType::EASY:
      return 0.75f;
    case LevelType::NORMAL:
      return 0.6f;
    default:
      return 0.5f;
  }
}

}  // namespace

void LevelController::OnCreate() {
  ballHolesDictionary.clear();
  for (const BallHole& hole : ballHoles) {
    // emplace leaves an existing key alone, so of two entries with the same level index the first
    // one's points stay and the second is only logged.
    if (!ballHolesDictionary.emplace(hole.levelIndex, hole.ballHolePositions).second)
      engine::Log::Error("LevelController: drop points of level index {} are given twice",
                         hole.levelIndex);
  }
  _ballDropCount = 0;
  _startDrop = false;
}

void LevelController::OnFirstFrame() {
  // The set-up fills these when it builds the main scene; a controller built on its own finds
  // them here.
  if (!gameManager) gameManager = GameManager::instance();
  if (!poolManager) poolManager = PoolManager::instance();
  if (!levelManager) levelManager = LevelManager::instance();
  if (dashTransform) dashTransform->SetActive(false);
  // Looked up once here for OnClickDown to compare against; until then dashLayer holds -1.
  dashLayer = engine::Engine::Get().physics().layers().LayerIndex("dash");
}

float LevelController::GameClock() const { return static_cast<float>(engine::Time().gameTime()); }

// Gives 0 without a level manager or a current level, which OnFrame reads as a supply already used
// up.
int LevelController::CurrentTotalBalls() const {
  const LevelManager* levels = levelManager.get();
  return levels && levels->currentLevel() ? levels->currentLevel()->totalBalls : 0;
}

void LevelController::OnFrame() {
  // The check comes before AutomaticRelease, so the frame after the last ball closes the supply
  // before the timer can release another. Clearing _startDrop also keeps the wait from being
  // restarted on each later frame.
  if (_startDrop && _ballDropCount >= CurrentTotalBalls()) {
    StartFinishWait();
    _time = GameClock();
    _startDrop = false;
  }
  if (levelManager && levelManager->currentMode() == Mode::NORMAL) AutomaticRelease();
}

void LevelController::AutomaticRelease() {
  // With _time at 10 and an interval of 1.5, the release comes on the first frame whose clock is
  // past 11.5. _time then becomes that frame's clock, so a long frame yields one ball and no burst
  // to catch up.
  if (!_startDrop || !(GameClock() > _time + ballDropTime)) return;
  if (holePositions.empty()) {
    engine::Log::Error("LevelController: a NORMAL level without drop points cannot release");
    // Closing the supply here keeps the error from being logged again on every frame; no finish
    // wait is started on this path.
    _startDrop = false;
    return;
  }
  int index = engine::Engine::Get().random().Range(0, static_cast<int>(holePositions.size()));
  SpawnBalls(holePositions[static_cast<size_t>(index)]);
  _time = GameClock();
}

void LevelController::OnClickDown(engine::Vec3 position) {
  if (UIHelper::IsPointerOverUI() || !_startDrop) return;
  engine::Camera* camera = gameManager ? gameManager->mainCamera() : engine::Scenes().mainCamera();
  if (!camera) return;
  engine::Vec3 screen{position.x, position.y, kTapScreenZ};
  engine::Ray ray = camera->ScreenPointToRay(screen);
  auto hit = engine::Engine::Get().physics().Raycast(ray.origin, ray.direction, kTapRayDistance);
  // A tap that lands on the restricted area releases nothing; a ray that hits nothing, or an
  // object on another layer, lets the ball through.
  if (hit && hit->object && hit->object->layer() == dashLayer) return;
  engine::Vec3 world = camera->ScreenToWorldPoint(screen);
  SpawnBalls({world.x, world.y, 0});
}

void LevelController::SpawnBalls(engine::Vec3 position) {
  ProbabilitiesController* chance =
      gameManager ? gameManager->probabilitiesController.get() : nullptr;
  // The coin draw comes first because it decides which pool to take from. Without a probabilities
  // controller the release is a normal ball.
  const bool coin = chance && chance->ProbabilityCheck(_coinProbability);
  AudioManager::Instance().play_sfx("Audio/SFX/BallSpawn", {0, 0, 0}, 0);
  PoolManager* pools = poolManager.get();
  if (!pools) return;
  engine::SceneObject* copy =
      pools->GetObject(coin ? GameConstants::OBJ_COIN : GameConstants::OBJ_BALL);
  Ball* ball = copy ? copy->Get<Ball>() : nullptr;
  if (!ball) return;
  ball->Init();
  if (!coin) {
    StoreController* store = gameManager ? gameManager->storeController.get() : nullptr;
    if (store && store->currentBall() && levelManager && levelManager->currentLevel())
      ball->SetBallProperty(ItemLook::Resolve(store->currentBall()->icon),
                            levelManager->currentLevel()->type);
  }
  copy->transform().SetPosition(position);
  // A coin ball leaves before the counters, so it uses up a timer interval or a tap but none of
  // the supply: a level of 20 balls that rolls 2 coins makes 22 releases.
  if (coin) return;
  // Both counters move before the event is raised, so a listener that reads them sees this ball
  // included.
  ++_ballDropCount;
  ++_ballsReleased;
  CallOnBallDropped(1);
}

engine::Routine LevelController::FinishWait() {
  // The condition reads the counters afresh at each test, so a ball released while the wait runs
  // raises the sum it waits for. Without a player controller it stays false and the level does not
  // end.
  co_await engine::WaitUntil([this] {
    PlayerController* player = gameManager ? gameManager->playerController.get() : nullptr;
    // After a continue the total alone is reached already: the extra balls must settle too.
    const int due = std::max(CurrentTotalBalls(), _ballsReleased);
    return player && player->ballCollected() + player->ballMissed() >= due;
  });
  CallOnFinishedLevel(true);
}

void LevelController::StartFinishWait() {
  // One wait at a time: a second one would announce the same end twice.
  _finishWait.Stop();
  _finishWait = StartRoutine(FinishWait());
}

void LevelController::CheckFinishedLevel() { StartFinishWait(); }

bool LevelController::IsBallCollected(const Ball* ball) const {
  return std::any_of(spawnedBallList.begin(), spawnedBallList.end(),
                     [ball](const engine::Weak<Ball>& b) { return b.get() == ball; });
}

void LevelController::AddCollectedBalls(Ball* ball) {
  if (!IsBallCollected(ball)) spawnedBallList.emplace_back(ball);
}

void LevelController::RemoveCollectedBalls(const Ball* ball) {
  std::erase_if(spawnedBallList, [ball](const engine::Weak<Ball>& b) { return b.get() == ball; });
}

const std::vector<engine::Vec3>& LevelController::GetBallHolePositions(int levelIndex) const {
  // at() throws std::out_of_range for an index that was not authored, hence the precondition.
  return ballHolesDictionary.at(levelIndex);
}

void LevelController::InitializeNormalLevel() {
  auto& scenes = engine::Scenes();
  if (engine::SceneObject* area = scenes.FindObject("RestrictedArea")) area->SetActive(false);
  holePositions.clear();
  spawnedBallList.clear();
  engine::SceneObject* holes = scenes.FindObject("BallHoleParent");
  if (!holes) {
    engine::Log::Error("LevelController: the level scene has no active \"BallHoleParent\"");
    // Leaving here skips the backdrop and the markers too, and holePositions stays empty, so the
    // first timed release logs its error and stops.
    return;
  }
  holes->SetActive(true);
  for (engine::SceneObject* child : holes->children())
    holePositions.push_back(child->transform().position());
  gameplay::SpawnFieldBackdrop();
  // OnFirstFrame may not have filled poolManager yet when a level is prepared, so the shared
  // instance stands in.
  PoolManager* pools = poolManager ? poolManager.get() : PoolManager::instance();
  if (pools) gameplay::PlaceEntryMarkers(*pools, holePositions);
}

void LevelController::InitializeReverseLevel() {
  auto& scenes = engine::Scenes();
  gameplay::SpawnFieldBackdrop();
  if (engine::SceneObject* holes = scenes.FindObject("BallHoleParent")) holes->SetActive(false);
  engine::SceneObject* area = scenes.FindObject("RestrictedArea");
  if (!area) {
    // A missing area does not end the set-up: the dashed-line object is still placed below.
    engine::Log::Error("LevelController: the level scene has no active \"RestrictedArea\"");
  } else {
    area->SetActive(true);
    if (CreateMesh* mesh = area->Get<CreateMesh>()) mesh->DrawRestictedArea();
  }
  if (!dashTransform) return;
  dashTransform->SetActive(false);
  GameManager* manager = gameManager.get();
  LevelManager* levels = levelManager.get();
  if (!manager || !levels) return;
  engine::Rect screen = manager->screenWorldSpaceBounds();
  float f = DashDepth(levels->currentLevelType());
  // Measured down from the top edge: on a screen from y = -5 to 5, EASY gives 5 - 10 * 0.75 = -2.5
  // and NORMAL gives -1.
  dashTransform->transform().SetPosition(
      {0, screen.yMax() - (screen.yMax() - screen.yMin()) * f, 0});
}

void LevelController::SubscribeTaps(bool subscribe) {
  GameManager* manager = gameManager.get();
  InputController* input = manager ? manager->inputController.get() : nullptr;
  if (!input) return;
  if (subscribe)
    input->OnClickDown.Add(this, &LevelController::OnClickDown);
  else
    input->OnClickDown.Remove(this, &LevelController::OnClickDown);
}

void LevelController::StartNormalLevel(int /*levelIndex*/) {
  // Starting the interval now makes the first ball wait a full ballDropTime.
  _time = GameClock();
  _ballDropCount = 0;
  _ballsReleased = 0;
  _startDrop = true;
}

void LevelController::StartReverseLevel() {
  SubscribeTaps(true);
  _startDrop = true;
  _ballDropCount = 0;
  _ballsReleased = 0;
}

void LevelController::ContinueLevel(int addBalls) {
  _time = GameClock();
  _startDrop = true;
  // Only this counter goes back. With a total of 20 all released, a continue of 3 sets it to 17,
  // so three more normal balls fall before OnFrame closes the supply; _ballsReleased climbs to 23,
  // and the finish wait then needs 23 settled balls.
  _ballDropCount -= addBalls;
}

void LevelController::ResetLevel() {
  SubscribeTaps(false);
  if (PoolManager* pools = poolManager.get()) {
    pools->ResetAllObjectList(GameConstants::OBJ_BALL_HOLE);
    pools->ResetAllObjectList(GameConstants::OBJ_BALL);
    pools->ResetAllObjectList(GameConstants::OBJ_COIN);
  }
  _time = GameClock();
  // Must be cleared along with the counters: a flag left set would let the timer go on releasing
  // into the reset level.
  _startDrop = false;
  _ballDropCount = 0;
  _ballsReleased = 0;
  if (dashTransform) dashTransform->SetActive(false);
  spawnedBallList.clear();
  _finishWait.Stop();
}
