// Pause pressed as a level ends, through the executable: a lost first level with the bucket
// held still, and a press on the HUD's pause button at every frame from 20 frames before to 5
// frames after each of the level's end steps (the game-over overlay, the continue offer, the
// hand-over to the game-over screen). Whatever the frame, the controls that a tap reaches
// belong to one screen at every frame after it (the driver's invariants), and the game goes on
// from there to the main menu.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"

namespace catchfall {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// Into the first NORMAL level from `--level`: its goal confirmed and the first-play help
/// closed; the bucket is never touched after that.
constexpr const char* kIntoLevel =
    "wait 1.2\npress okButton\nwait 0.3\npress btnNormalTutorial\nstate\n";
/// The HUD's pause button on the 540x960 window (pixels from the top left).
constexpr const char* kTapPause = "tap 72 88\n";
/// Frames a step is looked for after the level starts, and the presses around it.
constexpr int kProbeFrames = 1900;
constexpr int kBefore = 20, kAfter = 5;

struct EndStep {
  const char* name;
  /// A seed whose level ends through this step.
  int seed;
  /// True on the first frame of the step.
  std::function<bool(const json&)> fired;
};

bool Has(const json& list, const std::string& name) {
  for (const json& n : list)
    if (n == name) return true;
  return false;
}

class EndStepsFlowTest : public ::testing::TestWithParam<EndStep> {
 protected:
  fs::path Dir(const std::string& tag) const {
    fs::path dir = fs::path(CATCHFALL_TEST_TMP) / "flows" / "end_steps" /
                   (std::string(GetParam().name) + "-" + tag);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "config.json") << R"({"reachability": {"address": "http://127.0.0.1:9/"}})";
    return dir;
  }
  std::vector<std::string> Args(const fs::path& dir) const {
    return {"--script",
            "-",
            "--seed",
            std::to_string(GetParam().seed),
            "--size",
            "540x960",
            "--offline",
            "--level",
            "NORMAL:1",
            "--data-dir",
            (dir / "save").string(),
            "--config",
            (dir / "config.json").string()};
  }
  /// Plays the level untouched, one state a frame: the frame the level starts from and the
  /// frame of the step.
  std::optional<std::pair<long, long>> FindStep() {
    std::string script = kIntoLevel;
    for (int i = 0; i < kProbeFrames; ++i) script += "frames 1\nstate\n";
    std::string out, err;
    const fs::path dir = Dir("probe");
    if (testing::RunScript(Args(dir), script, &out, &err) != 0) {
      ADD_FAILURE() << err;
      return std::nullopt;
    }
    std::istringstream lines(out);
    std::string line;
    std::getline(lines, line);
    const long start = json::parse(line)["frame"];
    while (std::getline(lines, line)) {
      const json state = json::parse(line);
      if (GetParam().fired(state)) return std::make_pair(start, state["frame"].get<long>());
    }
    ADD_FAILURE() << "the step never came in " << kProbeFrames << " frames";
    return std::nullopt;
  }
};

/// Invariants after each of `frames` frames, then the state.
std::string CheckedFrames(int frames) {
  std::string script;
  for (int i = 0; i < frames; ++i) script += "frames 1\ninvariants\n";
  return script + "state\n";
}

TEST_P(EndStepsFlowTest, PausePressedAroundTheStepLeavesOneScreenLiveAndTheGameGoesOn) {
  std::optional<std::pair<long, long>> step = FindStep();
  ASSERT_TRUE(step);
  const auto [start, fires] = *step;
  for (int offset = -kBefore; offset <= kAfter; ++offset) {
    SCOPED_TRACE(::testing::Message() << "pause pressed " << offset << " frames from the "
                                      << GetParam().name << " (frame " << fires << ")");
    const fs::path dir = Dir(std::to_string(offset));
    testing::ChildProcess game(Args(dir));
    ASSERT_TRUE(game.started());
    // The tap's first frame is the one asked for.
    game.Send(std::string(kIntoLevel) + "frames " + std::to_string(fires + offset - start - 1) +
              "\n" + kTapPause + CheckedFrames(5 * 60));
    ASSERT_TRUE(game.ReadLine(60000)) << game.err();
    std::optional<std::string> line = game.ReadLine(60000);
    ASSERT_TRUE(line) << "the invariants broke: " << game.err();
    json state = json::parse(*line);
    EXPECT_FALSE(state["controls"].empty())
        << "no control a tap reaches, in state " << state["state"];
    // On to the main menu, by whatever the screen offers.
    bool inMainMenu = false;
    for (int i = 0; i < 8 && !inMainMenu; ++i) {
      const json& controls = state["controls"];
      inMainMenu = state["state"] == "MainMenu" && Has(controls, "btnNormalMode");
      if (inMainMenu) break;
      std::string next = "wait 1\n";
      if (Has(controls, "btnResume"))
        next = "press btnResume\n";
      else if (state["popup"]["open"] && Has(controls, "closeButton"))
        next = "press closeButton\n";  // the offer declined
      else if (Has(controls, "btnMainMenu"))
        next = "press btnMainMenu\n";
      game.Send(next + CheckedFrames(90));
      line = game.ReadLine(60000);
      ASSERT_TRUE(line) << "after " << next << game.err();
      state = json::parse(*line);
    }
    EXPECT_TRUE(inMainMenu) << "stuck in state " << state["state"] << " with controls "
                            << state["controls"].dump();
    EXPECT_EQ(game.Wait(), 0) << game.err();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, EndStepsFlowTest,
    ::testing::Values(
        EndStep{"overlay", 3,
                [](const json& s) { return s["state"] == "InGame" && s["overlay"]["shown"]; }},
        EndStep{"offer", 1,
                [](const json& s) {
                  return s["popup"]["open"] && s["popup"]["title"] == "LEVEL FAILED";
                }},
        EndStep{"handover", 3, [](const json& s) { return s["state"] == "GameOver"; }}),
    [](const ::testing::TestParamInfo<EndStep>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace catchfall
