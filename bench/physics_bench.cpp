// Balls bouncing in a closed box, stepped through the engine (Engine::Frame at 60 frames per
// second, so 5 physics steps per 6 frames) and through a bare Box2D world with the same shapes:
// what the transform syncing and contact dispatch cost on top of the simulation, at several
// ball counts (the benchmark's argument).
//
// The comparison gives each side a fresh scene every iteration and runs it as one block, and
// alternates which side goes first. Both worlds compute the very same numbers, so whichever runs
// second finds the caches and branch predictors trained by the first and looks about a fifth
// faster than it is; alternating shares that out evenly. The "ratio" counter is engine time
// per physics step over bare Box2D time per step.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"

namespace {

constexpr float kRadius = 0.2f, kWall = 0.5f;
constexpr float kColumnSpacing = 0.55f, kRowSpacing = 0.8f;
/// Each comparison block covers this much game time: 60 engine frames, 50 steps.
constexpr int kBlockSeconds = 1;

struct Wall {
  float x, y, hx, hy;
};

/// A box that holds `balls` balls in rows of at least ten, wider as the count grows so that
/// the pile at the bottom stays a few rows deep.
struct Layout {
  explicit Layout(int balls)
      : balls(balls),
        columns(std::max(10, static_cast<int>(std::lround(std::sqrt(2.5 * balls))))),
        rows((balls + columns - 1) / columns),
        halfWidth(0.5f * static_cast<float>(columns) * kColumnSpacing + 0.25f),
        halfHeight(std::max(5.0f, static_cast<float>(rows) * kRowSpacing + 2)) {}

  Wall wall(int i) const {
    const Wall walls[] = {{0, -halfHeight - kWall, halfWidth + kWall, kWall},
                          {0, halfHeight + kWall, halfWidth + kWall, kWall},
                          {-halfWidth - kWall, 0, kWall, halfHeight},
                          {halfWidth + kWall, 0, kWall, halfHeight}};
    return walls[i];
  }
  engine::Vec2 start(int i) const {
    return {-halfWidth + 0.5f + kColumnSpacing * static_cast<float>(i % columns),
            -halfHeight + 1 + kRowSpacing * static_cast<float>(i / columns)};
  }
  static engine::Vec2 velocity(int i) {
    return {static_cast<float>(i % 7) - 3.0f, static_cast<float>(i % 5) - 2.0f};
  }

