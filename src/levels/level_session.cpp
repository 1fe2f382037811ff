#include "levels/level_session.h"

#include <optional>

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "data/level_manager.h"
#include "data/player_controller.h"
#include "data/store_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/ball.h"
#include "gameplay/bucket.h"
#include "gameplay/level_controller.h"
#include "gameplay/level_looks.h"
#include "levels/level_scene_loader.h"
#include "screens/framework/ui_manager.h"
#include "setup/item_templates.h"

namespace content {
namespace {

constexpr float kFrameSeconds = 1.0f / 60;
/// Where the stand-in coin counter sits: the HUD's top-right corner (UI units).
constexpr engine::Vec2 kCoinCounterOffset{-140, -120};

engine::Weak<LevelSession>& Running() {
  static engine::Weak<LevelSession> running;
  return running;
}

const char* BandMusic(LevelType type) {
  switch (type) {
    case LevelType::EASY:
      return "Audio/BGM/Easy";
    case LevelType::NORMAL:
      return "Audio/BGM/Normal";
    case LevelType::HARD:
      return "Audio/BGM/Hard";
  }
  return nullptr;
}

}  // namespace

LevelSession* LevelSession::Current() { return Running().get(); }

engine::Expected<LevelSession*> LevelSession::StartById(const std::string& mode, int id) {
  std::optional<Mode> parsed = ParseMode(mode);
  LevelPtr level = parsed ? LevelManager::instance()->GetLevel(*parsed, id) : nullptr;
  if (!level)
    return engine::Status::Failure("there is no level " + std::to_string(id) + " in mode " + mode);
  // A level file that would be refused at load is refused here, before the game leaves where
  // it is, so the message names the file, the object and the problem at once.
  if (auto read = LevelSceneLoader::Read(level->sceneIndex); !read)
    return engine::Status::Failure("level " + mode + ":" + std::to_string(id) +
                                   " cannot be played: " + read.message());
  engine::Expected<LevelSession*> session = Start(level);
  if (!session)
    return engine::Status::Failure("level " + mode + ":" + std::to_string(id) +
                                   " cannot be played: " + session.message());
  return session;
}

engine::Expected<LevelSession*> LevelSession::Start(const LevelPtr& level) {
  if (!level) return engine::Status::Failure("no level given");
  auto& scenes = engine::Scenes();
  if (!scenes.HasScene(level->sceneIndex))
    return engine::Status::Failure("no level scene is registered under scene index " +
                                   std::to_string(level->sceneIndex));
  if (LevelSession* old = Current()) old->End();
  // Under the level controller: the session lives in the main scene, not in the level's.
  LevelController* controller = GameManager::instance()->levelController.get();
  if (!controller) return engine::Status::Failure("the main scene has no level controller");
  engine::SceneObject& holder = scenes.CreateObject("LevelSession", &controller->object());
  auto& session = holder.Add<LevelSession>();
  Running().Reset(&session);
  session.Begin(level);
  return &session;
}

void LevelSession::Begin(const LevelPtr& level) {
  _level = level;
  LevelManager* levels = LevelManager::instance();
  levels->SetMode(level->mode);
  levels->SetLevelType(level->type);
  levels->SetLevel(level);
  GameManager* game = GameManager::instance();
  _controller = game->levelController;
  // Played without the screens: the main menu must not come up over the level.
  if (auto* screens = engine::Scenes().FindFirst<UIManager>())
    screens->showMainMenuOnFirstFrame = false;
  _stateBefore = game->currentState();
  game->SetGameState(GameState::InGame);
  AddListener();
  if (const char* music = BandMusic(level->type)) AudioManager::Instance().play_bgm(music, true);
  game->isMainBGMPlaying = false;
  if (game->playerController) game->playerController->ResetLocalPlayerData();
  _ballDroppedCount = level->totalBalls;
  levels->SetCameraBackground(level->type);
  MakeCoinCounter();

  auto op = engine::Scenes().LoadSceneAsync(level->sceneIndex);
  engine::Weak<LevelSession> self(this);
  op->completed.push_back([self](engine::AsyncOperation& done) {
    if (LevelSession* session = self.get()) session->OnSceneLoaded(done.succeeded);
  });
}

void LevelSession::OnSceneLoaded(bool succeeded) {
  engine::Scene* loaded = succeeded ? scene() : nullptr;
  if (!loaded) {
    engine::Log::Error("Level {} of {}: its scene (index {}) could not be loaded", _level->id,
                       ModeName(_level->mode), _level->sceneIndex);
    _failed = true;
    // Nothing of the level exists: the game goes back to the screen it came from rather
    // than stay in play with no level.
    RemoveListener();
    GameManager::instance()->SetGameState(_stateBefore);
    return;
  }
  engine::Scenes().SetActiveScene(loaded);
  LevelController* controller = _controller.get();
  if (!controller) return;
  if (_level->mode == Mode::REVERSE)
    controller->InitializeReverseLevel();
  else
    controller->InitializeNormalLevel();
  SpawnBucket();
  SpawnWalls();
  StartLevel();
}

void LevelSession::SpawnBucket() {
  gameplay::SpawnBucket(GameManager::instance()->storeController.get());
}

void LevelSession::SpawnWalls() {
  gameplay::SpawnWalls(GameManager::instance()->storeController.get());
}

void LevelSession::StartLevel() {
  LevelController* controller = _controller.get();
  if (_level->mode == Mode::REVERSE)
    controller->StartReverseLevel();
  else
    controller->StartNormalLevel(_level->level);
  _started = true;
}

void LevelSession::MakeCoinCounter() {
  if (Ball::coinCounter) return;  // a HUD already receives the coins
  engine::SceneObject* ui = engine::Scenes().FindObject("UI");
  if (!ui) return;
  engine::SceneObject& counter = engine::Scenes().CreateObject("CoinCounter", ui);
  auto& rect = counter.Add<engine::RectTransform>();
  rect.Set({1, 1}, {1, 1}, {0.5f, 0.5f}, kCoinCounterOffset, {96, 96});
  _coinCounter.Reset(&rect);
  Ball::coinCounter = [weak = _coinCounter] { return weak.get(); };
  _ownsCoinCounter = true;
}

engine::Scene* LevelSession::scene() const {
  if (!_level) return nullptr;
  engine::Scene* s = engine::Scenes().GetSceneByBuildIndex(_level->sceneIndex);
  return s && s->loaded() ? s : nullptr;
}

LevelCounters LevelSession::counters() const {
  PlayerController* player = GameManager::instance()->playerController.get();
  if (!player) return {};
  return {player->ballCollected(), player->ballMissed(), player->coinsCollected(),
          player->levelPercentage()};
}

void LevelSession::AddListener() {
  LevelController* c = _controller.get();
  if (!c || _listening) return;
  c->AddListenerOnBallCollected(this, &LevelSession::OnBallCollected);
  c->AddListenerOnBallDropped(this, &LevelSession::OnBallDropped);
  c->AddListenerOnFinishedLevel(this, &LevelSession::OnFinishedLevel);
  c->AddListenerOnBallMissed(this, &LevelSession::OnBallMissed);
  c->AddListenerOnCoinCollected(this, &LevelSession::OnCoinCollected);
  _listening = true;
}

void LevelSession::RemoveListener() {
  LevelController* c = _controller.get();
  if (!c || !_listening) return;
  c->RemoveLisetnerOnBallCollected(this, &LevelSession::OnBallCollected);
  c->RemoveLisetnerOnBallDropped(this, &LevelSession::OnBallDropped);
  c->RemoveLisetneOnFinishedLevel(this, &LevelSession::OnFinishedLevel);
  c->RemoveLisetneOnBallMissed(this, &LevelSession::OnBallMissed);
  c->RemoveLisetnerOnCoinCollected(this, &LevelSession::OnCoinCollected);
  _listening = false;
}

void LevelSession::OnBallCollected(int count) {
  PlayerController* player = GameManager::instance()->playerController.get();
  if (!player) return;
  player->AddBallCollected(count);
  const float share =
      static_cast<float>(player->ballCollected()) / static_cast<float>(_level->totalBalls);
  player->SetLevelPercentage(share * 100);
}

void LevelSession::OnBallDropped(int count) { _ballDroppedCount -= count; }

void LevelSession::OnBallMissed(int count) {
  if (PlayerController* player = GameManager::instance()->playerController.get())
    player->AddBallMissed(count);
}

void LevelSession::OnCoinCollected(int count) {
  if (PlayerController* player = GameManager::instance()->playerController.get())
    player->AddCoinsCollected(count);
}

void LevelSession::OnFinishedLevel(bool isFinished) {
  if (isFinished) _finished = true;
}

void LevelSession::Step(engine::Engine& engine, int frames) {
  for (int i = 0; i < frames; ++i) engine.Frame(kFrameSeconds);
}

bool LevelSession::RunUntilFinished(engine::Engine& engine, float maxSeconds) {
  engine::Weak<LevelSession> self(this);
  const double end = engine.clock().gameTime() + maxSeconds;
  while (self && !_finished && !_failed && engine.clock().gameTime() < end) Step(engine, 1);
  return self && _finished;
}

void LevelSession::End() {
  if (LevelController* c = _controller.get()) c->ResetLevel();
  RemoveListener();
  if (_level && engine::Scenes().GetSceneByBuildIndex(_level->sceneIndex))
    engine::Scenes().UnloadSceneAsync(_level->sceneIndex);
  object().Destroy();
}

void LevelSession::OnDestroy() {
  RemoveListener();
  if (engine::RectTransform* rect = _coinCounter.get()) rect->object().Destroy();
  if (_ownsCoinCounter) Ball::coinCounter = nullptr;
  if (Running().get() == this) Running().Reset(nullptr);
}

}  // namespace content
