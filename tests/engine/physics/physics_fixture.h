#pragma once
// A real engine with a physics world, and small builders for the scenes of the physics tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"

namespace engine::testing {

/// Remembers every contact and trigger entry its object hears, and whether Box2D was inside
/// its step at that moment.
class PhysicsRecorder : public Behaviour {
 public:
  void OnContact(const Contact& contact) override {
    contacts.push_back(contact);
    if (Physics::World().locked()) ++callsInsideStep;
  }
  void OnTriggerEntry(Collider& other) override {
    entries.push_back(&other);
    if (Physics::World().locked()) ++callsInsideStep;
  }
  std::vector<Contact> contacts;
  std::vector<Collider*> entries;
  int callsInsideStep = 0;
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  SceneObject& Object(const std::string& name, Vec2 position) {
    SceneObject& o = engine.scenes().CreateObject(name);
    o.transform().SetPosition(position);
    return o;
  }
  /// A dynamic ball of the given radius on layer "mover".
  SceneObject& Ball(Vec2 position, float radius = 0.25f) {
    SceneObject& o = Object("ball", position);
    o.SetLayer(Physics::Layers().LayerIndex("mover"));
    o.Add<PhysicsBody>(BodyType::Dynamic);
    o.Add<CircleCollider>(radius);
    return o;
  }
  /// A box with no body of its own (so an implicit static one) on layer "wall".
  SceneObject& Box(Vec2 position, Vec2 size) {
    SceneObject& o = Object("box", position);
    o.SetLayer(Physics::Layers().LayerIndex("wall"));
    o.Add<BoxCollider>(size);
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  long Steps() { return Physics::World().stepCount(); }
  /// Runs 1/60 s frames until exactly one more physics step has happened.
  void StepOnce() {
    long before = Steps();
    for (int guard = 0; guard < 10 && Steps() == before; ++guard) engine.Frame(kFrame);
    ASSERT_EQ(Steps(), before + 1);
  }
  static Vec2 Pos(SceneObject& o) { return o.transform().position().xy(); }
  int BodyCount() { return Physics::World().bodyCount(); }

  Engine engine;
};

}  // namespace engine::testing
