// Forty balls bouncing in a closed box, stepped through the engine (Engine::Frame at 60 frames
// per second, so 5 physics steps per 6 frames) and through a bare Box2D world with the same
// shapes. The "ratio" counter is engine time per physics step over bare Box2D time per step:
// what the transform syncing and contact dispatch cost on top of the simulation.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"

namespace {

constexpr int kBalls = 40;
constexpr float kRadius = 0.2f;
constexpr float kHalfWidth = 3, kHalfHeight = 5, kWall = 0.5f;

struct Wall {
  float x, y, hx, hy;
};
constexpr Wall kWalls[] = {{0, -kHalfHeight - kWall, kHalfWidth + kWall, kWall},
                           {0, kHalfHeight + kWall, kHalfWidth + kWall, kWall},
                           {-kHalfWidth - kWall, 0, kWall, kHalfHeight},
                           {kHalfWidth + kWall, 0, kWall, kHalfHeight}};

engine::Vec2 BallStart(int i) {
  return {-2.5f + 0.55f * static_cast<float>(i % 10), -1.0f + 0.8f * static_cast<float>(i / 10)};
}
engine::Vec2 BallVelocity(int i) {
  return {static_cast<float>(i % 7) - 3.0f, static_cast<float>(i % 5) - 2.0f};
}

/// The scene inside a real engine: static wall colliders and dynamic balls.
struct EngineScene {
  EngineScene() {
    for (const Wall& w : kWalls) {
      auto& o = engine.scenes().CreateObject("wall");
      o.transform().SetPosition({w.x, w.y});
      o.Add<engine::BoxCollider>(engine::Vec2{2 * w.hx, 2 * w.hy});
    }
    for (int i = 0; i < kBalls; ++i) {
      auto& o = engine.scenes().CreateObject("ball");
      o.transform().SetPosition(BallStart(i));
      auto& body = o.Add<engine::PhysicsBody>();
      auto& circle = o.Add<engine::CircleCollider>(kRadius);
      circle.SetBounciness(1);
      circle.SetFriction(0);
      body.SetVelocity(BallVelocity(i));
    }
  }
  engine::Engine engine;
};

/// The same scene in a bare Box2D world.
struct RawScene {
  RawScene() : world(b2Vec2(0, -9.81f)) {
    for (const Wall& w : kWalls) {
      b2BodyDef def;
      def.position.Set(w.x, w.y);
      b2PolygonShape box;
      box.SetAsBox(w.hx, w.hy);
      world.CreateBody(&def)->CreateFixture(&box, 0);
    }
    for (int i = 0; i < kBalls; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      engine::Vec2 p = BallStart(i), v = BallVelocity(i);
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
  b2World world;
};

void BM_EngineFrame(benchmark::State& state) {
  EngineScene scene;
  for (auto _ : state) scene.engine.Frame(1.0f / 60);
  state.counters["steps/frame"] =
      benchmark::Counter(static_cast<double>(scene.engine.physics().stepCount()) /
                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EngineFrame);

void BM_RawBox2DStep(benchmark::State& state) {
  RawScene scene;
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_RawBox2DStep);

/// Both side by side over the same stretch of game time: 6 engine frames against 5 raw steps.
void BM_EngineOverRawBox2D(benchmark::State& state) {
  EngineScene withEngine;
  RawScene raw;
  using Clock = std::chrono::steady_clock;
  Clock::duration engineTime{}, rawTime{};
  long steps = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < 6; ++i) withEngine.engine.Frame(1.0f / 60);
    auto t1 = Clock::now();
    for (int i = 0; i < 5; ++i) raw.Step();
    auto t2 = Clock::now();
    engineTime += t1 - t0;
    rawTime += t2 - t1;
    steps += 5;
  }
  auto perStep = [&](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(steps);
  };
  state.counters["engine_us/step"] = perStep(engineTime);
  state.counters["box2d_us/step"] = perStep(rawTime);
  state.counters["ratio"] = rawTime.count() > 0 ? perStep(engineTime) / perStep(rawTime) : 0;
}
BENCHMARK(BM_EngineOverRawBox2D);

}  // namespace

BENCHMARK_MAIN();
