/*
 * Feeds short scripts to the driver and compares the frames run, the touches seen, the text
 * written and the return code with what each script asks for. The fixture's frame callback
 * advances a real engine and records every delta and touch list. Those records and both streams
 * keep growing over several runs in one test, so tests clear them where a later check needs a
 * fresh start. Hooks registered with engine::Automation outlive a run and are reset around each
 * test.
 */
#include "driver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/automation/automation.h"
#include "engine/core/random.h"

namespace catchfall {
namespace {

using engine::TouchPhase;
using engine::Vec2;

// An engine driven by the driver, remembering the touches each frame saw.
class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Automation::Reset();
    // The height matters to the touch tests: script y counts from the top and touch y from the
    // bottom, so y becomes 1920 - y.
    engine.screen() = engine::ScreenInfo{1080, 1920, 0};  // as the headless host sets it
  }
  // Tests register lambdas that capture their locals by reference; the reset drops them before
  // another test could call one.
  void TearDown() override { engine::Automation::Reset(); }

  int Run(const std::string& script) {
    // Each call builds a new driver, so line numbers in errors start again at 1, while the engine
    // and the recorded frames carry on.
    Driver driver(
        engine,
        [this](float delta) {
          deltas.push_back(delta);
          engine.Frame(delta);
          // Read after the frame has run, and stored as a copy, so later frames do not alter the
          // record.
          touches.push_back(engine.input().touches());
          // Returning false tells the driver that the run is over. With stopAfter at 10, the first
          // nine frames return true and the tenth false; a negative value never stops the run.
          return stopAfter < 0 || static_cast<long>(deltas.size()) < stopAfter;
        },
        out, err);
    std::istringstream in(script);
    return driver.Run(in);
  }
  long frames() const { return static_cast<long>(deltas.size()); }

  engine::Engine engine;
  std::vector<float> deltas;
  std::vector<std::vector<engine::Touch>> touches;
  long stopAfter = -1;
  std::ostringstream out, err;
};

void ExpectTouch(const std::vector<engine::Touch>& frame, int finger, TouchPhase phase, Vec2 at) {
  // The size check must be fatal, since the lines below index frame[0]. It ends only this helper,
  // not the calling test.
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(frame[0].fingerId, finger);
  EXPECT_EQ(frame[0].phase, phase);
  EXPECT_NEAR(frame[0].position.x, at.x, 1e-3);
  EXPECT_NEAR(frame[0].position.y, at.y, 1e-3);
}

TEST_F(DriverTest, WaitAndFramesAdvanceWholeFramesOfASixtiethOfASecond) {
  struct Case {
    const char* script;
    long frames;
  };
  // Seconds become frames by rounding to the nearest: 0.025 s is 1.5 frames and runs 2, while
  // 0.008 s is 0.48 and runs none. The last script adds up 60 + 3 + 6 = 69.
  for (Case c : {Case{"wait 1", 60}, Case{"wait 0", 0}, Case{"wait 0.5", 30}, Case{"wait 0.025", 2},
                 Case{"wait 0.008", 0}, Case{"frames 7", 7}, Case{"frames 0", 0},
                 Case{"wait 1\nframes 3\nwait 0.1", 69}}) {
    // frames() is the size of this list, so each case has to start with it empty.
    deltas.clear();
    EXPECT_EQ(Run(c.script), 0) << c.script << err.str();
    EXPECT_EQ(frames(), c.frames) << c.script;
    for (float d : deltas) EXPECT_FLOAT_EQ(d, 1.0f / 60);
  }
}

TEST_F(DriverTest, TapPressesInOneFrameAndLiftsInTheNextWithYFlipped) {
  ASSERT_EQ(Run("tap 100 200"), 0) << err.str();
  ASSERT_EQ(frames(), 2);
  // Script y 200 is 1920 - 200 = 1720 as a touch. The lift in the next frame reports the same
  // point.
  ExpectTouch(touches[0], 0, TouchPhase::Began, {100, 1720});
  ExpectTouch(touches[1], 0, TouchPhase::Ended, {100, 1720});
}

