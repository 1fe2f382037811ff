// ComponentCast answers as dynamic_cast does, for every class of component and for interfaces,
// however often and in whatever order it is asked.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

struct Clickable {
  virtual ~Clickable() = default;
  virtual int clicks() const { return 1; }
};

class Plain : public Component {};
class Logic : public Behaviour {};
class Button : public Logic, public Clickable {};
class Toggle : public Button {};
class Label : public Component, public Clickable {
 public:
  int clicks() const override { return 2; }
};

template <typename T>
void ExpectSameAsDynamicCast(const std::vector<Component*>& components) {
  for (Component* c : components) {
    EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c)) << typeid(*c).name();
    const Component* constant = c;
    EXPECT_EQ(ComponentCast<T>(constant), dynamic_cast<const T*>(constant));
  }
}

TEST(ComponentCastTest, AnswersAsDynamicCastForClassesAndInterfaces) {
  Engine engine;
  SceneObject& object = engine.scenes().CreateObject("o");
  std::vector<Component*> components = {&object.Add<Plain>(), &object.Add<Logic>(),
                                        &object.Add<Button>(), &object.Add<Toggle>(),
                                        &object.Add<Label>()};
  // Asked twice in each order: the first answer is worked out, the later ones remembered.
  for (int round = 0; round < 2; ++round) {
    ExpectSameAsDynamicCast<Plain>(components);
    ExpectSameAsDynamicCast<Behaviour>(components);
    ExpectSameAsDynamicCast<Logic>(components);
    ExpectSameAsDynamicCast<Button>(components);
    ExpectSameAsDynamicCast<Toggle>(components);
    ExpectSameAsDynamicCast<Label>(components);
    ExpectSameAsDynamicCast<Clickable>(components);
    std::reverse(components.begin(), components.end());
  }
  // Back in the order they were added. An interface is reached at its own address.
  ASSERT_NE(ComponentCast<Clickable>(components[4]), nullptr);
  EXPECT_EQ(ComponentCast<Clickable>(components[4])->clicks(), 2);
  ASSERT_NE(ComponentCast<Clickable>(components[3]), nullptr);
  EXPECT_EQ(ComponentCast<Clickable>(components[3])->clicks(), 1);
  EXPECT_EQ(object.Get<Clickable>(), dynamic_cast<Clickable*>(components[2]));  // the Button
  EXPECT_EQ(ComponentCast<Plain>(static_cast<Component*>(nullptr)), nullptr);
  for (Component* c : components) EXPECT_EQ(c->asBehaviour(), dynamic_cast<Behaviour*>(c));
}

}  // namespace
