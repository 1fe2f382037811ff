#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

using ContactDispatchTest = PhysicsTest;

TEST_F(ContactDispatchTest, ContactReportsBothSidesWithTheOthersLayer) {
  SceneObject& box = Box({0, 0}, {4, 1});
  auto& boxLog = box.Add<PhysicsRecorder>();
  SceneObject& ball = Ball({0, 2});
  auto& ballLog = ball.Add<PhysicsRecorder>();
  Seconds(1);
  ASSERT_EQ(ballLog.contacts.size(), 1u);
  ASSERT_EQ(boxLog.contacts.size(), 1u);
  const Contact& seenByBall = ballLog.contacts[0];
  EXPECT_EQ(seenByBall.other, &box);
  EXPECT_EQ(seenByBall.otherLayer, Physics::Layers().FindLayer("wall"));
  EXPECT_EQ(seenByBall.otherCollider, box.Get<Collider>());
  EXPECT_EQ(seenByBall.ownCollider, ball.Get<Collider>());
  EXPECT_NEAR(seenByBall.normal.y, 1, 1e-4f);  // the box pushes the ball up
  EXPECT_NEAR(seenByBall.point.y, 0.5f, 0.05f);
  EXPECT_LT(seenByBall.relativeVelocity.y, -1);  // the ball was falling onto the box
  const Contact& seenByBox = boxLog.contacts[0];
  EXPECT_EQ(seenByBox.other, &ball);
  EXPECT_EQ(seenByBox.otherLayer, Physics::Layers().FindLayer("mover"));
  EXPECT_NEAR(seenByBox.normal.y, -1, 1e-4f);
  EXPECT_GT(seenByBox.relativeVelocity.y, 1);
  EXPECT_EQ(ballLog.callsInsideStep + boxLog.callsInsideStep, 0);
  EXPECT_TRUE(ballLog.entries.empty());
}

TEST_F(ContactDispatchTest, TriggerEntryIsReportedOncePerEntryAfterTheStep) {
  SceneObject& zone = Box({0, 0}, {4, 1});
  zone.Get<Collider>()->SetTrigger(true);
  auto& zoneLog = zone.Add<PhysicsRecorder>();
  SceneObject& ball = Ball({0, 2});
  auto& ballLog = ball.Add<PhysicsRecorder>();
  Seconds(2);
  EXPECT_LT(Pos(ball).y, -3);  // fell straight through
  ASSERT_EQ(zoneLog.entries.size(), 1u);
  EXPECT_EQ(zoneLog.entries[0], ball.Get<Collider>());
  EXPECT_TRUE(zoneLog.contacts.empty());
  EXPECT_TRUE(ballLog.contacts.empty());  // a trigger touch is not a contact
  EXPECT_TRUE(ballLog.entries.empty());   // only the trigger's object hears the entry
  EXPECT_EQ(zoneLog.callsInsideStep, 0);
  // Back above it: a new entry, reported once more.
  ball.transform().SetPosition({0, 2, 0});
  ball.Get<PhysicsBody>()->SetVelocity({0, 0});
  Seconds(2);
  EXPECT_EQ(zoneLog.entries.size(), 2u);
}

TEST_F(ContactDispatchTest, BallStayingInsideATriggerEntersOnlyOnce) {
  SceneObject& zone = Box({0, 0}, {4, 4});
  zone.Get<Collider>()->SetTrigger(true);
  auto& zoneLog = zone.Add<PhysicsRecorder>();
  SceneObject& ball = Ball({0, 0});
  ball.Get<PhysicsBody>()->SetGravityScale(0);
  Seconds(1);
  EXPECT_EQ(zoneLog.entries.size(), 1u);
}

