// The input field's helper: a click that starts editing empties the placeholder for good; a
// click the field does not take (it cannot be edited now) leaves the placeholder alone.

#include "ui/input_field_helper.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

// Puts an input field with its helper on a small headless screen and taps it with queued touch
// events, then reads the field's focus and the placeholder's text. The constructor builds the
// field, a second target called Elsewhere and a panel group above both, and runs one frame so that
// they are awake before the first tap. Each test then changes flags or picks where to tap.
constexpr int kWidth = 270, kHeight = 480;

class InputFieldHelperTest : public ::testing::Test {
 protected:
  InputFieldHelperTest()
      : eng(engine::EngineOptions{true, engine::ScreenInfo{kWidth, kHeight, 0}}) {
    canvas = &eng.scenes().CreateObject("Canvas");
    canvas->Add<engine::RectTransform>();
    canvas->Add<engine::Canvas>();
    // Sits on the canvas, above the field, so it can refuse input for the field while the field's
    // own flag stays on.
    group = &canvas->Add<engine::PanelGroup>();

    eng.scenes().BeginBuild();
    engine::SceneObject& box = Element("inputName", *canvas, {0, 80}, {200, 60});
    box.Add<engine::Image>();
    field = &box.Add<engine::InputField>();
    placeholder = &Element("Placeholder", box, {0, 0}, {180, 50}).Add<engine::Text>();
    placeholder->text = "YOUR NAME";
    field->placeholder = placeholder;
    field->textComponent = &Element("Text", box, {0, 0}, {180, 50}).Add<engine::Text>();
    box.Add<InputFieldHelper>();
    // Covers 90 to 150 below the centre while the field covers 50 to 110 above it, so a tap on one
    // cannot land on the other.
    Element("Elsewhere", *canvas, {0, -120}, {200, 60}).Add<engine::Image>();
    eng.scenes().EndBuild();
    Frames(1);
  }
  engine::SceneObject& Element(const char* name, engine::SceneObject& parent, engine::Vec2 at,
                               engine::Vec2 size) {
    engine::SceneObject& object = eng.scenes().CreateObject(name, &parent);
    auto& rect = object.Add<engine::RectTransform>();
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    return object;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(1.0f / 60);
  }
  /// A finger down and up at a point given from the screen's centre (UI units are pixels).
  void Tap(engine::Vec2 fromCenter) {
    const engine::Vec2 at{kWidth / 2.0f + fromCenter.x, kHeight / 2.0f + fromCenter.y};
    // Press and release go into separate frames, so the engine handles one after the other. For
    // the field, {0, 80} becomes (135, 320).
    eng.input().Queue(engine::Input::RawKind::Down, 0, at);
    Frames(1);
    eng.input().Queue(engine::Input::RawKind::Up, 0, at);
    Frames(1);
  }
  void TapField() { Tap({0, 80}); }

  engine::Engine eng;
  engine::SceneObject* canvas = nullptr;
  engine::PanelGroup* group = nullptr;
  engine::InputField* field = nullptr;
  engine::Text* placeholder = nullptr;
};

TEST_F(InputFieldHelperTest, AClickThatStartsEditingEmptiesThePlaceholderForGood) {
  TapField();
  // Asserted because the checks below prove nothing about ending the editing if it never began.
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(placeholder->text, "");
  Tap({0, -120});
  EXPECT_FALSE(field->isFocused()) << "a click elsewhere ends the editing";
  EXPECT_EQ(placeholder->text, "") << "the hint does not come back";
}

TEST_F(InputFieldHelperTest, AClickTheFieldDoesNotTakeLeavesThePlaceholder) {
  struct Case {
    const char* name;
    bool fieldInteractable;
    bool groupInteractable;
  };
  for (Case c : {Case{"the field is switched off", false, true},
                 {"its panel takes no input", true, false}}) {
    SCOPED_TRACE(c.name);
    // Both flags are written on each pass because the cases share one fixture: the second has to
    // switch the field back on, so that only the group refuses the tap.
    field->interactable = c.fieldInteractable;
    group->interactable = c.groupInteractable;
    TapField();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(placeholder->text, "YOUR NAME");
  }
}

TEST_F(InputFieldHelperTest, AClickElsewhereLeavesThePlaceholder) {
  Tap({0, -120});
  EXPECT_EQ(placeholder->text, "YOUR NAME");
  field->interactable = true;
  // Shows that the helper does respond, so the unchanged text above comes from where the first tap
  // landed.
  TapField();
  EXPECT_EQ(placeholder->text, "") << "the same field's own click still clears it";
}

}  // namespace
