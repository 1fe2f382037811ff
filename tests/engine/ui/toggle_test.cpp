/*
 * Checks toggles on their own and in a group by tapping them through the input queue. SetUp lays
 * out three tabs that share one group and log each change into events, so a test can compare both
 * the final states and the order of notifications.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

class ToggleTest : public UiFixture {
 protected:
  // The tabs sit at x offsets -90, 0 and 90 and are 80 wide, which leaves a gap of 10 between
  // neighbours.
  void SetUp() override {
    SceneObject& canvas = MakeCanvas();
    group = &canvas.Add<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      SceneObject& obj =
          MakeElement("Tab" + std::to_string(i), canvas, {-90.0f + 90 * i, 0}, {80, 80});
      obj.Add<Image>();
      SceneObject& mark = MakeElement("Mark", obj, {0, 0}, {40, 40});
      auto& markImage = mark.Add<Image>();
      // The mark covers the middle of its tab, exactly where At points, so it must not take the
      // tap meant for the toggle.
      markImage.raycastTarget = false;
      auto& t = obj.Add<Toggle>();
      t.graphic = &markImage;
      t.SetGroup(group);
      t.onValueChanged.Add(this, [this, i](bool on) { events.push_back({i, on}); });
      toggles.push_back(&t);
    }
  }
  // Repeats the offsets of SetUp: At(2) is 135 + 90 = 225 across and 240 up.
  Vec2 At(int i) { return Center({-90.0f + 90 * i, 0}); }
  std::vector<bool> States() {
    std::vector<bool> out;
    for (Toggle* t : toggles) out.push_back(t->isOn());
    return out;
  }
  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  std::vector<std::pair<int, bool>> events;
};

TEST_F(ToggleTest, GroupKeepsOneOn) {
  Tap(At(0));
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  Tap(At(2));
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  // The old toggle reports off before the new one reports on.
  EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {2, true}}));
  Tap(At(2));
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true})) << "the one on stays on";
  // The group also holds against code, not just taps: switching off the only active toggle has no
  // effect.
  toggles[2]->SetIsOn(false);
  EXPECT_TRUE(toggles[2]->isOn());
  toggles[1]->SetIsOn(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[1]});
}

TEST_F(ToggleTest, AllowSwitchOffLetsTheLastOneGoOff) {
  group->allowSwitchOff = true;
  Tap(At(1));
  Tap(At(1));
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, CheckmarkShowsTheSelectedState) {
  Tap(At(1));
  Frame();
  EXPECT_TRUE(toggles[1]->graphic->shown());
  EXPECT_FALSE(toggles[0]->graphic->shown());
  // No frame runs after this call, so the marks must change at once, including that of the toggle
  // the group switches off.
  toggles[0]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggles[0]->graphic->shown());
  EXPECT_FALSE(toggles[1]->graphic->shown());
  EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{1, true}})) << "no events without notify";
}

TEST_F(ToggleTest, WithoutGroupAClickFlipsIt) {
  toggles[0]->SetGroup(nullptr);
  Tap(At(0));
  Tap(At(0));
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}}));
}

}  // namespace
}  // namespace engine::test
