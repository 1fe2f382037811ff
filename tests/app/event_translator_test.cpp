#include "event_translator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "text_input_sink.h"

namespace catchfall {
namespace {

using engine::TouchPhase;
using engine::Vec2;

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
  const std::vector<engine::Touch>& Frame(std::initializer_list<SDL_Event> list) {
    for (const SDL_Event& e : list) events.Translate(e, input);
    input.BeginFrame();
    return input.touches();
  }

  EventTranslator events;
  engine::Input input;
};

void ExpectTouch(const engine::Touch& t, int finger, TouchPhase phase, Vec2 at) {
  EXPECT_EQ(t.fingerId, finger);
  EXPECT_EQ(t.phase, phase);
  EXPECT_NEAR(t.position.x, at.x, 1e-3);
  EXPECT_NEAR(t.position.y, at.y, 1e-3);
}

TEST_F(EventTranslatorTest, LeftMouseIsFingerZeroScaledToOutputWithYUp) {
  auto* t = &Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)});
  ASSERT_EQ(t->size(), 1u);
  ExpectTouch((*t)[0], 0, TouchPhase::Began, {20, 1880});
  t = &Frame({MouseMotion(100, 480)});
  ASSERT_EQ(t->size(), 1u);
  ExpectTouch((*t)[0], 0, TouchPhase::Moved, {200, 960});
  t = &Frame({MouseButton(SDL_MOUSEBUTTONUP, 100, 480)});
  ASSERT_EQ(t->size(), 1u);
  ExpectTouch((*t)[0], 0, TouchPhase::Ended, {200, 960});
}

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
  ExpectTouch(t[0], 1, TouchPhase::Began, {270, 1440});
  ExpectTouch(t[1], 2, TouchPhase::Began, {540, 0});
  EXPECT_EQ(events.fingersDown(), 2);

  t = Frame({FingerEvent(SDL_FINGERUP, 9001, 0.25f, 0.25f)});
  EXPECT_EQ(events.fingersDown(), 1);
  t = Frame({FingerEvent(SDL_FINGERDOWN, 7, 0.0f, 0.0f)});
  ASSERT_EQ(t.size(), 2u);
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
  Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), FingerEvent(SDL_FINGERDOWN, 5, 0.5f, 0.5f)});
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  auto t = Frame({focus});
  ASSERT_EQ(t.size(), 2u);
  for (const auto& touch : t) EXPECT_EQ(touch.phase, TouchPhase::Cancelled);
  EXPECT_EQ(events.fingersDown(), 0);
  EXPECT_TRUE(Frame({}).empty());
}

TEST_F(EventTranslatorTest, TypedTextAndEditingKeysGoToTheSink) {
  std::string typed;
  SetTextInputSink([&](const std::string& text) { typed += text; });
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "Zoë");
  SDL_Event back{};
  back.type = SDL_KEYDOWN;
  back.key.keysym.sym = SDLK_BACKSPACE;
  SDL_Event enter = back;
  enter.key.keysym.sym = SDLK_RETURN;
  SDL_Event other = back;
  other.key.keysym.sym = SDLK_a;
  for (const SDL_Event& e : {text, back, other, enter}) events.Translate(e, input);
  SetTextInputSink({});
  EXPECT_EQ(typed, "Zo\xc3\xab\b\n");
  events.Translate(text, input);  // no sink: dropped without harm
}

}  // namespace
}  // namespace catchfall
