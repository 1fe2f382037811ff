#include "host.h"

#include <SDL.h>

#include <fstream>
#include <iostream>
#include <memory>

#include "driver.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "window_host.h"

namespace catchfall {
namespace {

constexpr int kCannotStart = 1;
constexpr int kBadCommandLine = 2;

bool RunSetUp(engine::Engine& engine, const Options& options, const GameSetup& setUp) {
  if (!setUp) return true;
  engine::Status started = setUp(engine, options);
  if (started) return true;
  std::cerr << "catchfall: the game cannot start: " << started.message() << std::endl;
  return false;
}

// The options that need the running game; false (a bad command line) with the reason printed.
bool RunStart(engine::Engine& engine, const Options& options, const GameStart& start) {
  if (!start) return true;
  engine::Status started = start(engine, options);
  if (started) return true;
  std::cerr << "catchfall: " << started.message() << std::endl;
  return false;
}

// Runs the script, if any; each driven frame goes through `step`.
int RunScript(engine::Engine& engine, const Options& options, const Driver::FrameStep& step) {
  Driver driver(engine, step, std::cout, std::cerr);
  if (options.scriptPath == "-") return driver.Run(std::cin);
  std::ifstream file(options.scriptPath);
  if (!file) {
    std::cerr << "catchfall: cannot read the script " << options.scriptPath << std::endl;
    return kBadCommandLine;
  }
  return driver.Run(file);
}

// A run without --seed still gets a seed of its own, logged so that the run can be repeated.
void SeedRandom(engine::Random& random, const Options& options) {
  uint64_t seed = options.seed ? *options.seed : engine::Random::SeedFromEntropy();
  random.Seed(seed);
  engine::Log::Info("Random seed {} (--seed {} repeats this run)", seed, seed);
}

int RunEngine(const Options& options, const GameSetup& setUp, const GameStart& start,
              engine::Graphics& graphics, WindowHost* window) {
  engine::EngineOptions engineOptions;
  engineOptions.headless = options.headless;
  // A window shows every frame; headless, only screenshots look at one.
  engineOptions.drawEveryFrame = window != nullptr || options.drawEveryFrame;
  engineOptions.screen = {graphics.width(), graphics.height(),
                          options.dpiGiven ? options.dpi
                          : window         ? window->DisplayDpi()
                                           : 0};
  engine::Engine engine(engineOptions);
  // The surface is drawn on (and screenshots read it) whether or not a game is set up.
  engine.InstallGraphics(graphics);
  SeedRandom(engine.random(), options);
  // Headless, a link is only logged (and reported by the driver's `state`).
  if (window) engine.links().SetOpener(&WindowHost::OpenLink);
  if (!RunSetUp(engine, options, setUp)) return kCannotStart;
  if (!RunStart(engine, options, start)) {
    engine.Quit();
    return kBadCommandLine;
  }

  int status = 0;
  if (!options.scriptPath.empty()) {
    Driver::FrameStep step = [&](float delta) {
      if (window) return window->Step(engine, delta);
      engine.Frame(delta);
      return !engine.quitRequested();
    };
    status = RunScript(engine, options, step);
  } else if (window) {
    window->RunLoop(engine);
  }
  engine.Quit();
  return status;
}

}  // namespace

int RunHost(int argc, char** argv, const GameSetup& setUp, const GameStart& start) {
  ParsedOptions parsed = ParseOptions(argc, argv);
  if (!parsed.options) {
    (parsed.exitStatus == 0 ? std::cout : std::cerr) << parsed.message << std::endl;
    return parsed.exitStatus;
  }
  return RunHost(*parsed.options, setUp, start);
}

int RunHost(const Options& options, const GameSetup& setUp, const GameStart& start) {
  if (!options.logFile.empty()) {
    try {
      engine::Log::SetFile(options.logFile);
    } catch (const std::exception& e) {
      std::cerr << "catchfall: cannot write the log to " << options.logFile << ": " << e.what()
                << std::endl;
      return kBadCommandLine;
    }
  }
  std::unique_ptr<WindowHost> window;
  std::unique_ptr<engine::Graphics> offscreen;
  if (options.headless) {
    offscreen = engine::Graphics::Offscreen(options.width, options.height);
    if (!offscreen) {
      std::cerr << "catchfall: cannot make the off-screen surface: " << SDL_GetError() << std::endl;
      return kCannotStart;
    }
  } else {
    engine::Expected<std::unique_ptr<WindowHost>> opened = WindowHost::Open(options);
    if (!opened) {
      std::cerr << "catchfall: " << opened.message() << std::endl;
      return kCannotStart;
    }
    window = std::move(*opened);
  }
  engine::Graphics& graphics = window ? window->graphics() : *offscreen;
  // The engine (and every texture the game made) goes before the surface it drew on.
  return RunEngine(options, setUp, start, graphics, window.get());
}

}  // namespace catchfall
