/*
 * Runs the host from start to exit status, with set-up callbacks that look at the engine from
 * inside and leave their findings in variables of the test. RunHost prepares engine, graphics and
 * random seed, calls the set-up, then an optional start step, and then runs frames or a script.
 * Status 0 means a normal end, 1 a failed set-up and 2 a refused start. Headless tests finish by
 * themselves, while window tests use SDL's dummy drivers and a behaviour that pushes SDL_QUIT,
 * without which the interactive loop would have nothing to end it. Automation, the random
 * generator and the current graphics are process-wide, so the tests check or reset what a run
 * leaves there.
 */
#include "host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/automation/automation.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/render/graphics.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"

namespace catchfall {
namespace {

// Writes to a flag owned by the test, because the probe itself is handed over to the engine. The
// flag therefore has to outlive RunHost, and it is read only after the run.
struct QuitProbe : engine::EngineSystem {
  explicit QuitProbe(bool& quit) : _quit(quit) {}
  void OnQuit() override { _quit = true; }
  bool& _quit;
};

// The size is small and differs from the option defaults, so a test can tell that the given values
// reached the engine.
Options Headless() {
  Options o;
  o.headless = true;
  o.width = 200;
  o.height = 300;
  return o;
}

class HostTest : public ::testing::Test {
 protected:
  // Automation is reached through static functions, so its state would otherwise carry over into
  // the next test.
  void TearDown() override { engine::Automation::Reset(); }
};

TEST_F(HostTest, SetUpGetsAPreparedHeadlessEngineAndQuitHooksRun) {
  Options options = Headless();
  options.dpi = 326;
  options.dpiGiven = true;
  options.seed = 7;
  options.dataDir = "/tmp/saves";
  bool quit = false;
  bool ran = false;
  std::vector<int> draws;
  std::string shot = std::string(CATCHFALL_TEST_TMP) + "/host_shot.png";
  std::filesystem::create_directories(CATCHFALL_TEST_TMP);
  // A picture from an earlier run would make the later existence check pass without any screenshot
  // having been taken.
  std::filesystem::remove(shot);
  GameSetup setUp = [&](engine::Engine& engine, const Options& o) {
    ran = true;
    EXPECT_TRUE(engine.headless());
    EXPECT_EQ(engine.screen().width, 200);
    EXPECT_EQ(engine.screen().height, 300);
    EXPECT_FLOAT_EQ(engine.screen().dpi, 326);
    EXPECT_EQ(o.dataDir, "/tmp/saves");
    engine::Graphics* g = engine::Graphics::Current();
    EXPECT_TRUE(g && g->width() == 200 && g->height() == 300);
    // Screenshots work before the game has any renderer of its own.
    EXPECT_EQ(engine::Automation::TakeScreenshot(shot).message(), "");
    // These have to be the first draws after the host seeded the generator. The test seeds with 7
    // again after the run and expects the same three numbers, so a draw made by the host between
    // seeding and set-up would break the match.
    for (int i = 0; i < 3; ++i) draws.push_back(engine::Random::Range(0, 1000000));
    engine.AddSystem(std::make_unique<QuitProbe>(quit), 0);
    return engine::Status();
  };
  EXPECT_EQ(RunHost(options, setUp), 0);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(quit);
  EXPECT_TRUE(std::filesystem::exists(shot));
  engine::Random::Seed(7);
  for (int d : draws) EXPECT_EQ(d, engine::Random::Range(0, 1000000));
  // Nothing of the run is left behind for the next one.
  EXPECT_EQ(engine::Graphics::Current(), nullptr);
  // Outside a run there is nothing to take a picture of, so the same call that worked in the
  // set-up now fails.
  EXPECT_FALSE(engine::Automation::TakeScreenshot(shot).ok());
}

TEST_F(HostTest, WithoutASeedEachRunSeedsFromEntropyAndItsSeedRepeatsItsDraws) {
  std::vector<uint64_t> seeds;
  std::vector<int> draws;
  GameSetup setUp = [&](engine::Engine&, const Options&) {
    seeds.push_back(engine::Random::SeedInUse());
    draws.push_back(engine::Random::Range(0, 1000000));
    return engine::Status();
  };
  // Puts the generator in a known state first. If the host left an unseeded run alone, the first
  // recorded seed would be 7, which the check on seeds[0] rules out.
  engine::Random::Seed(7);
  EXPECT_EQ(RunHost(Headless(), setUp), 0);
  EXPECT_EQ(RunHost(Headless(), setUp), 0);
  ASSERT_EQ(seeds.size(), 2u);
  EXPECT_NE(seeds[0], seeds[1]);
  EXPECT_NE(seeds[0], 7u);
  Options repeat = Headless();
  // The third run is given the seed that the first one reported. Matching first draws show that
  // SeedInUse returns the seed that really drives the generator, so an unseeded run can be
  // repeated.
  repeat.seed = seeds[0];
  EXPECT_EQ(RunHost(repeat, setUp), 0);
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(seeds[2], seeds[0]);
  EXPECT_EQ(draws[2], draws[0]);
}

TEST_F(HostTest, HeadlessDensityIsNotReportedByDefault) {
  // Starts at -1, a value the host is not expected to give, so that a final 0 also shows that the
  // set-up ran.
  float dpi = -1;
  GameSetup setUp = [&](engine::Engine& engine, const Options&) {
    dpi = engine.screen().dpi;
    return engine::Status();
  };
  EXPECT_EQ(RunHost(Headless(), setUp), 0);
  EXPECT_EQ(dpi, 0);
}

TEST_F(HostTest, FailedSetUpExitsWithStatusOneAndSaysWhy) {
  bool quit = false;
  GameSetup setUp = [&](engine::Engine& engine, const Options&) {
    // The probe is added before the failure is returned, so the quit hook exists and could run;
    // the test shows that the host leaves it out.
    engine.AddSystem(std::make_unique<QuitProbe>(quit), 0);
    return engine::Status::Failure("main scene missing");
  };
  ::testing::internal::CaptureStderr();
  // Stderr is captured around the run alone, and the text is fetched before the checks so that a
  // failure can print it.
  int status = RunHost(Headless(), setUp);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_NE(err.find("main scene missing"), std::string::npos) << err;
  EXPECT_FALSE(quit);  // a half-made game saves nothing on the way out
}

TEST_F(HostTest, StartRunsAfterTheSetUpAndARefusedStartIsABadCommandLine) {
  std::vector<std::string> steps;
  bool quit = false;
  GameSetup setUp = [&](engine::Engine& engine, const Options&) {
    steps.push_back("set up");
    engine.AddSystem(std::make_unique<QuitProbe>(quit), 0);
    return engine::Status();
  };
  // The start step gets the same options as the set-up. Its failure gives status 2, unlike a
  // failed set-up with 1, and its message still goes to stderr.
  GameStart start = [&](engine::Engine&, const Options& o) {
    steps.push_back("start " + o.levelMode);
    return engine::Status::Failure("no level 99 in " + o.levelMode);
  };
  Options options = Headless();
  options.levelMode = "NORMAL";
  ::testing::internal::CaptureStderr();
  int status = RunHost(options, setUp, start);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 2);
  // The order matters: the start may rely on all that the set-up made. Here both steps run once
  // although the second one fails.
  EXPECT_EQ(steps, (std::vector<std::string>{"set up", "start NORMAL"}));
  EXPECT_NE(err.find("no level 99 in NORMAL"), std::string::npos) << err;
  EXPECT_TRUE(quit) << "a game that was set up ends as usual";
}

// Stands for the player closing the window: asks SDL to quit in its third frame.
class WindowCloser : public engine::Behaviour {
 public:
  // The counters belong to the test, since the behaviour ends with the engine of the run.
  WindowCloser(int& frames, int& quits) : _frames(frames), _quits(quits) {}
  void OnFrame() override {
    // Pushes the quit event exactly once, in frame 3. A final count of 3 then shows that no
    // further frame ran after the event was handled.
    if (++_frames != 3) return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  void OnQuit() override { ++_quits; }

 private:
  int& _frames;
  int& _quits;
};

// SDL's dummy drivers give a window without a display.
class DummyWindowTest : public HostTest {
 protected:
  // The variables must be set before RunHost starts SDL, which reads them when it chooses its
  // drivers. The old value is copied into a string because the pointer from getenv may not survive
  // setenv; nullopt records that the variable was not set at all.
  void SetUp() override {
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}) {
      const char* old = std::getenv(name);
      _saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      setenv(name, "dummy", 1);
    }
  }
  void TearDown() override {
    // A variable that was not set before is removed again rather than set to some text, since for
    // SDL those are different states.
    for (auto& [name, value] : _saved) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    HostTest::TearDown();
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> _saved;
};

// A script, when given, asks for more frames than the window lives.
class WindowCloseTest : public DummyWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WindowCloseTest, ClosingTheWindowEndsTheRunCleanlyAndRunsTheQuitHooks) {
  Options options;
  options.width = 200;
  options.height = 300;
  // Headless stays at its default of false, so this run takes the window path.
  options.sizeGiven = true;
  if (GetParam()) {
    auto script = std::filesystem::path(CATCHFALL_TEST_TMP) / "window_close_script.txt";
    std::filesystem::create_directories(script.parent_path());
    // The temporary stream is closed at the end of this statement, so the whole script is on disk
    // before the host opens it. The script asks for 100 frames, far beyond the third, in which the
    // window closes.
    std::ofstream(script) << "frames 100\nstate\n";
    options.scriptPath = script.string();
  }
  int frames = 0, quits = 0;
  bool systemQuit = false;
  GameSetup setUp = [&](engine::Engine& engine, const Options&) {
    EXPECT_FALSE(engine.headless());
    engine.scenes().CreateObject("closer").Add<WindowCloser>(frames, quits);
    engine.AddSystem(std::make_unique<QuitProbe>(systemQuit), 0);
    return engine::Status();
  };
  ::testing::internal::CaptureStdout();
  int status = RunHost(options, setUp);
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(frames, 3);
  // The behaviour's own OnQuit and the engine system's OnQuit are separate hooks; both have to
  // run, and the behaviour's only once.
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(systemQuit);
  EXPECT_EQ(out, "");  // the script ended with the window, before its `state`
}

