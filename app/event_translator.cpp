/*
 * Sorts SDL events into touches, which are queued on the engine's input, and key or text events,
 * which go to the UI. `_mouseDown` and `_fingers` record what is held, so that stray events can be
 * dropped and a focus loss can cancel each touch at its last position. SetSizes must run before
 * positions are translated, and again when a size changes.
 */
#include "event_translator.h"

#include <algorithm>

#include "engine/core/pixel_origin.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"

namespace catchfall {

using engine::Vec2;
using RawKind = engine::Input::RawKind;

void EventTranslator::SetSizes(int windowWidth, int windowHeight, int outputWidth,
                               int outputHeight) {
  // At least 1, because FromWindow divides by the window size.
  _windowW = std::max(1, windowWidth);
  _windowH = std::max(1, windowHeight);
  _outputW = std::max(1, outputWidth);
  _outputH = std::max(1, outputHeight);
}

Vec2 EventTranslator::FromWindow(int x, int y) const {
  // With a window 800 wide and an output 1600 wide, x = 100 becomes pixel 200.
  float px = static_cast<float>(x) * static_cast<float>(_outputW) / static_cast<float>(_windowW);
  float py = static_cast<float>(y) * static_cast<float>(_outputH) / static_cast<float>(_windowH);
  return engine::FlipPixelOrigin(engine::Vec2{px, py}, static_cast<float>(_outputH));
}

// Touch coordinates are fractions, so only the output size matters: 0.5 of 1600 is 800.
Vec2 EventTranslator::FromNormalised(float x, float y) const {
  return engine::FlipPixelOrigin(
      engine::Vec2{x * static_cast<float>(_outputW), y * static_cast<float>(_outputH)},
      static_cast<float>(_outputH));
}

void EventTranslator::Translate(const SDL_Event& event, engine::Engine& engine) {
  engine::Input& input = engine.input();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      Mouse(event, input);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      Finger(event, input);
      break;
    case SDL_TEXTINPUT:
    case SDL_KEYDOWN:
      Type(event, engine);
      break;
    case SDL_WINDOWEVENT:
      // The ups may go to another window, so nothing may stay held.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelAll(input);
      break;
    default:
      break;
  }
}

void EventTranslator::Mouse(const SDL_Event& event, engine::Input& input) {
  // SDL also reports touch-screen fingers as a mouse; those arrive as fingers already.
  if (event.type == SDL_MOUSEMOTION) {
    // Motion without the button held is hovering, which is no touch.
    if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) return;
    _mouseAt = FromWindow(event.motion.x, event.motion.y);
    input.Queue(RawKind::Move, 0, _mouseAt);
    return;
  }
  if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
  _mouseAt = FromWindow(event.button.x, event.button.y);
  bool down = event.type == SDL_MOUSEBUTTONDOWN;
  if (down == _mouseDown) return;  // an up whose down went elsewhere
  _mouseDown = down;
  input.Queue(down ? RawKind::Down : RawKind::Up, 0, _mouseAt);
}

void EventTranslator::Finger(const SDL_Event& event, engine::Input& input) {
  const SDL_TouchFingerEvent& f = event.tfinger;
  if (f.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse posing as a finger
  Vec2 at = FromNormalised(f.x, f.y);
  // Only a down may claim a number; a motion or up of an unknown finger gives -1.
  int finger = FingerFor(f.fingerId, event.type == SDL_FINGERDOWN);
  if (finger < 0) return;  // a finger that landed before the window had the focus
  if (event.type != SDL_FINGERUP) {
    input.Queue(event.type == SDL_FINGERDOWN ? RawKind::Down : RawKind::Move, finger, at);
    // Also fills in the position of a newly claimed finger, which FingerFor leaves empty.
    for (Held& h : _fingers)
      if (h.id == f.fingerId) h.at = at;
    return;
  }
  input.Queue(RawKind::Up, finger, at);
  // Erased after the up is queued, which frees the number for the next finger.
  std::erase_if(_fingers, [&](const Held& h) { return h.id == f.fingerId; });
}

void EventTranslator::Type(const SDL_Event& event, engine::Engine& engine) {
  engine::UiSystem* ui = engine.GetSystem<engine::UiSystem>();
  if (!ui) return;
  if (event.type == SDL_TEXTINPUT) {
    ui->TypeText(event.text.text);
    return;
  }
  SDL_Keycode key = event.key.keysym.sym;
  if (key == SDLK_BACKSPACE) ui->Backspace();
  // A single-line field is done when the player presses return, as when it loses the focus.
  if (key != SDLK_RETURN && key != SDLK_KP_ENTER) return;
  if (engine::InputField* field = ui->focusedField()) field->DeactivateInputField();
}

// Forgetting everything held means that a late motion or up of these touches is ignored until a
// new down.
void EventTranslator::CancelAll(engine::Input& input) {
  if (_mouseDown) input.Queue(RawKind::Cancel, 0, _mouseAt);
  _mouseDown = false;
  for (const Held& h : _fingers) input.Queue(RawKind::Cancel, h.finger, h.at);
  _fingers.clear();
}

// With 1, 2 and 3 down, lifting 2 makes the next finger 2 again. A repeated down keeps its number.
int EventTranslator::FingerFor(SDL_FingerID id, bool claim) {
  for (const Held& h : _fingers)
    if (h.id == id) return h.finger;
  if (!claim) return -1;
  // The smallest free number from 1, so finger numbers stay small and are reused.
  int finger = 1;
  while (std::any_of(_fingers.begin(), _fingers.end(),
                     [&](const Held& h) { return h.finger == finger; }))
    ++finger;
  _fingers.push_back({id, finger, {}});
  return finger;
}

}  // namespace catchfall
