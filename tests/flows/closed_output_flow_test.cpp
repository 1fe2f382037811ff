// A driven run whose standard output is closed, or whose reader goes away, ends as it should:
// it never stalls and never writes its answers into a file or socket of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "child_process.h"

namespace catchfall {
namespace {

using testing::ChildProcess;

std::filesystem::path TmpDir(const std::string& name) {
  auto dir = std::filesystem::path(CATCHFALL_TEST_TMP) / "flows" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// More state lines than a local socket's buffer holds: a run whose answers went into one of its
// own sockets that no one reads would block on them for good.
std::string ManyStates() {
  std::string script = "frames 2\n";
  for (int i = 0; i < 1500; ++i) script += "state\n";
  return script + "quit\n";
}

TEST(ClosedOutputFlowTest, AClosedOutputNeitherStallsTheRunNorSendsItsAnswersElsewhere) {
  const auto dir = TmpDir("closed-output");
  const auto log = dir / "run.log";
  for (bool withLog : {false, true}) {
    std::vector<std::string> args = {"--script", "-",          "--size",
                                     "64x64",    "--data-dir", (dir / "save").string()};
    if (withLog) args.insert(args.end(), {"--log", log.string()});
    ChildProcess child(args, {}, std::nullopt, ChildProcess::Output::Closed);
    ASSERT_TRUE(child.started());
    child.Send(ManyStates());
    EXPECT_EQ(child.Wait(60000), 0) << (withLog ? "with" : "without") << " a log: " << child.err();
    if (!withLog) continue;
    const std::string written = Read(log);
    EXPECT_NE(written.find("Random seed"), std::string::npos) << "the log is there: " << written;
    EXPECT_EQ(written.find("\"frame\""), std::string::npos) << "no state line in the log";
  }
}

TEST(ClosedOutputFlowTest, AReaderThatGoesAwayEndsTheRunWithItsErrorLine) {
  const auto dir = TmpDir("gone-reader");
  ChildProcess child({"--script", "-", "--size", "64x64", "--data-dir", (dir / "save").string()});
  ASSERT_TRUE(child.started());
  child.Send("frames 1\nstate\n");
  ASSERT_TRUE(child.ReadLine().has_value()) << child.err();
  child.CloseOutput();
  child.Send("state\nframes 1\nstate\nwait 600\nquit\n");
  EXPECT_EQ(child.Wait(60000), 3) << child.err();
  EXPECT_NE(child.err().find("error: line 3: cannot write the state line"), std::string::npos)
      << child.err();
}

}  // namespace
}  // namespace catchfall
