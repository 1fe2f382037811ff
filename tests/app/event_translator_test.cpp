/*
 * Checks how SDL mouse, finger, focus and text events become engine touches and edits of a UI text
 * field. Small builders make zeroed events, which a fixture feeds to one EventTranslator; touches
 * appear in the engine's input only after BeginFrame has run, so the helper that returns them does
 * both steps in that order. The translator keeps held fingers between calls, so later frames of a
 * test depend on earlier ones. The typing tests look at the field and its end-edit callback
 * instead of the touches.
 */
#include "event_translator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"

namespace catchfall {
namespace {

using engine::TouchPhase;
using engine::Vec2;

// The defaults describe a real left button. Passing SDL_TOUCH_MOUSEID as `which` marks a mouse
// event that SDL made up from a finger, which would otherwise count the same touch twice.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards,
// unlike the window units of the mouse events.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A 540x960 window drawn at twice the density: output 1080x1920.
class EventTranslatorTest : public ::testing::Test {
 protected:
  void SetUp() override { events.SetSizes(540, 960, 1080, 1920); }
  // Returns the input's own list, not a copy. A test that keeps touches past the next frame copies
  // them with `auto`; one that keeps a pointer takes it anew from each call.
  const std::vector<engine::Touch>& Frame(std::initializer_list<SDL_Event> list) {
    for (const SDL_Event& e : list) events.Translate(e, eng);
    eng.input().BeginFrame();
    return eng.input().touches();
  }

  EventTranslator events;
  engine::Engine eng;
};

// The tolerance of 0.001 absorbs float rounding in the scaling; finger number and phase must match
// exactly.
void ExpectTouch(const engine::Touch& t, int finger, TouchPhase phase, Vec2 at) {
  EXPECT_EQ(t.fingerId, finger);
  EXPECT_EQ(t.phase, phase);
  EXPECT_NEAR(t.position.x, at.x, 1e-3);
  EXPECT_NEAR(t.position.y, at.y, 1e-3);
}

TEST_F(EventTranslatorTest, LeftMouseIsFingerZeroScaledToOutputWithYUp) {
  auto* t = &Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)});
  ASSERT_EQ(t->size(), 1u);
  // Both axes double and y is turned over: x is 10 * 2 = 20 and y is (960 - 20) * 2 = 1880.
  ExpectTouch((*t)[0], 0, TouchPhase::Began, {20, 1880});
  t = &Frame({MouseMotion(100, 480)});
  ASSERT_EQ(t->size(), 1u);
  ExpectTouch((*t)[0], 0, TouchPhase::Moved, {200, 960});
  t = &Frame({MouseButton(SDL_MOUSEBUTTONUP, 100, 480)});
  ASSERT_EQ(t->size(), 1u);
  ExpectTouch((*t)[0], 0, TouchPhase::Ended, {200, 960});
}

// A move without a held button, a right button, a mouse event derived from a finger and a release
// without a press each leave the touch list empty. The translator persists across these frames, so
// none of them may leave a button held for the next.
TEST_F(EventTranslatorTest, HoverOtherButtonsAndTouchMiceAreNoTouches) {
  EXPECT_TRUE(Frame({MouseMotion(5, 5)}).empty());
  EXPECT_TRUE(Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)}).empty());
  EXPECT_TRUE(
      Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}).empty());
  EXPECT_TRUE(Frame({MouseButton(SDL_MOUSEBUTTONUP, 5, 5)}).empty());
}

TEST_F(EventTranslatorTest, TouchFingersGetSmallNumbersFromOneThatAreReused) {
  auto t = Frame({FingerEvent(SDL_FINGERDOWN, 9001, 0.25f, 0.25f),
                  FingerEvent(SDL_FINGERDOWN, 42, 0.5f, 1.0f)});
  ASSERT_EQ(t.size(), 2u);
  // Fractions scale straight to the output: 0.25 * 1080 = 270 and (1 - 0.25) * 1920 = 1440. The
  // second finger at y 1.0 lies on the bottom edge and so gets y 0.
  ExpectTouch(t[0], 1, TouchPhase::Began, {270, 1440});
  ExpectTouch(t[1], 2, TouchPhase::Began, {540, 0});
  EXPECT_EQ(events.fingersDown(), 2);

  // Lifting 9001 gives number 1 back while finger 42 keeps number 2. The next new finger takes the
  // lowest free number, 1, rather than 3.
  t = Frame({FingerEvent(SDL_FINGERUP, 9001, 0.25f, 0.25f)});
  EXPECT_EQ(events.fingersDown(), 1);
  t = Frame({FingerEvent(SDL_FINGERDOWN, 7, 0.0f, 0.0f)});
  ASSERT_EQ(t.size(), 2u);
  // The order of the two touches is left open, so the new one is found by its phase. The flag
  // makes the test fail if no touch began at all.
  bool sawNew = false;
  for (const auto& touch : t)
    if (touch.phase == TouchPhase::Began) {
      ExpectTouch(touch, 1, TouchPhase::Began, {0, 1920});
      sawNew = true;
    }
  EXPECT_TRUE(sawNew);
}

