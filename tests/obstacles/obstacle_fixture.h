#pragma once
// A real engine with its physics world for the obstacle tests: stand-in balls (plain dynamic
// circles on layer "ball"), boxes, and behaviours added with their authored fields already set
// when their creation hook runs, as a level scene's builder does.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/counting_audio_backend.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"

namespace obstacles_test {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

/// Counts the trigger entries its object hears.
class TriggerLog : public engine::Behaviour {
 public:
  void OnTriggerEntry(engine::Collider& other) override { entries.push_back(&other.object()); }
  std::vector<SceneObject*> entries;
};

class ObstacleTest : public ::testing::Test {
 protected:
  ObstacleTest() {
    eng.SetHeadless(true);
    auto output = std::make_unique<CountingBackend>(eng.clock());
    _sounds = output.get();
    eng.AddSystem(std::make_unique<engine::AudioSystem>(std::move(output)),
                  engine::SystemPriority::kAudio);
  }
  /// How often the sound at that resource path has started.
  int Sounds(const std::string& path) { return _sounds->starts[path]; }

  static constexpr float kFrame = 1.0f / 60;
  static constexpr float kBallRadius = 0.18f;

  SceneObject& Object(const std::string& name, Vec2 position) {
    SceneObject& o = eng.scenes().CreateObject(name);
    o.transform().SetPosition(position);
    return o;
  }
  /// A plain dynamic circle on layer "ball" with a fixed mass in kg.
  SceneObject& Ball(Vec2 position, float mass = 0.1f) {
    SceneObject& o = Object("ball", position);
    o.SetLayer(engine::Physics::Layers().LayerIndex("ball"));
    auto& body = o.Add<engine::PhysicsBody>(engine::BodyType::Dynamic);
    o.Add<engine::CircleCollider>(kBallRadius).SetBounciness(0.2f);
    body.SetMass(mass);
    return o;
  }
  engine::PhysicsBody& Body(SceneObject& o) { return *o.Get<engine::PhysicsBody>(); }
  /// A solid static box on layer "obstacle".
  SceneObject& Box(Vec2 position, Vec2 size) {
    SceneObject& o = Object("box", position);
    o.SetLayer(engine::Physics::Layers().LayerIndex("obstacle"));
    o.Add<engine::BoxCollider>(size);
    return o;
  }
  /// Adds a behaviour whose fields `init` sets before its creation hook runs.
  template <typename T>
  T& AddBehaviour(SceneObject& o, const std::function<void(T&)>& init = {}) {
    engine::BuildScope scope(eng.scenes());
    T& behaviour = o.Add<T>();
    if (init) init(behaviour);
    return behaviour;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  /// Frames until the game clock has passed t seconds.
  void UntilGameTime(double t) {
    for (int guard = 0; guard < 100000 && eng.clock().gameTime() < t; ++guard) eng.Frame(kFrame);
  }
  static Vec2 Pos(SceneObject& o) { return o.transform().position().xy(); }

  engine::Engine eng;

 private:
  CountingBackend* _sounds = nullptr;
};

}  // namespace obstacles_test