  int balls, columns, rows;
  float halfWidth, halfHeight;
};

/// The scene inside a real engine: static wall colliders and dynamic balls.
struct EngineScene {
  explicit EngineScene(const Layout& layout) {
    engine.SetHeadless(true);
    for (int i = 0; i < 4; ++i) {
      Wall w = layout.wall(i);
      auto& o = engine.scenes().CreateObject("wall");
      o.transform().SetPosition({w.x, w.y});
      o.Add<engine::BoxCollider>(engine::Vec2{2 * w.hx, 2 * w.hy});
    }
    for (int i = 0; i < layout.balls; ++i) {
      auto& o = engine.scenes().CreateObject("ball");
      o.transform().SetPosition(layout.start(i));
      auto& body = o.Add<engine::PhysicsBody>();
      auto& circle = o.Add<engine::CircleCollider>(kRadius);
      circle.SetBounciness(1);
      circle.SetFriction(0);
      body.SetVelocity(Layout::velocity(i));
    }
  }
  /// One block: kBlockSeconds of 1/60 s frames.
  void RunBlock() {
    for (int i = 0; i < 60 * kBlockSeconds; ++i) engine.Frame(1.0f / 60);
  }
  long steps() const { return engine.GetSystem<engine::PhysicsWorld>()->stepCount(); }
  engine::Engine engine;
};

/// The same scene in a bare Box2D world.
struct RawScene {
  explicit RawScene(const Layout& layout) : world(b2Vec2(0, -9.81f)) {
    for (int i = 0; i < 4; ++i) {
      Wall w = layout.wall(i);
      b2BodyDef def;
      def.position.Set(w.x, w.y);
      b2PolygonShape box;
      box.SetAsBox(w.hx, w.hy);
      world.CreateBody(&def)->CreateFixture(&box, 0);
    }
    for (int i = 0; i < layout.balls; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      engine::Vec2 p = layout.start(i), v = Layout::velocity(i);
      def.position.Set(p.x, p.y);
      def.linearVelocity.Set(v.x, v.y);
      b2CircleShape circle;
      circle.m_radius = kRadius;
      b2FixtureDef fixture;
      fixture.shape = &circle;
      fixture.density = 1;
      fixture.restitution = 1;
      fixture.friction = 0;
      world.CreateBody(&def)->CreateFixture(&fixture);
    }
  }
  void Step() {
    world.Step(engine::Clock::kFixedStep, engine::PhysicsWorld::kVelocityIterations,
               engine::PhysicsWorld::kPositionIterations);
  }
  /// One block: the steps of kBlockSeconds of game time.
  void RunBlock() {
    for (int i = 0; i < 50 * kBlockSeconds; ++i) Step();
  }
  b2World world;
};

void BallCounts(benchmark::internal::Benchmark* b) {
  for (int balls : {10, 40, 160, 640}) b->Arg(balls);
}

using SteadyClock = std::chrono::steady_clock;

/// Times of one block of each side, from fresh scenes, the engine's first or the raw one's.
struct BlockTimes {
  SteadyClock::duration engine{}, raw{};
  long engineSteps = 0;
};

BlockTimes RunPair(const Layout& layout, bool engineFirst) {
  // Scenes are built and torn down outside the measured blocks.
  auto withEngine = std::make_unique<EngineScene>(layout);
  auto raw = std::make_unique<RawScene>(layout);
  BlockTimes times;
  auto timed = [](auto& scene) {
    auto t0 = SteadyClock::now();
    scene.RunBlock();
    return SteadyClock::now() - t0;
  };
  if (engineFirst) {
    times.engine = timed(*withEngine);
    times.raw = timed(*raw);
  } else {
    times.raw = timed(*raw);
    times.engine = timed(*withEngine);
  }
  times.engineSteps = withEngine->steps();
  return times;
}

/// Both over the same stretch of game time; every iteration runs one pair in each order.
void BM_EngineOverRawBox2D(benchmark::State& state) {
  const Layout layout(static_cast<int>(state.range(0)));
  // Totals per order: [0] the engine ran first, [1] bare Box2D did.
  SteadyClock::duration engineTime[2]{}, rawTime[2]{};
  long engineSteps = 0, rawSteps = 0;
  for (auto _ : state) {
    SteadyClock::duration iteration{};
    for (int order : {0, 1}) {
      BlockTimes t = RunPair(layout, order == 0);
      engineTime[order] += t.engine;
      rawTime[order] += t.raw;
      engineSteps += t.engineSteps;
      rawSteps += 50 * kBlockSeconds;
      iteration += t.engine + t.raw;
    }
    state.SetIterationTime(std::chrono::duration<double>(iteration).count());
  }
  auto us = [](SteadyClock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
  };
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
  double engineUs = us(engineTime[0] + engineTime[1]) / static_cast<double>(engineSteps);
  double rawUs = us(rawTime[0] + rawTime[1]) / static_cast<double>(rawSteps);
  state.counters["engine_us/step"] = engineUs;
  state.counters["box2d_us/step"] = rawUs;
  state.counters["ratio"] = ratio(engineUs, rawUs);
  // The bias that alternating cancels: each order alone (equal step counts on both sides).
  state.counters["ratio_engine_first"] = ratio(us(engineTime[0]), us(rawTime[0]));
  state.counters["ratio_box2d_first"] = ratio(us(engineTime[1]), us(rawTime[1]));
}
BENCHMARK(BM_EngineOverRawBox2D)->Apply(BallCounts)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
