#include "host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/automation/automation.h"
#include "engine/core/random.h"
#include "engine/render/graphics.h"
#include "game_setup.h"

namespace catchfall {
namespace {

struct QuitProbe : engine::EngineSystem {
  explicit QuitProbe(bool& quit) : _quit(quit) {}
  void OnQuit() override { _quit = true; }
  bool& _quit;
};

Options Headless() {
  Options o;
  o.headless = true;
  o.width = 200;
  o.height = 300;
  return o;
}

class HostTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetGameSetup({});
    engine::Automation::Reset();
  }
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
  std::filesystem::remove(shot);
  SetGameSetup([&](engine::Engine& engine, const Options& o, std::string&) {
    ran = true;
    EXPECT_TRUE(engine.headless());
    EXPECT_EQ(engine.screen().width, 200);
    EXPECT_EQ(engine.screen().height, 300);
    EXPECT_FLOAT_EQ(engine.screen().dpi, 326);
    EXPECT_EQ(o.dataDir, "/tmp/saves");
    engine::Graphics* g = engine::Graphics::Current();
    EXPECT_TRUE(g && g->width() == 200 && g->height() == 300);
    // Screenshots work before the game has any renderer of its own.
    std::string why;
    EXPECT_TRUE(engine::Automation::TakeScreenshot(shot, why)) << why;
    for (int i = 0; i < 3; ++i) draws.push_back(engine::Random::Range(0, 1000000));
    engine.AddSystem(std::make_unique<QuitProbe>(quit), 0);
    return true;
  });
  EXPECT_EQ(RunHost(options), 0);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(quit);
  EXPECT_TRUE(std::filesystem::exists(shot));
  engine::Random::Seed(7);
  for (int d : draws) EXPECT_EQ(d, engine::Random::Range(0, 1000000));
  // Nothing of the run is left behind for the next one.
  EXPECT_EQ(engine::Graphics::Current(), nullptr);
  std::string why;
  EXPECT_FALSE(engine::Automation::TakeScreenshot(shot, why));
}

TEST_F(HostTest, HeadlessDensityIsNotReportedByDefault) {
  float dpi = -1;
  SetGameSetup([&](engine::Engine& engine, const Options&, std::string&) {
    dpi = engine.screen().dpi;
    return true;
  });
  EXPECT_EQ(RunHost(Headless()), 0);
  EXPECT_EQ(dpi, 0);
}

TEST_F(HostTest, FailedSetUpExitsWithStatusOneAndSaysWhy) {
  bool quit = false;
  SetGameSetup([&](engine::Engine& engine, const Options&, std::string& why) {
    engine.AddSystem(std::make_unique<QuitProbe>(quit), 0);
    why = "main scene missing";
    return false;
  });
  ::testing::internal::CaptureStderr();
  int status = RunHost(Headless());
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_NE(err.find("main scene missing"), std::string::npos) << err;
  EXPECT_FALSE(quit);  // a half-made game saves nothing on the way out
}

}  // namespace
}  // namespace catchfall
