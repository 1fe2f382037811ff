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
#include "gameplay/level_controller.h"
#include "gameplay/level_looks.h"
#include "levels/level_scene_loader.h"
#include "levels/loaded_scene_manager.h"

namespace content {
namespace {

constexpr float kFrameSeconds = 1.0f / 60;
/// Where the stand-in coin counter of a level played with no screen sits: the HUD's top-right
/// corner (UI units).
constexpr engine::Vec2 kCoinCounterOffset{-140, -120};

engine::Weak<LevelSession>& Running() {
  static engine::Weak<LevelSession> running;
  return running;
}

PlayerController* Player() { return GameManager::instance()->playerController.get(); }

}  // namespace

LevelSession* LevelSession::Current() { return Running().get(); }

void LevelSession::PlayBandMusic(LevelType band) {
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
  GameManager::instance()->isMainBGMPlaying = false;
}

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

LevelSession* LevelSession::Create(const LevelPtr& level) {
  if (LevelSession* old = Current()) old->Leave();
  // Under the level controller: the session lives in the main scene, not in the level's.
  LevelController* controller = GameManager::instance()->levelController.get();
  if (!controller) return nullptr;
  engine::SceneObject& holder =
      engine::Scenes().CreateObject("LevelSession", &controller->object());
  auto& session = holder.Add<LevelSession>();
  session._level = level;
  session._controller = controller;
  Running().Reset(&session);
  return &session;
}

engine::Expected<LevelSession*> LevelSession::Start(const LevelPtr& level) {
  if (!level) return engine::Status::Failure("no level given");
  if (!engine::Scenes().HasScene(level->sceneIndex))
    return engine::Status::Failure("no level scene is registered under scene index " +
                                   std::to_string(level->sceneIndex));
  // The new load unloads the old level's scene.
  if (LevelSession* old = Current()) {
    if (LevelController* c = old->_controller.get()) c->ResetLevel();
    old->Leave();
  }
  GameManager* game = GameManager::instance();
  if (!game->levelController)
    return engine::Status::Failure("the main scene has no level controller");
  // With no screen, the session makes the level current and enters play as the level menu
  // and the in-game screen would.
  LevelManager* levels = LevelManager::instance();
  levels->SetMode(level->mode);
  levels->SetLevelType(level->type);
  levels->SetLevel(level);
  const GameState before = game->currentState();
  game->SetGameState(GameState::InGame);
  LevelSession* session = Create(level);
  session->_autoStart = true;
  session->_stateBefore = before;
  levels->SetCameraBackground(level->type);
  session->MakeCoinCounter();
  session->Begin(level, session->_ownCoinCounter.get());
  return session;
}

LevelSession* LevelSession::Open(const LevelPtr& level, engine::RectTransform* coinCounter,
                                 LevelSessionEvents events) {
  if (!level) return nullptr;
  LevelSession* session = Create(level);
  if (!session) return nullptr;
  session->_events = std::move(events);
  session->Begin(level, coinCounter);
  return session;
}

void LevelSession::Begin(const LevelPtr& level, engine::RectTransform* coinCounter) {
  AddListener();
  PlayBandMusic(level->type);
  if (PlayerController* player = Player()) player->ResetLocalPlayerData();
  _ballDroppedCount = level->totalBalls;
  if (LevelController* controller = _controller.get()) controller->coinCounter.Reset(coinCounter);
  engine::Weak<LevelSession> self(this);
  LoadedSceneManager::instance()->LoadSceneLevel(
      level->sceneIndex,
      [self] {
        if (LevelSession* session = self.get()) session->OnSceneLoaded();
      },
      [self](const std::string& why) {
        if (LevelSession* session = self.get()) session->OnSceneRefused(why);
      });
}

void LevelSession::OnSceneLoaded() {
  LevelController* controller = _controller.get();
  if (!controller || !scene()) return;
  if (_level->mode == Mode::REVERSE)
    controller->InitializeReverseLevel();
  else
    controller->InitializeNormalLevel();
  StoreController* store = GameManager::instance()->storeController.get();
  gameplay::SpawnBucket(store);
  gameplay::SpawnWalls(store);
  _loaded = true;
  if (_events.loaded) _events.loaded();
}

void LevelSession::OnFrame() {
  // With no screen the level starts in the frame after its set-up, once the bucket and walls
  // have had their first frame, as in the game, where the goal popup comes between.
  if (_autoStart && _loaded && !_started) StartLevel();
}

void LevelSession::OnSceneRefused(const std::string& why) {
  engine::Log::Error("Level {} of {}: its scene (index {}) could not be loaded", _level->id,
                     ModeName(_level->mode), _level->sceneIndex);
  _failed = true;
  // Nothing of the level exists: with no screen, the game goes back to the state it came
  // from rather than stay in play with no level.
  RemoveListener();
  if (_autoStart) GameManager::instance()->SetGameState(_stateBefore);
  if (_events.refused) _events.refused(why);
}

void LevelSession::StartLevel() {
  LevelController* controller = _controller.get();
  if (!controller || !_loaded) return;
  if (_level->mode == Mode::REVERSE)
    controller->StartReverseLevel();
  else
    controller->StartNormalLevel(_level->level);
  _started = true;
}

void LevelSession::ContinueLevel(int addBall) {
  if (LevelController* controller = _controller.get()) controller->ContinueLevel(addBall);
  _ballDroppedCount = addBall;
  _finished = false;
}

void LevelSession::MakeCoinCounter() {
  engine::SceneObject* ui = engine::Scenes().FindObject("UI");
  if (!ui) return;
  engine::SceneObject& counter = engine::Scenes().CreateObject("CoinCounter", ui);
  auto& rect = counter.Add<engine::RectTransform>();
  rect.Set({1, 1}, {1, 1}, {0.5f, 0.5f}, kCoinCounterOffset, {96, 96});
  _ownCoinCounter.Reset(&rect);
}

engine::Scene* LevelSession::scene() const {
  if (!_level) return nullptr;
  engine::Scene* s = engine::Scenes().GetSceneByBuildIndex(_level->sceneIndex);
  return s && s->loaded() ? s : nullptr;
}

LevelCounters LevelSession::counters() const {
  PlayerController* player = Player();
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
  PlayerController* player = Player();
  if (!player) return;
  player->AddBallCollected(count);
  const float share =
      static_cast<float>(player->ballCollected()) / static_cast<float>(_level->totalBalls);
  player->SetLevelPercentage(share * 100);
  if (_events.ballCounted) _events.ballCounted(true);
}

void LevelSession::OnBallDropped(int count) {
  _ballDroppedCount -= count;
  if (_events.ballDropped) _events.ballDropped();
}

void LevelSession::OnBallMissed(int count) {
  PlayerController* player = Player();
  if (!player) return;
  player->AddBallMissed(count);
  if (_events.ballCounted) _events.ballCounted(false);
}

void LevelSession::OnCoinCollected(int count) {
  PlayerController* player = Player();
  if (!player) return;
  player->AddCoinsCollected(count);
  if (_events.coinCounted) _events.coinCounted();
}

void LevelSession::OnFinishedLevel(bool isFinished) {
  if (!isFinished) return;
  _finished = true;
  if (_events.finished) _events.finished();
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
  if (_level && engine::Scenes().GetSceneByBuildIndex(_level->sceneIndex))
    LoadedSceneManager::instance()->LoadSceneLevel(0, nullptr);
  Leave();
}

void LevelSession::Leave() {
  RemoveListener();
  _events = {};
  if (Running().get() == this) Running().Reset(nullptr);
  object().Destroy();
}

void LevelSession::OnDestroy() {
  RemoveListener();
  if (engine::RectTransform* rect = _ownCoinCounter.get()) rect->object().Destroy();
  if (LevelController* c = _controller.get())
    if (!Current() || Current() == this) c->coinCounter.Reset(nullptr);
  if (Running().get() == this) Running().Reset(nullptr);
}

}  // namespace content