TEST_F(DriverTest, TouchRunsOnePhasePerFrameOnTheGivenFinger) {
  // The last line names no finger and must fall back to finger 0, even though the lines before it
  // used finger 2.
  ASSERT_EQ(Run("touch down 10 20 2\ntouch move 30 40 2\ntouch up 30 40 2\ntouch down 5 5"), 0)
      << err.str();
  ASSERT_EQ(frames(), 4);
  ExpectTouch(touches[0], 2, TouchPhase::Began, {10, 1900});
  ExpectTouch(touches[1], 2, TouchPhase::Moved, {30, 1880});
  ExpectTouch(touches[2], 2, TouchPhase::Ended, {30, 1880});
  ExpectTouch(touches[3], 0, TouchPhase::Began, {5, 1915});
}

TEST_F(DriverTest, DragMovesInEqualStepsOnePerFrameThenLifts) {
  // 0.05 s is three frames of movement between the press and the lift.
  ASSERT_EQ(Run("drag 100 100 130 400 0.05"), 0) << err.str();
  ASSERT_EQ(frames(), 5);
  // Over three steps x grows by 30 / 3 = 10 and y by 300 / 3 = 100, so script y 200, 300 and 400
  // arrive as 1720, 1620 and 1520. The last move already reaches the end point, and the lift
  // repeats it.
  ExpectTouch(touches[0], 0, TouchPhase::Began, {100, 1820});
  ExpectTouch(touches[1], 0, TouchPhase::Moved, {110, 1720});
  ExpectTouch(touches[2], 0, TouchPhase::Moved, {120, 1620});
  ExpectTouch(touches[3], 0, TouchPhase::Moved, {130, 1520});
  ExpectTouch(touches[4], 0, TouchPhase::Ended, {130, 1520});
}

TEST_F(DriverTest, ZeroLengthDragStillMovesOnceBeforeLifting) {
  ASSERT_EQ(Run("drag 0 0 50 50 0"), 0) << err.str();
  // A duration of 0 still gives one move, which jumps straight to the end: press, move and lift
  // make three frames.
  ASSERT_EQ(frames(), 3);
  ExpectTouch(touches[1], 0, TouchPhase::Moved, {50, 1870});
}

TEST_F(DriverTest, PressTapsTheLocatedControl) {
  std::vector<std::pair<std::string, int>> asked;
  engine::Automation::SetControlLocator([&](const std::string& name, int k) -> std::optional<Vec2> {
    asked.emplace_back(name, k);
    // Two controls share the name and sit at different heights, so the tapped y shows which one
    // was asked for. A third is reported as not found.
    if (name == "Play Button" && k <= 2) return Vec2{540, 100.0f * static_cast<float>(k)};
    return std::nullopt;
  });
  ASSERT_EQ(Run("press Play Button\npress Play Button#2"), 0) << err.str();
  ASSERT_EQ(frames(), 4);
  // The locator answers touch points already (origin bottom-left): they are tapped as they are.
  ExpectTouch(touches[0], 0, TouchPhase::Began, {540, 100});
  ExpectTouch(touches[1], 0, TouchPhase::Ended, {540, 100});
  ExpectTouch(touches[2], 0, TouchPhase::Began, {540, 200});
  // Compared before the failing press below, which adds a request of its own. A name without a
  // suffix asks for control 1, and spaces stay part of the name.
  EXPECT_EQ(asked,
            (std::vector<std::pair<std::string, int>>{{"Play Button", 1}, {"Play Button", 2}}));

  EXPECT_EQ(Run("press Play Button#3"), Driver::kScriptError);
  EXPECT_EQ(err.str(), "error: line 1: no visible interactable control named Play Button#3\n");
}

