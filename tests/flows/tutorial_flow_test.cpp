// The first-play help through the executable: on a fresh profile the NORMAL help comes after
// the goal popup, the level starts only when it is closed, and closing it is saved, so the next
// run goes straight from the goal to the level. The REVERSE help has its own card. Screenshots
// of both cards go to the test's folder for a look.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "flow_states.h"

namespace catchfall {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::Texts;

class TutorialFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(CATCHFALL_TEST_TMP) / "flows" / "tutorial" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "config.json") << R"({"reachability": {"address": "http://127.0.0.1:9/"}})";
  }
  /// Runs on the test's profile (kept between runs of one test).
  std::vector<json> Run(const std::string& script, const std::string& size = "540x960") {
    return testing::RunStates({"--script", "-", "--seed", "7", "--size", size, "--data-dir",
                               (dir / "save").string(), "--config", (dir / "config.json").string()},
                              script);
  }
  std::string Shot(const std::string& name) { return (dir / (name + ".png")).string(); }
  /// From the start to the first level of a mode's menu button, its goal confirmed.
  static std::string ToGoalConfirmed(const std::string& modeButton) {
    return "wait 0.3\npress " + modeButton +
           "\nwait 0.5\npress btnLevelSelect\nwait 1.2\npress okButton\nwait 0.3\n";
  }
  fs::path dir;
};

TEST_F(TutorialFlowTest, TheNormalHelpComesOnceOnAFreshProfileAndNeverAgain) {
  auto first = Run(ToGoalConfirmed("btnNormalMode") + "state\nwait 2\nstate\n" +
                   "press btnNormalTutorial\nwait 0.1\nstate\nwait 3.5\nstate\n");
  ASSERT_EQ(first.size(), 4u);
  const json& help = first[0];
  EXPECT_EQ(help["state"], "InGame");
  EXPECT_EQ(help["controls"], json{"btnNormalTutorial"}) << "the help takes every touch";
  const std::vector<std::string> texts = Texts(help);
  EXPECT_NE(
      std::find(texts.begin(), texts.end(), "swipe to left or\nswipe to right\nto move bucket."),
      texts.end());
  EXPECT_TRUE(help["settings"]["showNormalModeTutorial"]);
  EXPECT_EQ(first[1]["remainingBalls"], first[1]["level"]["totalBalls"])
      << "the level waits for the help to close";
  EXPECT_EQ(first[2]["controls"], json{"btnPause"}) << "the play field's touches pass at once";
  EXPECT_FALSE(first[2]["settings"]["showNormalModeTutorial"]);
  EXPECT_TRUE(first[2]["settings"]["showReverseModeTutorial"]);
  EXPECT_TRUE(first[2]["settings"]["showTutorial"]) << "the REVERSE help is still to come";
  EXPECT_LT(first[3]["remainingBalls"], first[3]["level"]["totalBalls"]) << "the level started";

  // A new run on the same profile: the saved flag keeps the help away.
  auto second = Run(ToGoalConfirmed("btnNormalMode") + "state\nwait 3.5\nstate\n");
  ASSERT_EQ(second.size(), 2u);
  EXPECT_FALSE(second[0]["settings"]["showNormalModeTutorial"]);
  EXPECT_EQ(second[0]["controls"], json{"btnPause"});
  for (const std::string& text : Texts(second[0])) EXPECT_EQ(text.find("swipe"), std::string::npos);
  EXPECT_LT(second[1]["remainingBalls"], second[1]["level"]["totalBalls"]);
}

TEST_F(TutorialFlowTest, TheReverseHelpHasItsOwnCardAndItsOwnFlag) {
  auto states =
      Run(ToGoalConfirmed("btnHardMode") + "state\npress btnReverseTutorial\nwait 0.3\nstate\n");
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0]["mode"], "REVERSE");
  EXPECT_EQ(states[0]["controls"], json{"btnReverseTutorial"});
  const std::vector<std::string> texts = Texts(states[0]);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "tap above the white line to spawn ball."),
            texts.end());
  EXPECT_FALSE(states[1]["settings"]["showReverseModeTutorial"]);
  EXPECT_TRUE(states[1]["settings"]["showNormalModeTutorial"]);
  EXPECT_TRUE(states[1]["settings"]["showTutorial"]);
}

// One run per card: drawing the phone's reference size is the slow part of a run.
class HelpCardShotTest : public TutorialFlowTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(HelpCardShotTest, TheHelpCardAtThePhoneReferenceSize) {
  const std::string mode = GetParam();
  auto states = Run(ToGoalConfirmed(mode == "NORMAL" ? "btnNormalMode" : "btnHardMode") +
                        "state\nscreenshot " + Shot("help-" + mode) + "\n",
                    "1080x1920");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["mode"], mode);
  EXPECT_EQ(states[0]["controls"].size(), 1u);
  EXPECT_TRUE(fs::exists(Shot("help-" + mode)));
}

INSTANTIATE_TEST_SUITE_P(Modes, HelpCardShotTest, ::testing::Values("NORMAL", "REVERSE"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace catchfall
