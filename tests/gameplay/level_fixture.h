#pragma once
// The whole game headless with a small level scene built in code: drop points under
// "BallHoleParent", a restricted area under "RestrictedArea" and whatever obstacles a test adds.
// The level is played through the level session, so the real level controller, balls, bucket
// and physics world run as in the game.

#include <functional>
#include <string>
#include <vector>

#include "core/game_constants.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "data/level.h"
#include "data/player_controller.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "game_fixture.h"
#include "gameplay/ball.h"
#include "gameplay/bucket.h"
#include "gameplay/level_controller.h"
#include "levels/level_session.h"
#include "levels/restricted_area.h"

/// Every event of the level controller, in the order raised ("collected +1", "missed 1", ...),
/// with the game time of each release.
class LevelEventLog : public engine::Behaviour {
 public:
  std::vector<std::string> events;
  std::vector<double> dropTimes;
  int finished = 0;
  void Listen(LevelController& c) {
    c.AddListenerOnBallCollected(this, &LevelEventLog::Collected);
    c.AddListenerOnBallDropped(this, &LevelEventLog::Dropped);
    c.AddListenerOnBallMissed(this, &LevelEventLog::Missed);
    c.AddListenerOnCoinCollected(this, &LevelEventLog::Coin);
    c.AddListenerOnFinishedLevel(this, &LevelEventLog::Finished);
  }
  void Collected(int n) {
    events.push_back(n > 0 ? "collected +" + std::to_string(n) : "collected " + std::to_string(n));
  }
  void Dropped(int n) {
    events.push_back("dropped " + std::to_string(n));
    dropTimes.push_back(engine::Time().gameTime());
  }
  void Missed(int n) { events.push_back("missed " + std::to_string(n)); }
  void Coin(int n) { events.push_back("coin " + std::to_string(n)); }
  void Finished(bool f) {
    events.push_back(f ? "finished" : "finished false");
    ++finished;
  }
};

/// The level scene of a test.
struct LevelLayout {
  std::vector<engine::Vec3> drops{{0, 3, 0}};
  /// Markers of the restricted area, left to right.
  std::vector<engine::Vec3> markers{{-3, -1, 0}, {3, -1, 0}};
  /// Extra objects of the level scene (obstacles).
  std::function<void()> extra;
};

class LevelFixture : public GameFixture {
 protected:
  static constexpr int kSceneIndex = 900;

  /// Registers the scene and starts a level of it in that mode with no coin balls.
  void Play(Mode mode, int totalBalls, LevelLayout layout = {}, LevelType type = LevelType::EASY) {
    RegisterScene(layout);
    level = MakeTestLevel(mode, totalBalls, type);
    controller().SetCoinProbability(0);
    engine::Expected<content::LevelSession*> started = content::LevelSession::Start(level);
    ASSERT_TRUE(started.ok()) << started.message();
    session = *started;
    log = &engine::Scenes().CreateObject("EventLog", &controller().object()).Add<LevelEventLog>();
    log->Listen(controller());
    for (int i = 0; i < 10 && !session->started(); ++i) Frames(1);
    ASSERT_TRUE(session->started());
  }

  /// Level 1 of the band in that mode, played in the test's scene.
  static LevelPtr MakeTestLevel(Mode mode, int totalBalls, LevelType type = LevelType::EASY) {
    auto made = std::make_shared<Level>();
    made->id = 1;
    made->level = 1;
    made->sceneIndex = kSceneIndex;
    made->mode = mode;
    made->type = type;
    made->totalBalls = totalBalls;
    return made;
  }

  void RegisterScene(const LevelLayout& layout) {
    eng.scenes().RegisterScene(kSceneIndex, "TestLevel", [layout](engine::Scene&) {
      auto& scenes = engine::Scenes();
      engine::SceneObject& holes = scenes.CreateObject("BallHoleParent");
      for (engine::Vec3 p : layout.drops)
        scenes.CreateObject("Drop", &holes).transform().SetPosition(p);
      engine::SceneObject& area = scenes.CreateObject("RestrictedArea");
      content::BuildRestrictedArea(area);
      for (engine::Vec3 p : layout.markers)
        scenes.CreateObject("Marker", &area).transform().SetPosition(p);
      if (layout.extra) layout.extra();
      return true;
    });
  }

  LevelController& controller() { return *GameManager::instance()->levelController; }
  PlayerController& player() { return *GameManager::instance()->playerController; }
  Bucket* bucket() { return engine::Scenes().FindFirst<Bucket>(); }
  engine::Rect screen() { return GameManager::instance()->screenWorldSpaceBounds(); }

  /// A normal ball from the pool placed at a world point, as a release places it.
  Ball& TakeBall(engine::Vec3 at, const char* pool = GameConstants::OBJ_BALL) {
    engine::SceneObject* copy = PoolManager::instance()->GetObject(pool);
    Ball& ball = *copy->Get<Ball>();
    ball.Init();
    copy->transform().SetPosition(at);
    return ball;
  }

  /// Screen pixel (origin bottom-left) of a world point.
  engine::Vec2 ScreenOf(engine::Vec3 world) {
    return engine::Scenes().mainCamera()->WorldToScreenPoint(world).xy();
  }
  void Tap(engine::Vec2 pixel) {
    eng.input().Queue(engine::Input::RawKind::Down, 0, pixel);
    Frames(1);
    eng.input().Queue(engine::Input::RawKind::Up, 0, pixel);
    Frames(1);
  }
  void RunSeconds(float seconds) { Frames(static_cast<int>(seconds * 60)); }

  LevelPtr level;
  content::LevelSession* session = nullptr;
  LevelEventLog* log = nullptr;
};
