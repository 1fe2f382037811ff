#ifdef __EMSCRIPTEN__

#include "web_page.h"

#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "driver.h"
#include "engine/automation/automation.h"
#include "engine/core/pixel_origin.h"

namespace catchfall {
namespace {

constexpr double kLongestFrameMs = 100.0;

struct Page {
  engine::Engine* engine = nullptr;
  WindowHost* window = nullptr;
  std::ostringstream out;
  std::unique_ptr<Driver> driver;
  std::string answer;
  double lastFrameMs = 0;
  bool driven = false;
  bool firstFrameShown = false;
  bool ended = false;
};

Page& ThePage() {
  static Page page;
  return page;
}

// Tells the page's script that a frame is on the canvas (the first one marks the load time).
void MarkFrame(Page& page) {
  if (page.firstFrameShown) return;
  page.firstFrameShown = true;
  EM_ASM({
    if (Module.catchfallFirstFrame) Module.catchfallFirstFrame();
  });
}

void Tick(void* data) {
  Page& page = *static_cast<Page*>(data);
  if (page.ended) return;
  double now = emscripten_get_now();
  float delta = static_cast<float>(std::min(kLongestFrameMs, now - page.lastFrameMs) / 1000.0);
  page.lastFrameMs = now;
  if (page.driven) return;
  if (!page.window->Step(*page.engine, delta)) {
    page.ended = true;
    emscripten_cancel_main_loop();
    return;
  }
  MarkFrame(page);
}

}  // namespace

void RunInPage(engine::Engine& engine, WindowHost& window) {
  Page& page = ThePage();
  page.engine = &engine;
  page.window = &window;
  page.driven = EM_ASM_INT({ return Module.catchfallDriven ? 1 : 0; }) != 0;
  // A page that runs its own frames is played: a hidden tab or a lost focus pauses a level.
  window.SetFollowsPlayer(!page.driven);
  Driver::FrameStep step = [&page](float delta) {
    if (page.ended) return false;
    bool open = page.window->Step(*page.engine, delta);
    if (open) MarkFrame(page);
    return open;
  };
  // The driver's answers and its error line both go back to the caller, in order.
  page.driver = std::make_unique<Driver>(engine, step, page.out, page.out);
  page.lastFrameMs = emscripten_get_now();
  EM_ASM({
    if (Module.catchfallStarted) Module.catchfallStarted();
  });
  // Not simulating an endless loop: that unwinds the caller's stack, on which the game's
  // options live, and main returns instead.
  emscripten_set_main_loop_arg(Tick, &page, 0, 0);
}

void ReportStartFailure() {
  EM_ASM({
    if (Module.catchfallStartFailed) Module.catchfallStartFailed();
  });
}

}  // namespace catchfall

/// Runs driver commands (one or more lines) and answers what the driver printed; an error ends
/// with its "error: line N: ..." line. Called by Module.catchfallDrive.
extern "C" EMSCRIPTEN_KEEPALIVE const char* catchfall_drive(const char* lines) {
  catchfall::Page& page = catchfall::ThePage();
  page.out.str({});
  if (!page.driver) {
    page.answer = "error: the game is not running\n";
    return page.answer.c_str();
  }
  std::istringstream in(lines ? lines : "");
  page.driver->Run(in);
  page.answer = page.out.str();
  return page.answer.c_str();
}

/// Where a touch would reach the first visible control of that name now, as "X Y" in canvas
/// pixels from the top-left corner; empty when none would. Called by Module.catchfallLocate, so
/// a page's script can touch a control as a player's finger does.
extern "C" EMSCRIPTEN_KEEPALIVE const char* catchfall_locate(const char* control) {
  catchfall::Page& page = catchfall::ThePage();
  page.answer.clear();
  if (!page.engine || !control) return page.answer.c_str();
  auto at = page.engine->automation().LocateControl(control, 1);
  if (!at) return page.answer.c_str();
  const auto& screen = page.engine->screen();
  engine::Vec2 pixel = engine::FlipPixelOrigin(*at, static_cast<float>(screen.height));
  page.answer = std::to_string(pixel.x) + " " + std::to_string(pixel.y);
  return page.answer.c_str();
}

#endif
