#include "host.h"

#include <SDL.h>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

#include <fstream>
#include <iostream>
#include <memory>

#include "driver.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/render/graphics.h"
#include "window_host.h"

#ifdef __EMSCRIPTEN__
#include "web_page.h"
#endif

namespace catchfall {
namespace {

constexpr int kCannotStart = 1;
constexpr int kBadCommandLine = 2;

// A standard stream that was closed by whoever started the game would hand its number to the
// next file or socket the game opens (the log file, a save, the HTTP client's wake-up socket),
// and the driver's lines or the log would go there: into a socket that no one reads they pile
// up until a write blocks and the run stalls. Each closed one is opened on /dev/null first.
void OpenClosedStandardStreams() {
#if defined(__unix__) || defined(__APPLE__)
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int null = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
#endif
}

// A driven run whose reader has gone sees a failed write (and ends with its error line)
// instead of being killed without a word.
void IgnoreBrokenPipes() {
#if defined(__unix__) || defined(__APPLE__)
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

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
#ifdef __EMSCRIPTEN__
  // In the page the game outlives this call (the browser runs its frames after main returns),
  // so the engine lives as long as the page.
  engine::Engine& engine = *new engine::Engine(engineOptions);
#else
  engine::Engine engine(engineOptions);
#endif
  // The surface is drawn on (and screenshots read it) whether or not a game is set up.
  engine.InstallGraphics(graphics);
  SeedRandom(engine.random(), options);
  // Saves are written beside the frames; what waits is written before the engine goes.
  engine.dataFolder().saves().SetInBackground(true);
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
#ifdef __EMSCRIPTEN__
    // The browser drives the frames from here on, and the page's script can drive them too.
    RunInPage(engine, *window);
    return 0;
#else
    window->RunLoop(engine);
#endif
  }
  engine.Quit();
  return status;
}

}  // namespace

int RunHost(int argc, char** argv, const GameSetup& setUp, const GameStart& start) {
  OpenClosedStandardStreams();
  ParsedOptions parsed = ParseOptions(argc, argv);
  int status = parsed.exitStatus;
  if (!parsed.options) {
    (parsed.exitStatus == 0 ? std::cout : std::cerr) << parsed.message << std::endl;
  } else {
    status = RunHost(*parsed.options, setUp, start);
  }
#ifdef __EMSCRIPTEN__
  // The page's player sees no standard error: the page shows why the game did not start.
  if (status != 0) ReportStartFailure();
#endif
  return status;
}

int RunHost(const Options& options, const GameSetup& setUp, const GameStart& start) {
  OpenClosedStandardStreams();
  if (!options.scriptPath.empty()) IgnoreBrokenPipes();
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
#ifdef __EMSCRIPTEN__
  // The page's window lives as long as the page: its frames run after main has returned.
  int status = RunEngine(options, setUp, start, graphics, window.get());
  static_cast<void>(window.release());
  return status;
#else
  return RunEngine(options, setUp, start, graphics, window.get());
#endif
}

}  // namespace catchfall
