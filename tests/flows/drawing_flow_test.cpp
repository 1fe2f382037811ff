// A headless run draws only the frames a screenshot takes; --draw-every-frame draws each frame
// as a window does. Both runs of the same script and seed must see the same pictures and the
// same game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "child_process.h"

namespace catchfall {
namespace {

namespace fs = std::filesystem;
using testing::RunScript;

constexpr const char* kSize = "270x480";

fs::path FreshDir(const std::string& name) {
  fs::path dir = fs::path(CATCHFALL_TEST_TMP) / "flows" / "drawing" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Shots {
  std::string out;
  std::vector<std::string> shots;  // the PNG files' bytes, in the script's order
};

// The script's "SHOT name" lines become screenshots into the run's own folder.
Shots Play(const std::string& name, std::vector<std::string> args, const std::string& script,
           const std::vector<std::string>& shotNames) {
  fs::path dir = FreshDir(name);
  std::string text = script;
  for (const std::string& shot : shotNames) {
    auto at = text.find("SHOT " + shot);
    if (at == std::string::npos) continue;
    text.replace(at, 5 + shot.size(), "screenshot " + (dir / (shot + ".png")).string());
  }
  args.insert(args.end(), {"--script", "-", "--seed", "5", "--size", kSize, "--data-dir",
                           (dir / "data").string()});
  Shots run;
  std::string err;
  EXPECT_EQ(RunScript(args, text, &run.out, &err), 0) << name << ": " << err;
  for (const std::string& shot : shotNames) run.shots.push_back(Bytes(dir / (shot + ".png")));
  return run;
}

TEST(DrawingFlowTest, ScreenshotsOfFramesDrawnOnDemandMatchFramesDrawnEveryFrame) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string script;
    std::vector<std::string> shots;
  };
  const std::vector<Case> cases = {
      // The main menu as it comes in, then settled; the goal popup over a level, the tutorial
      // card, the level with balls in flight, and after the bucket was dragged.
      {"menu",
       {},
       "frames 3\nSHOT start\nwait 2\nSHOT settled\nstate\nquit\n",
       {"start", "settled"}},
      {"level",
       {"--level", "NORMAL:1"},
       "wait 1\nSHOT goal\npress okButton\nwait 0.3\nSHOT tutorial\npress btnNormalTutorial\n"
       "wait 3\nSHOT falling\ndrag 135 375 190 375 1\nframes 1\nSHOT dragged\nwait 1\nstate\n"
       "quit\n",
       {"goal", "tutorial", "falling", "dragged"}},
  };
  for (const Case& c : cases) {
    Shots onDemand = Play(std::string(c.name) + "-on-demand", c.args, c.script, c.shots);
    std::vector<std::string> every = c.args;
    every.push_back("--draw-every-frame");
    Shots everyFrame = Play(std::string(c.name) + "-every-frame", every, c.script, c.shots);
    EXPECT_EQ(onDemand.out, everyFrame.out) << c.name << ": the same game either way";
    ASSERT_EQ(onDemand.shots.size(), everyFrame.shots.size());
    for (size_t i = 0; i < c.shots.size(); ++i) {
      EXPECT_FALSE(onDemand.shots[i].empty()) << c.name << " " << c.shots[i];
      EXPECT_TRUE(onDemand.shots[i] == everyFrame.shots[i]) << c.name << " " << c.shots[i];
    }
    // The pictures change along the script, so equal pictures are not two blank surfaces.
    EXPECT_NE(onDemand.shots.front(), onDemand.shots.back()) << c.name;
  }
}

}  // namespace
}  // namespace catchfall
