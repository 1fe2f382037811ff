#include "window_host.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/ui/ui_system.h"

namespace catchfall {
namespace {

constexpr float kLongestFrame = 0.1f;

// A default-sized window that does not fit the screen shrinks, keeping its shape; a size
// asked for on the command line is kept as it is.
void FitToDisplay(const Options& options, int& width, int& height) {
  width = options.width;
  height = options.height;
#ifdef __EMSCRIPTEN__
  // The page keeps the game's own size and scales the canvas to the browser window itself.
  return;
#endif
  SDL_Rect usable;
  if (options.sizeGiven || SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  float scale = std::min({1.0f, 0.95f * static_cast<float>(usable.w) / static_cast<float>(width),
                          0.95f * static_cast<float>(usable.h) / static_cast<float>(height)});
  width = std::max(kMinSide, static_cast<int>(static_cast<float>(width) * scale));
  height = std::max(kMinSide, static_cast<int>(static_cast<float>(height) * scale));
}

}  // namespace

engine::Expected<std::unique_ptr<WindowHost>> WindowHost::Open(const Options& options) {
  auto sdlFailure = [](const char* step) {
    return engine::Status::Failure(std::string(step) + ": " + SDL_GetError());
  };
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return sdlFailure("cannot start SDL video");
  std::unique_ptr<WindowHost> host(new WindowHost());
  // A machine without a sound device still plays; the audio system goes silent.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    engine::Log::Warning("No audio device: {}", SDL_GetError());
  int width = 0, height = 0;
  FitToDisplay(options, width, height);
#ifdef __EMSCRIPTEN__
  // The page asks for the canvas's backing store in device pixels (--size) and scales the
  // canvas's box itself: SDL's high-density mode would multiply that size once more.
  const Uint32 flags = 0;
#else
  const Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  host->_window = SDL_CreateWindow("Catchfall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, flags);
  if (!host->_window) return sdlFailure("cannot open the window");
  host->_graphics = engine::Graphics::ForWindow(host->_window);
  if (!host->_graphics) return sdlFailure("cannot draw in the window");
  SDL_RendererInfo info;
  host->_vsync = SDL_GetRendererInfo(host->_graphics->renderer(), &info) == 0 &&
                 (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  host->_events.SetSizes(width, height, host->_graphics->width(), host->_graphics->height());
  return host;
}

engine::Status WindowHost::OpenLink(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return {};
  return engine::Status::Failure(SDL_GetError());
}

WindowHost::~WindowHost() {
  _graphics.reset();
  if (_window) SDL_DestroyWindow(_window);
  SDL_Quit();
}

float WindowHost::DisplayDpi() const {
  float dpi = 0;
  int display = SDL_GetWindowDisplayIndex(_window);
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) return 0;
  return dpi > 0 ? dpi : 0;
}

bool WindowHost::PumpEvents(engine::Engine& engine) {
  // Before polling: keys pressed since a field took the focus still turn into its text.
  FollowTextFocus(engine);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(_window, &ww, &wh);
  _events.SetSizes(ww, wh, _graphics->width(), _graphics->height());
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) open = false;
    // The system may stop a program in the background without a word: saves go out first.
    if (event.type == SDL_APP_WILLENTERBACKGROUND || event.type == SDL_APP_TERMINATING)
      engine.dataFolder().saves().Flush();
    if (_followsPlayer && event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
         event.window.event == SDL_WINDOWEVENT_HIDDEN ||
         event.window.event == SDL_WINDOWEVENT_MINIMIZED))
      engine.focusLost().Raise();
    _events.Translate(event, engine);
  }
  return open;
}

void WindowHost::FollowTextFocus(engine::Engine& engine) {
  bool wanted = engine.ui().focusedField() != nullptr;
  if (wanted == static_cast<bool>(SDL_IsTextInputActive())) return;
  if (wanted)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void WindowHost::RunFrame(engine::Engine& engine, float realDelta) {
  _graphics->Clear({0, 0, 0, 1});
  engine.Frame(realDelta);
  _graphics->Present();
}

void WindowHost::Pace(engine::Engine& engine, uint64_t frameStart) {
#ifdef __EMSCRIPTEN__
  // The browser paces the page's frames; a delay there would only spin.
  return;
#endif
  if (_vsync) return;
  double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  double target = 1.0 / engine.clock().targetFrameRate();
  double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
  if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
}

void WindowHost::RunLoop(engine::Engine& engine) {
  SetFollowsPlayer(true);
  uint64_t last = SDL_GetPerformanceCounter();
  double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  float delta = 1.0f / static_cast<float>(engine.clock().targetFrameRate());
  while (PumpEvents(engine)) {
    uint64_t start = SDL_GetPerformanceCounter();
    RunFrame(engine, delta);
    if (engine.quitRequested()) return;
    Pace(engine, start);
    uint64_t now = SDL_GetPerformanceCounter();
    // The next frame lasts as long as this one really took, but a stall (a dragged window, a
    // debugger) must not turn into one huge step.
    delta =
        std::min(kLongestFrame, static_cast<float>(static_cast<double>(now - last) / frequency));
    last = now;
  }
}

bool WindowHost::Step(engine::Engine& engine, float realDelta) {
  uint64_t start = SDL_GetPerformanceCounter();
  if (!PumpEvents(engine)) return false;
  RunFrame(engine, realDelta);
  if (engine.quitRequested()) return false;
  Pace(engine, start);
  return true;
}

}  // namespace catchfall