// K is counted in an int by the locator: a K past that range is refused, never wrapped round
// to a small one (4294967297 would press the first control).
TEST_F(DriverTest, PressRefusesAnIndexPastTheRangeInsteadOfWrappingIt) {
  std::vector<int> asked;
  engine::Automation::SetControlLocator([&](const std::string&, int k) -> std::optional<Vec2> {
    asked.push_back(k);
    return Vec2{540, 100};
  });
  // The first value is 2^32 + 1, which would wrap to 1; the second is one past the largest 32-bit
  // int; the third does not fit in 64 bits either.
  for (const char* k : {"4294967297", "2147483648", "99999999999999999999999"}) {
    err.str("");
    EXPECT_EQ(Run(std::string("press Play#") + k), Driver::kScriptError) << k;
    EXPECT_NE(err.str().find("K from 1 to 2147483647"), std::string::npos) << err.str();
  }
  // The refusal comes before the locator is asked and before any frame runs.
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(frames(), 0);
  // The largest int is still a valid index and reaches the locator unchanged.
  EXPECT_EQ(Run("press Play#2147483647"), 0) << err.str();
  EXPECT_EQ(asked, std::vector<int>{2147483647});
}

// A runaway line (a file that is not a script, a stuck writer) is refused without being held in
// memory, and errors quote only the start of what they refuse.
TEST_F(DriverTest, OverlongLinesAndTokensAreRefusedQuotingOnlyTheirStart) {
  const std::string huge(Driver::kMaxLineBytes + 1, 'x');
  // The line before the overlong one has already run its frame when the error comes, and the line
  // after it never runs.
  EXPECT_EQ(Run("frames 1\n" + huge + "\nframes 5"), Driver::kScriptError);
  EXPECT_EQ(frames(), 1);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(err.str().rfind("error: line 2: ", 0), 0u) << err.str().substr(0, 200);
  EXPECT_NE(err.str().find("longer than 65536 bytes"), std::string::npos);
  EXPECT_LT(err.str().size(), 200u);

  // "frames " is 7 characters, so this line is exactly kMaxLineBytes long. It passes the length
  // limit and must fail for its number instead.
  const std::string justFits = "frames " + std::string(Driver::kMaxLineBytes - 7, '9');
  for (const std::string& script :
       {justFits, "bogus" + huge.substr(0, 60000), "tap 1 " + huge.substr(0, 60000),
        "press " + huge.substr(0, 60000)}) {
    err.str("");
    EXPECT_EQ(Run(script), Driver::kScriptError);
    // These lines are all within the limit, so the error must have another cause, yet stay short
    // although the refused word is huge.
    EXPECT_EQ(err.str().find("longer than"), std::string::npos) << err.str().substr(0, 200);
    EXPECT_LT(err.str().size(), 200u) << err.str().substr(0, 200);
  }
}

TEST_F(DriverTest, PressWithoutALocatorFails) {
  // Having no locator reads the same to a script as a name that is not found, and no tap is sent.
  EXPECT_EQ(Run("press Play"), Driver::kScriptError);
  EXPECT_EQ(err.str(), "error: line 1: no visible interactable control named Play\n");
  EXPECT_EQ(frames(), 0);
}

TEST_F(DriverTest, StatePrintsOneJsonLineWithFrameTimeAndContributions) {
  engine::Automation::AddStateContributor("coins", [](nlohmann::json& s) { s["coins"] = 12; });
  // A contributor cannot misreport what the driver counted.
  engine::Automation::AddStateContributor("frame", [](nlohmann::json& s) { s["frame"] = -5; });
  ASSERT_EQ(Run("state\nwait 1\nstate"), 0) << err.str();
  std::istringstream lines(out.str());
  std::string first, second, extra;
  ASSERT_TRUE(std::getline(lines, first));
  ASSERT_TRUE(std::getline(lines, second));
  // Two state commands must give exactly two lines, with nothing after them.
  EXPECT_FALSE(std::getline(lines, extra));
  auto a = nlohmann::json::parse(first), b = nlohmann::json::parse(second);
  EXPECT_EQ(a["frame"], 0);
  EXPECT_EQ(a["coins"], 12);
  EXPECT_EQ(b["frame"], 60);
  // The clock adds up sixty float deltas, so the sum is compared with a tolerance.
  EXPECT_NEAR(b["time"]["real"].get<double>(), 1.0, 1e-4);
  EXPECT_NEAR(b["time"]["game"].get<double>(), 1.0, 1e-4);
  EXPECT_EQ(b["time"]["scale"], 1.0);
}

