// A level played through the level session (the whole game's main scene, the level scene, the
// bucket, balls as pooled game objects with their behaviours) against a bare Box2D world
// holding the same shapes, at 10, 40, 160 and 640 balls in play. Balls that leave the screen
// are released again at the top on both sides, so the count stays. The "ratio" counter is
// session time per physics step over bare Box2D time per step: what the game's objects,
// behaviours and contact handling cost on top of the simulation.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/game_constants.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "engine/automation/automation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "gameplay/ball.h"
#include "gameplay/level_controller.h"
#include "levels/level_session.h"
#include "setup/ball_templates.h"
#include "setup/game_setup.h"
#include "setup/item_templates.h"

namespace {

constexpr int kSceneIndex = 900;
constexpr float kBallRadius = Ball::kBaseDiameter / 2 * 0.9f;  // an EASY level's balls
constexpr float kTop = 4.6f, kBottom = -5.0f, kLeft = -2.6f, kWidth = 5.2f;

// Pegs of the level: three staggered rows of small boxes.
struct Peg {
  float x, y;
};
std::vector<Peg> Pegs() {
  std::vector<Peg> pegs;
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 5; ++i)
      pegs.push_back({-2.0f + static_cast<float>(i) + (row % 2 ? 0.5f : 0), 2.0f - 1.5f * row});
  return pegs;
}
constexpr float kPegSize = 0.3f;

// Where the i-th ball (re)enters: a grid over the top of the screen.
b2Vec2 Start(int i, int n) {
  const int perRow = 16;
  const float x = kLeft + kWidth * (static_cast<float>(i % perRow) + 0.5f) / perRow;
  const float y = kTop - 0.3f * static_cast<float>((i / perRow) % std::max(1, n / perRow + 1) % 8);
  return {x, y};
}

