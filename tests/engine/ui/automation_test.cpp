/*
 * Drives the automation calls that find a control on screen and dump the UI state, and checks them
 * against real touches. The fixture builds a canvas with two buttons sharing one name, a third
 * button and a title; the tests then move, disable, cover or hide parts of it and look again. A
 * located point is fed back through a tap to show that it hits the right button. The last test
 * types into an input field through the UI system, which sends text to the focused field.
 */
#include <gtest/gtest.h>

#include "engine/ui/input_field.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

class UiAutomationTest : public UiFixture {
 protected:
  void SetUp() override {
    canvas = &MakeCanvas();
    first = &MakeButton("Level", *canvas, {-60, 0}, {50, 50});
    second = &MakeButton("Level", *canvas, {60, 0}, {50, 50});
    play = &MakeButton("Play", *canvas, {0, -150}, {100, 50});
    SceneObject& label = MakeElement("Title", *canvas, {0, 200}, {200, 50});
    label.Add<Text>().text = "LEVELS";
  }
  SceneObject* canvas = nullptr;
  Button *first = nullptr, *second = nullptr, *play = nullptr;
};

// One UI unit is one pixel here and the 270x480 screen has its centre at (135, 240), so the button
// at -60 is found at x 75 and the one at 60 at x 195. Play, 150 below the centre, gives y 90.
TEST_F(UiAutomationTest, LocatesTheKthControlByNameWhereATouchWouldGo) {
  ASSERT_TRUE(Automation::HasControlLocator());
  auto a = Automation::LocateControl("Level", 1);
  auto b = Automation::LocateControl("Level", 2);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*a, (Vec2{75, 240}));
  EXPECT_EQ(*b, (Vec2{195, 240}));
  EXPECT_EQ(Automation::LocateControl("Play", 1), (Vec2{135, 90})) << "origin bottom-left";
  EXPECT_FALSE(Automation::LocateControl("Level", 3));
  // Ordinals start at 1, so 0 finds nothing, just as 3 does with two buttons of that name.
  EXPECT_FALSE(Automation::LocateControl("Level", 0));
  EXPECT_FALSE(Automation::LocateControl("Missing", 1));
  // Pressing where the locator says clicks that very button.
  int clicks = 0;
  second->onClick.Add(&clicks, [&] { ++clicks; });
  Tap(*b);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiAutomationTest, SkipsControlsThatATouchWouldNotReach) {
  first->interactable = false;
  // The ordinal counts only reachable controls: with the first button disabled, number 1 is the
  // second button.
  EXPECT_EQ(Automation::LocateControl("Level", 1), (Vec2{195, 240}));
  first->interactable = true;
  first->object().Get<RectTransform>()->anchoredPosition = {400, 0};  // off screen
  EXPECT_EQ(Automation::LocateControl("Level", 1), (Vec2{195, 240}));
  first->object().Get<RectTransform>()->anchoredPosition = {-60, 0};
  // A blocking popup panel in front covers the whole screen.
  SceneObject& popup = MakeElement("Popup", *canvas, {0, 0}, {270, 480});
  popup.Add<Image>();
  auto& group = popup.Add<PanelGroup>();
  // The popup was created after the buttons and so lies in front of them; its group blocks touches
  // until the flag is cleared below.
  EXPECT_FALSE(Automation::LocateControl("Level", 1));
  group.blocksRaycasts = false;
  EXPECT_TRUE(Automation::LocateControl("Level", 1));
  // A faded-out screen hides its own controls.
  SceneObject& screen = MakeElement("Screen", *canvas, {0, 0}, {270, 480});
  screen.Add<PanelGroup>().alpha = 0;
  MakeButton("Hidden", screen, {0, 100}, {50, 50});
  EXPECT_FALSE(Automation::LocateControl("Hidden", 1));
}

TEST_F(UiAutomationTest, StateListsControlsAndTextsInHierarchyOrder) {
  // An inactive button must drop out of the list, which leaves the two that share a name, both
  // kept.
  play->object().SetActive(false);
  nlohmann::json state = Automation::BuildState();
  EXPECT_EQ(state["controls"], (nlohmann::json{"Level", "Level"}));
  ASSERT_EQ(state["texts"].size(), 1u);
  EXPECT_EQ(state["texts"][0]["name"], "Title");
  EXPECT_EQ(state["texts"][0]["text"], "LEVELS");
}

TEST_F(UiAutomationTest, InputFieldTakesTypedTextWhileFocused) {
  SceneObject& fieldObj = MakeElement("Name", *canvas, {0, 100}, {200, 40});
  fieldObj.Add<Image>();
  auto& field = fieldObj.Add<InputField>();
  SceneObject& textObj = MakeElement("Text", fieldObj, {0, 0}, {200, 40});
  field.textComponent = &textObj.Add<Text>();
  SceneObject& holderObj = MakeElement("Placeholder", fieldObj, {0, 0}, {200, 40});
  auto& holder = holderObj.Add<Text>();
  holder.text = "ENTER NAME";
  field.placeholder = &holder;
  field.characterLimit = 5;
  std::vector<std::string> ended;
  field.onEndEdit.Add(&ended, [&](const std::string& t) { ended.push_back(t); });
  UiSystem& ui = *UiSystem::Current();

  ui.TypeText("ignored");
  EXPECT_EQ(field.text(), "") << "nothing is typed into an unfocused field";
  Frame();
  EXPECT_TRUE(holder.shown());
  Tap(Center({0, 100}));
  EXPECT_TRUE(field.isFocused());
  EXPECT_EQ(ui.focusedField(), &field);
  ui.TypeText("Zoë");
  // The literal is split because a hex escape takes every hex digit that follows, so "ab" would
  // otherwise become part of it.
  ui.TypeText(
      "\x01"
      "ab\n");  // control characters dropped
  EXPECT_EQ(field.text(), "Zoëab");
  ui.TypeText("c");
  EXPECT_EQ(field.text(), "Zoëab") << "limit of 5 code points";
  // The three calls remove b, a and then ë, which is two bytes but one code point.
  ui.Backspace();
  ui.Backspace();
  ui.Backspace();
  EXPECT_EQ(field.text(), "Zo") << "backspace removes whole code points";
  // The byte C3 opens a two-byte sequence, and "(" cannot continue it.
  EXPECT_FALSE(field.SetText("\xC3("));
  EXPECT_EQ(field.text(), "Zo") << "invalid UTF-8 is refused and loses nothing";
  Frame();
  EXPECT_EQ(field.textComponent->text, "Zo");
  EXPECT_FALSE(holder.shown());
  // A touch elsewhere ends editing.
  Tap(Center({0, -200}));
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Zo"});
}

}  // namespace
}  // namespace engine::test