// A text that is not UTF-8 (from wherever it came) must not end the run: its bad bytes are
// replaced, the rest of the line is as it was.
TEST_F(DriverTest, StateReplacesBytesThatAreNotUtf8InsteadOfFailing) {
  engine::Automation::AddStateContributor("name", [](nlohmann::json& s) {
    // The literal is split because A is a hex digit and would otherwise be read as part of the
    // escape before it.
    s["playerName"] =
        "\xFF\xFE"
        "A";
  });
  // The second state command shows that the script goes on after a line with bad bytes.
  ASSERT_EQ(Run("state\nstate"), 0) << err.str();
  std::istringstream lines(out.str());
  std::string first;
  ASSERT_TRUE(std::getline(lines, first));
  auto state = nlohmann::json::parse(first);
  // Each bad byte becomes its own U+FFFD, which is EF BF BD in UTF-8, and the A after them is
  // kept.
  EXPECT_EQ(state["playerName"],
            "\xEF\xBF\xBD\xEF\xBF\xBD"
            "A");
  EXPECT_EQ(state["frame"], 0);
}

TEST_F(DriverTest, StateReportsTheLastLinkTheGameAskedToOpen) {
  ASSERT_EQ(Run("state"), 0) << err.str();
  EXPECT_TRUE(nlohmann::json::parse(out.str())["lastLink"].is_null());
  // No window, so no opener: the link is only logged, and still reported.
  EXPECT_TRUE(engine.links().Open("https://example.com/catchfall/rate"));
  EXPECT_TRUE(engine.links().Open("https://example.com/more-games"));
  // The parser accepts a single JSON value, so the line of the first run has to go before the
  // second is parsed.
  out.str("");
  ASSERT_EQ(Run("state"), 0) << err.str();
  // Only the latest of the two links is reported.
  EXPECT_EQ(nlohmann::json::parse(out.str())["lastLink"], "https://example.com/more-games");
}

TEST_F(DriverTest, TheGamesOwnCommandsRunWithTheirWordsAndReportTheirFailures) {
  std::vector<std::vector<std::string>> calls;
  engine::Automation::AddCommand("ad", [&](const std::vector<std::string>& args) {
    calls.push_back(args);
    return args.empty() ? engine::Status::Failure("usage: ad watch PURPOSE") : engine::Status();
  });
  EXPECT_EQ(Run("ad watch 2\nframes 1\nad"), Driver::kScriptError);
  // The handler gets the words after the command name, so a bare "ad" passes an empty list. Its
  // failure text then follows the line number in the error.
  EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{"watch", "2"}, {}}));
  EXPECT_EQ(frames(), 1);
  EXPECT_EQ(err.str(), "error: line 3: usage: ad watch PURPOSE\n");
  err.str("");
  EXPECT_EQ(Run("jump"), Driver::kScriptError) << "commands nobody added stay unknown";
  EXPECT_EQ(err.str(), "error: line 1: unknown command 'jump'\n");
}

TEST_F(DriverTest, StateReportsTheSeedInUse) {
  // This is 2^53 - 1, a whole number that a double still holds exactly, so a reader that keeps
  // JSON numbers as doubles does not change it.
  const uint64_t seed = (uint64_t{1} << 53) - 1;
  engine::Random::Seed(seed);
  ASSERT_EQ(Run("state"), 0) << err.str();
  EXPECT_EQ(nlohmann::json::parse(out.str())["seed"].get<uint64_t>(), seed);
}

TEST_F(DriverTest, ScreenshotGoesToTheScreenshotterAndItsFailureEndsTheRun) {
  std::vector<std::string> paths;
  engine::Automation::SetScreenshotter([&](const std::string& path) {
    paths.push_back(path);
    return path != "/full/b.png" ? engine::Status() : engine::Status::Failure("disk full");
  });
  // The path is the whole rest of the line, spaces included. The second save fails, so the three
  // frames after it never run.
  EXPECT_EQ(Run("screenshot /tmp/with space.png\nscreenshot /full/b.png\nframes 3"),
            Driver::kScriptError);
  EXPECT_EQ(paths, (std::vector<std::string>{"/tmp/with space.png", "/full/b.png"}));
  EXPECT_EQ(err.str(), "error: line 2: cannot save a screenshot to /full/b.png: disk full\n");
  EXPECT_EQ(frames(), 0);
}