INSTANTIATE_TEST_SUITE_P(LoopOrScript, WindowCloseTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // Gives the two cases readable names in the test list, in place of the
                           // numbers gtest would use.
                           return info.param ? "Scripted" : "Interactive";
                         });

// Stands for the player: clicks the name field in the first frame, types on the keyboard in
// the second (SDL queues the text like any key the window gets) and closes the window after.
class Typist : public engine::Behaviour {
 public:
  // Holds the field weakly, as the field belongs to its own scene object and not to this one.
  explicit Typist(engine::InputField& field) : _field(&field) {}
  void OnFrame() override {
    SDL_Event e{};
    // One step for each frame. The text goes out a frame before the quit event, so the host has to
    // deliver it before it can see the request to close. SDL_PushEvent copies the event, so the
    // local variable may go out of scope.
    switch (++_frames) {
      case 1:
        _field->ActivateInputField();
        return;
      case 2:
        e.type = SDL_TEXTINPUT;
        // Four bytes and the terminator, well within SDL's fixed text buffer.
        std::strcpy(e.text.text, "Zo\xc3\xab");
        break;
      case 3:
        e.type = SDL_QUIT;
        break;
      default:
        return;
    }
    SDL_PushEvent(&e);
  }

 private:
  engine::Weak<engine::InputField> _field;
  int _frames = 0;
};

TEST_F(DummyWindowTest, TextTypedInTheWindowReachesTheFocusedField) {
  Options options;
  options.width = 200;
  options.height = 300;
  options.sizeGiven = true;
  std::string shown;
  GameSetup setUp = [&](engine::Engine& engine, const Options&) {
    engine::UiSystem::Install(engine);
    auto& field = engine.scenes().CreateObject("Name").Add<engine::InputField>();
    // Copies the text out at each change, because the field belongs to the engine of the run and
    // the test reads the result only after RunHost has returned.
    field.onValueChanged.Add(&shown, [&](const std::string& text) { shown = text; });
    engine.scenes().CreateObject("typist").Add<Typist>(field);
    return engine::Status();
  };
  EXPECT_EQ(RunHost(options, setUp), 0);
  EXPECT_EQ(shown, "Zo\xc3\xab");
}

}  // namespace
}  // namespace catchfall
