// Whole runs of the catchfall executable through its automation driver.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"

namespace catchfall {
namespace {

using testing::ChildProcess;
using testing::RunScript;

// Feeds scripts and command lines to the executable and checks the exit status, standard output
// and standard error of each run. `RunScript` serves where the whole script can be handed over at
// once, and `ChildProcess` where a test reads answers between commands or sets the environment.
// The statuses expected here are 0 for a normal end, 2 for a refused command line and 3 for a
// script line that fails. `kFrame` is the length of one frame in seconds, used for expected times
// and as a tolerance.
constexpr double kFrame = 1.0 / 60;

// Empties the folder on entry and leaves it in place afterwards, so a test starts without old
// files and its results can still be looked at. Two tests must not use the same name if they may
// run at once.
std::filesystem::path TmpDir(const std::string& name) {
  auto dir = std::filesystem::path(CATCHFALL_TEST_TMP) / "flows" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A final newline adds no empty entry: "a\nb\n" gives two lines and an empty text gives none, so
// the size is the number of answers.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(HeadlessFlowTest, WaitOneSecondThenStateReportsOneSecondOfRealTime) {
  std::string out, err;
  ASSERT_EQ(RunScript({"--headless", "--script", "-"}, "wait 1\nstate\nquit\n", &out, &err), 0)
      << err;
  // Standard output carries the driver's lines only.
  auto lines = Lines(out);
  ASSERT_EQ(lines.size(), 1u) << out;
  auto state = nlohmann::json::parse(lines[0]);
  // One second at 60 frames a second is 60 frames. The times below are allowed to be one frame
  // off, but the frame count must be exact.
  EXPECT_EQ(state["frame"], 60);
  EXPECT_NEAR(state["time"]["real"].get<double>(), 1.0, kFrame);
  EXPECT_NEAR(state["time"]["game"].get<double>(), 1.0, kFrame);
  EXPECT_EQ(state["time"]["scale"], 1.0);
}

TEST(HeadlessFlowTest, AScriptImpliesHeadlessAndTheEndOfTheFileEndsTheRun) {
  auto dir = TmpDir("script_file");
  auto script = dir / "run.txt";
  // The script has neither `quit` nor a `--headless` beside it, so the end of the file alone has
  // to stop the run. The first line is a comment and must draw no error.
  std::ofstream(script) << "# two frames\nframes 2\nstate\n";
  std::string out, err;
  ASSERT_EQ(RunScript({"--script", script.string()}, "", &out, &err), 0) << err;
  auto lines = Lines(out);
  ASSERT_EQ(lines.size(), 1u) << out;
  EXPECT_EQ(nlohmann::json::parse(lines[0])["frame"], 2);
}

TEST(HeadlessFlowTest, UnknownCommandEndsWithStatusThreeAndTheLineNumber) {
  std::string out, err;
  EXPECT_EQ(RunScript({"--headless", "--script", "-"}, "frames 1\n\njump 3\nstate\n", &out, &err),
            3);
  EXPECT_NE(err.find("error: line 3: unknown command 'jump'"), std::string::npos) << err;
  EXPECT_TRUE(out.empty()) << out;  // the state after the error never ran
}

TEST(HeadlessFlowTest, BadOptionsEndWithStatusTwoAndAMessage) {
  // Each case needs at least one argument, because the messages below name it by `args[0]`.
  const std::vector<std::vector<std::string>> cases = {
      {"--size", "1x1"}, {"--bogus"}, {"--headless", "--window"}, {"--seed", "x"}, {"stray"}};
  for (const auto& args : cases) {
    std::string out, err;
    EXPECT_EQ(RunScript(args, "", &out, &err), 2) << args[0];
    EXPECT_FALSE(err.empty()) << args[0];
    EXPECT_TRUE(out.empty()) << args[0];
  }
}

TEST(HeadlessFlowTest, HeadlessWithoutAScriptRunsNoFrameAndEndsAtOnce) {
  std::string out, err;
  EXPECT_EQ(RunScript({"--headless"}, "", &out, &err), 0) << err;
  EXPECT_TRUE(out.empty());
}

TEST(HeadlessFlowTest, AProgramReadsEachAnswerBeforeSendingTheNextCommand) {
  ChildProcess child({"--headless", "--script", "-", "--seed", "7"});
  ASSERT_TRUE(child.started());
  // The frame each answer must report: 0 before any frame, 5 after `frames 5`, and 7 because the
  // tap takes two frames. The null in `next` marks the last round, after which nothing more is
  // sent.
  long expected[] = {0, 5, 7};
  const char* next[] = {"frames 5\n", "tap 10 10\n", nullptr};
  child.Send("state\n");
  for (int i = 0; i < 3; ++i) {
    // Input stays open: an answer here proves the command ran as soon as its line arrived.
    auto line = child.ReadLine();
    ASSERT_TRUE(line) << "no answer to state " << i << "; stderr: " << child.err();
    EXPECT_EQ(nlohmann::json::parse(*line)["frame"], expected[i]);
    if (next[i]) child.Send(std::string(next[i]) + "state\n");
  }
  child.Send("quit\n");
  EXPECT_EQ(child.Wait(), 0) << child.err();
}

TEST(HeadlessFlowTest, ScreenshotWritesAPngOfTheScreenSize) {
  auto shot = TmpDir("screenshot") / "frame.png";
  std::string out, err;
  ASSERT_EQ(RunScript({"--headless", "--size", "200x300", "--script", "-"},
                      "frames 1\nscreenshot " + shot.string() + "\n", &out, &err),
            0)
      << err;
  std::ifstream png(shot, std::ios::binary);
  ASSERT_TRUE(png) << shot;
  // 24 bytes reach just past the picture's size: 8 of signature, 4 of chunk length, 4 of chunk
  // type, then width and height of 4 each, at offsets 16 and 20.
  std::vector<unsigned char> head(24);
  png.read(reinterpret_cast<char*>(head.data()), 24);
  ASSERT_EQ(png.gcount(), 24);
  EXPECT_EQ(std::vector<unsigned char>(head.begin(), head.begin() + 8),
            (std::vector<unsigned char>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
  // PNG stores numbers with the highest byte first: a height of 300 is 00 00 01 2C, that is 256 +
  // 44.
  auto be32 = [&](int at) {
    return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
  };
  EXPECT_EQ(be32(16), 200);
  EXPECT_EQ(be32(20), 300);
}

TEST(HeadlessFlowTest, ScreenshotIntoAMissingFolderFailsWithStatusThree) {
  // `TmpDir` makes only "bad_screenshot"; the two folders below it are left out on purpose.
  auto shot = TmpDir("bad_screenshot") / "no" / "such" / "frame.png";
  std::string out, err;
  EXPECT_EQ(
      RunScript({"--headless", "--script", "-"}, "screenshot " + shot.string() + "\n", &out, &err),
      3);
  EXPECT_NE(err.find("error: line 1: cannot save a screenshot to"), std::string::npos) << err;
}

TEST(HeadlessFlowTest, ScreenshotThatIsNotWholeFailsWithStatusThree) {
  auto dir = TmpDir("cut_screenshot");
  // Linux opens /dev/full normally but fails writes to it as a full disk would, so the error
  // appears only once bytes are written. In the second case the length 5 is needed, because a
  // string built from the literal alone would end at the NUL.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a device that takes no byte", "/dev/full"},
      {"a NUL byte in the path", (dir / "cut").string() + std::string("\0.png", 5)},
  };
  for (const auto& [what, path] : cases) {
    SCOPED_TRACE(what);
    std::string out, err;
    EXPECT_EQ(RunScript({"--headless", "--size", "200x300", "--script", "-"},
                        "frames 1\nscreenshot " + path + "\nstate\n", &out, &err),
              3);
    EXPECT_NE(err.find("error: line 2: cannot save a screenshot to"), std::string::npos) << err;
    EXPECT_TRUE(out.empty()) << "the script stops at the failed screenshot";
  }
  // A path handed on as a C string would end at the NUL and leave a picture named "cut" here.
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST(HeadlessFlowTest, LogOptionWritesTheLogToTheFileNotTheOutput) {
  auto log = TmpDir("log") / "run.log";
  std::string out, err;
  EXPECT_EQ(
      RunScript({"--headless", "--log", log.string(), "--script", "-"}, "state\n", &out, &err), 0)
      << err;
  EXPECT_TRUE(std::filesystem::exists(log));
  EXPECT_EQ(Lines(out).size(), 1u) << out;
}

TEST(HeadlessFlowTest, UnwritableLogEndsWithStatusTwo) {
  auto blocker = TmpDir("bad_log") / "plain_file";
  std::ofstream(blocker) << "x";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {(blocker / "run.log").string(), "for the log file"},  // a plain file as its folder
      {"/proc/catchfall-run.log", "cannot write the log"},   // a folder that takes no file
  };
  for (const auto& [log, problem] : cases) {
    // The output pointer is null because these runs are judged by status and error text alone.
    std::string err;
    EXPECT_EQ(RunScript({"--headless", "--log", log}, "", nullptr, &err), 2) << log;
    EXPECT_NE(err.find(problem), std::string::npos) << err;
  }
}

// A typo in the log's folder must show at once, not leave the log in a folder made for it.
TEST(HeadlessFlowTest, LogIntoAFolderThatDoesNotExistIsABadCommandLine) {
  // `TmpDir` makes the parent, so "not-made" is the only part of the path that is absent.
  auto missing = TmpDir("missing_log_folder") / "not-made";
  std::string err;
  EXPECT_EQ(RunScript({"--headless", "--log", (missing / "run.log").string()}, "", nullptr, &err),
            2);
  EXPECT_NE(err.find(missing.string()), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// SDL's dummy drivers give a window without a display, so the window path runs scripts too.
TEST(WindowFlowTest, AScriptDrivesTheWindowFrameByFrame) {
  // `RunScript` takes no environment, so this test starts the child itself to choose SDL's
  // drivers.
  ChildProcess child({"--window", "--script", "-"},
                     {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
  child.Send("frames 6\nstate\n");
  auto line = child.ReadLine();
  ASSERT_TRUE(line) << child.err();
  auto state = nlohmann::json::parse(*line);
  EXPECT_EQ(state["frame"], 6);
  // Six frames are 0.1 seconds. The tolerance is far below one frame, so the window run must step
  // by exactly `kFrame` and not by the time that really passed.
  EXPECT_NEAR(state["time"]["real"].get<double>(), 6 * kFrame, 1e-6);
  child.Send("quit\n");
  EXPECT_EQ(child.Wait(), 0) << child.err();
}

}  // namespace
}  // namespace catchfall