// Shapes are remade when an object's scale or its pose on the body changes; what already
// touched them must not be taken for a newcomer, or a pulsing bucket would count a ball per frame.
TEST_F(ContactDispatchTest, RebuiltShapesReportABallAlreadyTouchingOnlyOnce) {
  struct Case {
    const char* what;
    bool trigger;
    enum { OwnStatic, KinematicBody, ChildOfKinematicBody } holder;
    void (*change)(SceneObject& shape, int frame);
  };
  auto pulse = [](SceneObject& s, int f) {
    s.transform().SetLocalScale({1 + 0.1f * (f % 2), 1, 1});
  };
  const Case cases[] = {
      {"trigger pulsing in scale", true, Case::OwnStatic, pulse},
      {"bar pulsing in scale", false, Case::OwnStatic, pulse},
      {"kinematic bar pulsing in scale", false, Case::KinematicBody, pulse},
      {"bar sliding on its body", false, Case::ChildOfKinematicBody,
       [](SceneObject& s, int f) {
         s.transform().SetLocalPosition({0.01f * (f % 5), 0, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A trigger holds its ball on a floor inside it; a bar holds it on top.
    SceneObject& floor = Box({0, c.trigger ? -0.75f : -3}, {8, 1});
    SceneObject* holder = nullptr;
    SceneObject* shape = nullptr;
    if (c.holder == Case::ChildOfKinematicBody) {
      holder = &Object("holder", {0, 0});
      holder->Add<PhysicsBody>(BodyType::Kinematic);
      shape = &engine.scenes().CreateObject("bar", holder);
      shape->SetLayer(Physics::Layers().LayerIndex("wall"));
      shape->Add<BoxCollider>(Vec2{4, 1});
    } else {
      shape = &Box({0, 0}, {4, 1});
      if (c.holder == Case::KinematicBody) shape->Add<PhysicsBody>(BodyType::Kinematic);
    }
    shape->Get<Collider>()->SetTrigger(c.trigger);
    auto& shapeLog = shape->Add<PhysicsRecorder>();
    SceneObject& ball = Ball(c.trigger ? Vec2{0, 0} : Vec2{0, 0.75f});
    auto& ballLog = ball.Add<PhysicsRecorder>();
    Seconds(0.5f);
    const size_t heard = c.trigger ? shapeLog.entries.size() : shapeLog.contacts.size();
    ASSERT_EQ(heard, 1u);

    for (int f = 0; f < 60; ++f) {
      c.change(*shape, f);
      Frames(1);
    }
    if (c.trigger) {
      EXPECT_EQ(shapeLog.entries.size(), 1u);
    } else {
      EXPECT_EQ(shapeLog.contacts.size(), 1u);
      EXPECT_EQ(ballLog.contacts.size(), 1u);
    }

    // A ball that was not touching before is still news.
    SceneObject& newcomer = Ball({1, 2});
    for (int f = 0; f < 90; ++f) {
      c.change(*shape, f);
      Frames(1);
    }
    if (c.trigger) {
      EXPECT_EQ(shapeLog.entries.size(), 2u);
      EXPECT_EQ(shapeLog.entries.back(), newcomer.Get<Collider>());
    } else {
      EXPECT_EQ(shapeLog.contacts.size(), 2u);
      EXPECT_EQ(shapeLog.contacts.back().other, &newcomer);
      EXPECT_EQ(ballLog.contacts.size(), 1u);
    }
    for (SceneObject* o : {&floor, shape, &ball, &newcomer}) o->Destroy();
    if (holder) holder->Destroy();
    Frames(1);
  }
}

TEST_F(ContactDispatchTest, ATriggerGrowingOverABallReportsItsEntry) {
  SceneObject& zone = Box({0, 0}, {1, 1});
  zone.Get<Collider>()->SetTrigger(true);
  auto& zoneLog = zone.Add<PhysicsRecorder>();
  SceneObject& ball = Ball({2, 0});
  ball.Get<PhysicsBody>()->SetGravityScale(0);
  Seconds(0.5f);
  ASSERT_TRUE(zoneLog.entries.empty());
  for (int f = 1; f <= 60; ++f) {
    zone.transform().SetLocalScale({1 + 0.1f * f, 1, 1});
    Frames(1);
  }
  ASSERT_EQ(zoneLog.entries.size(), 1u);
  EXPECT_EQ(zoneLog.entries[0], ball.Get<Collider>());
}

TEST_F(ContactDispatchTest, LayersSetNotToCollidePassThroughAndCanBeRestored) {
  auto& layers = Physics::Layers();
  layers.SetCollision(layers.LayerIndex("mover"), layers.LayerIndex("wall"), false);
  SceneObject& box = Box({0, 0}, {4, 1});
  auto& boxLog = box.Add<PhysicsRecorder>();
  SceneObject& ball = Ball({0, 2});
  Seconds(1.5f);
  EXPECT_LT(Pos(ball).y, -1);
  EXPECT_TRUE(boxLog.contacts.empty());

  layers.SetCollision(layers.LayerIndex("mover"), layers.LayerIndex("wall"), true);
  ball.transform().SetPosition({0, 2, 0});
  ball.Get<PhysicsBody>()->SetVelocity({0, 0});
  Seconds(1.5f);
  EXPECT_NEAR(Pos(ball).y, 0.75f, 0.02f);
  EXPECT_EQ(boxLog.contacts.size(), 1u);
}

TEST_F(ContactDispatchTest, MatrixOrLayerChangeDropsABallAlreadyResting) {
  SceneObject& box = Box({0, 0}, {4, 1});
  SceneObject& ball = Ball({0, 1});
  Seconds(2);
  ASSERT_NEAR(Pos(ball).y, 0.75f, 0.02f);
  int ghost = Physics::Layers().LayerIndex("ghost");
  Physics::Layers().SetCollision(ghost, box.layer(), false);
  Seconds(0.5f);  // the matrix change alone leaves the ball where it is
  ASSERT_NEAR(Pos(ball).y, 0.75f, 0.02f);
  ball.SetLayer(ghost);
  Seconds(1);
  EXPECT_LT(Pos(ball).y, -1);
}

TEST_F(ContactDispatchTest, InactiveObjectsDoNotCollideUntilActiveAgain) {
  SceneObject& box = Box({0, 0}, {4, 1});
  auto& boxLog = box.Add<PhysicsRecorder>();
  box.SetActive(false);
  SceneObject& ball = Ball({0, 2});
  Seconds(1.5f);
  EXPECT_LT(Pos(ball).y, -1);
  box.SetActive(true);
  ball.transform().SetPosition({0, 2, 0});
  ball.Get<PhysicsBody>()->SetVelocity({0, 0});
  Seconds(1.5f);
  EXPECT_NEAR(Pos(ball).y, 0.75f, 0.02f);
  EXPECT_EQ(boxLog.contacts.size(), 1u);
  // An inactive ball neither moves nor collides.
  ball.SetActive(false);
  Vec2 frozen = Pos(ball);
  box.transform().SetPosition({0, 0.2f, 0});
  Seconds(0.5f);
  EXPECT_EQ(Pos(ball), frozen);
}

// Counted outside the objects: destroyed objects can no longer be asked after the frame.
int gWreckerCalls = 0;
int gBoxContacts = 0;

/// Counts the box's contacts.
class BoxCounter : public Behaviour {
 public:
  void OnContact(const Contact&) override { ++gBoxContacts; }
};

/// On contact, destroys or deactivates objects, as a ball returned to its pool would.
class Wrecker : public Behaviour {
 public:
  enum class Action { DestroyOther, DestroySelf, DeactivateBoth, MoveSelf };
  explicit Wrecker(Action action) : _action(action) {}
  void OnContact(const Contact& contact) override {
    ++calls;
    ++gWreckerCalls;
    switch (_action) {
      case Action::DestroyOther:
        contact.other->Destroy();
        break;
      case Action::DestroySelf:
        object().Destroy();
        break;
      case Action::DeactivateBoth:
        object().SetActive(false);
        contact.other->SetActive(false);
        break;
      case Action::MoveSelf:
        object().Get<PhysicsBody>()->SetVelocity({0, 5});
        transform().SetPosition({0, 3, 0});
        break;
    }
  }
  int calls = 0;

 private:
  Action _action;
};

int gLateCalls = 0;
/// Attached after a Wrecker: hears a contact only if its object is still active.
class LateListener : public Behaviour {
 public:
  void OnContact(const Contact&) override { ++gLateCalls; }
};

class ContactDispatchSurvives : public PhysicsTest,
                                public ::testing::WithParamInterface<Wrecker::Action> {};

TEST_P(ContactDispatchSurvives, HooksThatDestroyDeactivateOrMove) {
  // Three balls land on one box in the same step; the first hook wrecks things for the rest.
  SceneObject& box = Box({0, 0}, {6, 1});
  box.Add<BoxCounter>();
  gLateCalls = 0;
  gWreckerCalls = 0;
  gBoxContacts = 0;
  for (float x : {-2.0f, 0.0f, 2.0f}) {
    SceneObject& ball = Ball({x, 1.5f});
    ball.Add<Wrecker>(GetParam());
    ball.Add<LateListener>();
  }
  Seconds(1);
  Seconds(1);  // the frame ends remove destroyed objects; nothing may touch them after
  const int calls = gWreckerCalls;
  // The box hears a landing only while both sides are still in the world.
  EXPECT_LE(gBoxContacts, calls);
  switch (GetParam()) {
    case Wrecker::Action::DestroyOther:
    case Wrecker::Action::DeactivateBoth:
      EXPECT_EQ(calls, 1);  // the box is gone for the other two balls
      break;
    case Wrecker::Action::DestroySelf:
      EXPECT_EQ(calls, 3);
      EXPECT_EQ(gLateCalls, 0);   // a destroyed object's other behaviours hear nothing
      EXPECT_EQ(BodyCount(), 1);  // only the box's own static body is left
      break;
    case Wrecker::Action::MoveSelf:
      EXPECT_GE(calls, 3);
      EXPECT_EQ(gLateCalls, calls);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Actions, ContactDispatchSurvives,
                         ::testing::Values(Wrecker::Action::DestroyOther,
                                           Wrecker::Action::DestroySelf,
                                           Wrecker::Action::DeactivateBoth,
                                           Wrecker::Action::MoveSelf));

TEST_F(ContactDispatchTest, ContactsGoToTheBodysObjectForAChildCollider) {
  SceneObject& cart = Object("cart", {0, 2});
  cart.Add<PhysicsBody>(BodyType::Dynamic);
  auto& cartLog = cart.Add<PhysicsRecorder>();
  SceneObject& wheel = engine.scenes().CreateObject("wheel", &cart);
  wheel.transform().SetLocalPosition({0, -0.5f, 0});
  wheel.Add<CircleCollider>(0.25f);
  auto& wheelLog = wheel.Add<PhysicsRecorder>();
  Box({0, 0}, {4, 1});
  Seconds(1.5f);
  EXPECT_EQ(wheelLog.contacts.size(), 1u);
  EXPECT_EQ(cartLog.contacts.size(), 1u);
  EXPECT_EQ(wheel.Get<Collider>()->attachedBody(), cart.Get<PhysicsBody>());
  EXPECT_NEAR(Pos(cart).y, 0.5f + 0.25f + 0.5f, 0.02f);
}

}  // namespace
}  // namespace engine::testing
