#pragma once
// The desktop window: SDL video, a portrait window, its renderer, and the event pump that
// turns mouse, touch and keyboard events into the engine's input.

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/status.h"
#include "engine/render/graphics.h"
#include "event_translator.h"
#include "options.h"

struct SDL_Window;

namespace catchfall {

class WindowHost {
 public:
  /// Starts SDL video and events (audio when a device answers) and opens the window of the
  /// options' size; a failure says which step SDL refused. Only one may exist.
  static engine::Expected<std::unique_ptr<WindowHost>> Open(const Options& options);
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  engine::Graphics& graphics() { return *_graphics; }
  /// Pixels per inch of the window's display, or 0 when SDL cannot tell.
  float DisplayDpi() const;
  /// Opens a link in the desktop's browser (SDL's URL opener); answers false with a reason.
  /// The engine's link opener uses it while a window is open.
  static engine::Status OpenLink(const std::string& url);

  /// Runs frames of measured real length (at most 0.1 s each) until the window is closed or
  /// the game asks to quit.
  void RunLoop(engine::Engine& engine);
  /// One frame of the given real length, paced to the engine's frame rate so that a scripted
  /// run can be watched; false when the window was closed or the game asked to quit.
  bool Step(engine::Engine& engine, float realDelta);
  /// A window the player plays (not a scripted run's): losing the focus, being hidden or
  /// minimised raises the engine's focusLost. Off until set.
  void SetFollowsPlayer(bool follows) { _followsPlayer = follows; }

 private:
  WindowHost() = default;
  /// Feeds pending events to the engine; false once the window was closed.
  bool PumpEvents(engine::Engine& engine);
  /// Keeps the platform's text input (an on-screen keyboard where there is one) on exactly
  /// while a UI input field has the focus.
  void FollowTextFocus(engine::Engine& engine);
  /// Draws nothing itself: clears, runs the frame, shows it.
  void RunFrame(engine::Engine& engine, float realDelta);
  /// Sleeps out the rest of the frame when the renderer does not wait for vsync.
  void Pace(engine::Engine& engine, uint64_t frameStart);

  SDL_Window* _window = nullptr;
  std::unique_ptr<engine::Graphics> _graphics;
  EventTranslator _events;
  bool _vsync = false;
  bool _followsPlayer = false;
};

}  // namespace catchfall