TEST_F(DriverTest, CommentsBlankLinesAndLineEndingsAreSkipped) {
  // Covers a comment, an empty line, a line of blanks, an indented comment, carriage returns, a
  // leading tab and trailing spaces. Only the two frames commands count: 3 + 1 = 4.
  EXPECT_EQ(Run("# a comment\n\n   \n  # indented comment\r\nframes 3\r\n\tframes 1  \n"), 0)
      << err.str();
  EXPECT_EQ(frames(), 4);
  EXPECT_TRUE(err.str().empty());
}

TEST_F(DriverTest, QuitEndsTheRunAndLaterCommandsDoNotRun) {
  // The unknown command after quit would be an error if it were reached, so a result of 0 with no
  // error text shows that reading stopped.
  EXPECT_EQ(Run("frames 1\nquit\nframes 5\nbogus"), 0);
  EXPECT_EQ(frames(), 1);
  EXPECT_TRUE(err.str().empty());
}

TEST_F(DriverTest, TheEndOfTheRunStopsTheScriptCleanly) {
  stopAfter = 10;  // the window closes during the tenth frame
  // The stop falls inside the 60 frames of the wait. It counts as a normal end, so the result is 0
  // and the bad last line is not reported.
  EXPECT_EQ(Run("wait 1\nframes 5\nbogus"), 0);
  EXPECT_EQ(frames(), 10);
}

TEST_F(DriverTest, BadCommandsReportTheirLineAndStopTheRun) {
  struct Case {
    const char* script;
    int line;
    const char* why;  // part of the message
  };
  const std::vector<Case> cases = {
      {"frames 2\n\n# note\nbogus\nframes 5", 4, "unknown command 'bogus'"},
      {"WAIT 1", 1, "unknown command"},
      {"wait -1", 1, "wait needs"},
      {"wait nan", 1, "wait needs"},
      {"wait inf", 1, "wait needs"},
      {"wait 1x", 1, "wait needs"},
      {"wait", 1, "usage: wait SECONDS"},
      {"wait 1 2", 1, "usage: wait SECONDS"},
      {"wait 100000", 1, "longer than an hour"},
      {"frames 1.5", 1, "frames needs"},
      {"frames -1", 1, "frames needs"},
      {"frames 0x10", 1, "frames needs"},
      {"frames 99999999999999999999", 1, "frames needs"},
      {"tap 10", 1, "usage: tap X Y"},
      {"tap 10 abc", 1, "expected pixel coordinates"},
      {"tap -1 5", 1, "off the 1080x1920 screen"},
      {"tap 5 1921", 1, "off the 1080x1920 screen"},
      {"touch sideways 1 1", 1, "down, move or up"},
      {"touch down 1 1 -1", 1, "finger must be"},
      {"touch down 1 1 4294967296", 1, "finger must be"},
      {"touch down 1 1 1 1", 1, "usage: touch"},
      {"drag 1 2 3 4", 1, "usage: drag"},
      {"drag 1 2 3 4 -0.5", 1, "drag needs"},
      {"screenshot", 1, "usage: screenshot FILE"},
      {"screenshot /tmp/x.png", 1, "nothing draws frames yet"},
      {"quit now", 1, "usage: quit"},
      {"state now", 1, "usage: state"},
      {"press", 1, "usage: press"},
      {"press Play#0", 1, "K from 1"},
      {"press Play#x", 1, "K from 1"},
      {"press #2", 1, "K from 1"},
  };
  for (const Case& c : cases) {
    // Both records are emptied so that each case is judged on its own message and frames.
    err.str("");
    deltas.clear();
    EXPECT_EQ(Run(c.script), Driver::kScriptError) << c.script;
    std::string expected = "error: line " + std::to_string(c.line) + ": ";
    EXPECT_EQ(err.str().rfind(expected, 0), 0u) << c.script << " -> " << err.str();
    EXPECT_NE(err.str().find(c.why), std::string::npos) << c.script << " -> " << err.str();
    EXPECT_EQ(frames(), c.line == 4 ? 2 : 0) << c.script;
  }
}

}  // namespace
}  // namespace catchfall