TEST_F(EventTranslatorTest, UnknownFingerMovesAndLiftsAreIgnored) {
  EXPECT_TRUE(Frame({FingerEvent(SDL_FINGERMOTION, 3, 0.5f, 0.5f),
                     FingerEvent(SDL_FINGERUP, 3, 0.5f, 0.5f)})
                  .empty());
}

TEST_F(EventTranslatorTest, LosingTheFocusCancelsWhatIsHeld) {
  // One mouse press and one finger are held, so the cancellation has to cover both kinds of
  // pointer.
  Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), FingerEvent(SDL_FINGERDOWN, 5, 0.5f, 0.5f)});
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  auto t = Frame({focus});
  ASSERT_EQ(t.size(), 2u);
  for (const auto& touch : t) EXPECT_EQ(touch.phase, TouchPhase::Cancelled);
  EXPECT_EQ(events.fingersDown(), 0);
  // A cancelled touch is reported for one frame and is gone in the next, even though no release
  // event ever came.
  EXPECT_TRUE(Frame({}).empty());
}

SDL_Event TextEvent(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // Copying at most size - 1 bytes into the zeroed event keeps the last byte zero, so the text
  // stays terminated even when it is cut.
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

SDL_Event KeyDown(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

// A name field of the UI, focused as a click would focus it.
class TypingTest : public EventTranslatorTest {
 protected:
  // The base SetUp must still be called, since it gives the translator its sizes. The UI system is
  // installed before the field is created, and the callback records each text with which an edit
  // ends.
  void SetUp() override {
    EventTranslatorTest::SetUp();
    engine::UiSystem::Install(eng);
    field = &eng.scenes().CreateObject("Name").Add<engine::InputField>();
    field->onEndEdit.Add(this, [this](const std::string& text) { ended.push_back(text); });
  }
  // Translates without beginning a frame: the edits are expected in the field as soon as the
  // events are translated.
  void Type(std::initializer_list<SDL_Event> list) {
    for (const SDL_Event& e : list) events.Translate(e, eng);
  }

  engine::InputField* field = nullptr;
  std::vector<std::string> ended;
};

TEST_F(TypingTest, TextAndBackspaceEditTheFocusedFieldAndReturnEndsTheEditing) {
  field->ActivateInputField();
  ASSERT_TRUE(field->isFocused());
  // The \xc3\xab pair is one two-byte UTF-8 character. The text grows to that name plus "xy", and
  // backspace then takes off the y, leaving the x.
  Type({TextEvent("Zo\xc3\xab"), KeyDown(SDLK_a), TextEvent("xy"), KeyDown(SDLK_BACKSPACE)});
  EXPECT_EQ(field->text(), "Zo\xc3\xabx") << "a key's own event types nothing; its text does";
  EXPECT_TRUE(ended.empty());
  Type({KeyDown(SDLK_RETURN)});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Zo\xc3\xabx"});
  // The field has lost focus, so the text, the backspace and the keypad enter all pass it by, and
  // the enter does not report a second end of editing.
  Type({TextEvent("late"), KeyDown(SDLK_BACKSPACE), KeyDown(SDLK_KP_ENTER)});
  EXPECT_EQ(field->text(), "Zo\xc3\xabx") << "after return the field takes nothing more";
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(TypingTest, TextWithoutAFocusedFieldIsDropped) {
  Type({TextEvent("abc"), KeyDown(SDLK_BACKSPACE), KeyDown(SDLK_RETURN)});
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(ended.empty());
  EXPECT_TRUE(Frame({TextEvent("abc")}).empty()) << "typing is no touch";
}

TEST_F(EventTranslatorTest, TextBeforeTheGameHasAnyUiIsDropped) {
  events.Translate(TextEvent("abc"), eng);
  events.Translate(KeyDown(SDLK_RETURN), eng);
  // Typing must cope with an engine that has no UI system and must not install one on the way.
  EXPECT_EQ(eng.GetSystem<engine::UiSystem>(), nullptr);
}

}  // namespace
}  // namespace catchfall