/// The whole game with a code-built level of pegs and `balls` balls in play.
struct SessionScene {
  explicit SessionScene(int balls) : count(balls) {
    // A folder of this process's own: other runs of the benchmark may share the machine.
    folder = std::filesystem::temp_directory_path() /
             ("catchfall-level-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "config.json")
        << R"({"reachability": {"address": "http://127.0.0.1:9/"}})";
    engine::Log::SetLevel(2);
    content::GameStartOptions options;
    options.dataDir = (folder / "save").string();
    options.configFile = (folder / "config.json").string();
    if (engine::Status started = content::SetUpGame(engine, options); !started)
      throw std::runtime_error(started.message());
    RegisterLevel();
    auto level = std::make_shared<Level>();
    level->sceneIndex = kSceneIndex;
    level->totalBalls = balls;
    engine::Expected<content::LevelSession*> playing = content::LevelSession::Start(level);
    if (!playing) throw std::runtime_error(playing.message());
    session = *playing;
    while (!session->started()) engine.Frame(1.0f / 60);
    LevelController& controller = *GameManager::instance()->levelController;
    controller.SetStartDrop(false);  // the bench releases the balls itself
    for (int i = 0; i < balls; ++i) {
      engine::SceneObject* ball = PoolManager::instance()->GetObject(GameConstants::OBJ_BALL);
      ball->transform().SetLocalScale({0.9f, 0.9f, 0.9f});
      owned.push_back(ball);
      Release(i);
    }
  }
  ~SessionScene() { engine::Log::SetLevel(0); }

  static void RegisterLevel() {
    engine::Engine::Get().scenes().RegisterScene(kSceneIndex, "BenchLevel", [](engine::Scene&) {
      auto& scenes = engine::Scenes();
      engine::SceneObject& holes = scenes.CreateObject("BallHoleParent");
      scenes.CreateObject("Drop", &holes).transform().SetPosition({0, kTop});
      scenes.CreateObject("RestrictedArea");
      const int obstacle = engine::Engine::Get().physics().layers().LayerIndex("obstacle");
      for (Peg p : Pegs()) {
        engine::SceneObject& peg = scenes.CreateObject("Peg");
        peg.SetLayer(obstacle);
        peg.transform().SetPosition({p.x, p.y, 0});
        peg.transform().SetLocalRotation(45);
        peg.Add<engine::BoxCollider>(engine::Vec2{kPegSize, kPegSize});
      }
      return true;
    });
  }

  void Release(int i) {
    engine::SceneObject* object = owned[static_cast<size_t>(i)];
    object->SetActive(true);
    object->Get<Ball>()->Init();
    b2Vec2 p = Start(i, count);
    object->transform().SetPosition({p.x, p.y, 0});
  }
  /// Six frames at 60 per second: five physics steps.
  void Advance() {
    for (int f = 0; f < 6; ++f) engine.Frame(1.0f / 60);
    Recycle();
  }
  /// The balls that left the level enter again at the top.
  void Recycle() {
    for (int i = 0; i < count; ++i)
      if (!owned[static_cast<size_t>(i)]->activeSelf()) Release(i);
  }

  std::filesystem::path folder;
  engine::Engine engine;
  content::LevelSession* session = nullptr;
  std::vector<engine::SceneObject*> owned;
  int count;
};

/// The same shapes in a bare Box2D world: pegs, the bucket's sides and cup, the balls.
struct RawScene {
  explicit RawScene(int balls) : world(b2Vec2(0, -9.81f)), count(balls) {
    for (Peg p : Pegs()) {
      b2BodyDef def;
      def.position.Set(p.x, p.y);
      def.angle = 45 * engine::kDegToRad;
      b2PolygonShape box;
      box.SetAsBox(kPegSize / 2, kPegSize / 2);
      world.CreateBody(&def)->CreateFixture(&box, 0);
    }
    AddBucket();
    for (int i = 0; i < balls; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      b2Vec2 p = Start(i, balls);
      def.position = p;
      b2Body* body = world.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = kBallRadius;
      b2FixtureDef fixture;
      fixture.shape = &circle;
      fixture.density = 1;
      fixture.restitution = 0.35f;
      fixture.friction = 0.2f;
      body->CreateFixture(&fixture);
      b2MassData mass;
      body->GetMassData(&mass);
      mass.I *= content::kBallMass / mass.mass;
      mass.mass = content::kBallMass;
      body->SetMassData(&mass);
      bodies.push_back(body);
    }
  }
  void AddBucket() {
    const content::BucketShape s = content::BucketShapeOf("Classic");
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.position.Set(0, content::kBucketStartY);
    b2Body* bucket = world.CreateBody(&def);
    auto box = [&](float x, float y, float w, float h) {
      b2PolygonShape shape;
      shape.SetAsBox(w / 2, h / 2, b2Vec2(x, y), 0);
      bucket->CreateFixture(&shape, 0);
    };
    box(-s.width * 0.39f, -s.height * 0.03f, s.width * 0.125f, s.height * 0.84f);
    box(s.width * 0.39f, -s.height * 0.03f, s.width * 0.125f, s.height * 0.84f);
    box(0, -s.height * 0.39f, s.cupSize, s.height * 0.12f);
  }
  void Advance() {
    for (int i = 0; i < 5; ++i)
      world.Step(engine::Clock::kFixedStep, engine::PhysicsWorld::kVelocityIterations,
                 engine::PhysicsWorld::kPositionIterations);
    for (int i = 0; i < count; ++i) {
      b2Body* body = bodies[static_cast<size_t>(i)];
      if (body->GetPosition().y + kBallRadius <= kBottom) {
        body->SetTransform(Start(i, count), 0);
        body->SetLinearVelocity({0, 0});
      }
    }
  }
  b2World world;
  std::vector<b2Body*> bodies;
  int count;
};

/// Session and bare Box2D time per physics step, and their ratio.
void ReportPerStep(benchmark::State& state, std::chrono::steady_clock::duration sessionTime,
                   std::chrono::steady_clock::duration rawTime, long steps) {
  auto perStep = [&](std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(steps);
  };
  state.counters["session_us/step"] = perStep(sessionTime);
  state.counters["box2d_us/step"] = perStep(rawTime);
  state.counters["ratio"] = rawTime.count() > 0 ? perStep(sessionTime) / perStep(rawTime) : 0;
}

void BM_LevelSessionOverRawBox2D(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  SessionScene session(balls);
  RawScene raw(balls);
  using Clock = std::chrono::steady_clock;
  Clock::duration sessionTime{}, rawTime{};
  long steps = 0;
  bool sessionFirst = true;
  for (auto _ : state) {
    // Alternating which side runs first keeps cache warmth from favouring one of them.
    auto timed = [](auto& scene) {
      auto t0 = Clock::now();
      scene.Advance();
      return Clock::now() - t0;
    };
    if (sessionFirst) {
      sessionTime += timed(session);
      rawTime += timed(raw);
    } else {
      rawTime += timed(raw);
      sessionTime += timed(session);
    }
    sessionFirst = !sessionFirst;
    steps += 5;
  }
  ReportPerStep(state, sessionTime, rawTime, steps);
}
BENCHMARK(BM_LevelSessionOverRawBox2D)
    ->Arg(10)
    ->Arg(40)
    ->Arg(160)
    ->Arg(640)
    ->Unit(benchmark::kMillisecond);

/// The session's frames against the Box2D steps inside those very frames: the world is left
/// alone (no step of it without the game), and the physics world sums the time of its own
/// b2World::Step (Box2D with the game's contact filter, less the engine's contact listener).
/// "ratio" is a frame of play over the simulation in it, "game_us/step" what the game adds.
/// The balls that left are put back at the top between the timed frames.
void BM_LevelSessionOverItsBox2DStep(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  SessionScene session(balls);
  engine::PhysicsWorld& physics = session.engine.physics();
  using Clock = std::chrono::steady_clock;
  Clock::duration sessionTime{};
  long steps = 0;
  physics.MeasureBox2DTime(true);
  for (auto _ : state) {
    const long before = physics.stepCount();
    auto t0 = Clock::now();
    for (int f = 0; f < 6; ++f) session.engine.Frame(1.0f / 60);
    sessionTime += Clock::now() - t0;
    steps += physics.stepCount() - before;
    session.Recycle();
  }
  const Clock::duration box2d = std::chrono::duration_cast<Clock::duration>(physics.box2dTime());
  physics.MeasureBox2DTime(false);
  ReportPerStep(state, sessionTime, box2d, steps);
  state.counters["game_us/step"] =
      state.counters["session_us/step"].value - state.counters["box2d_us/step"].value;
}
// 0 balls: what a frame of the level costs with nothing in flight (the pegs, the bucket, the
// HUD, the pooled objects): the fixed cost that the ratio at few balls is made of.
BENCHMARK(BM_LevelSessionOverItsBox2DStep)
    ->Arg(0)
    ->Arg(10)
    ->Arg(40)
    ->Arg(160)
    ->Arg(640)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
