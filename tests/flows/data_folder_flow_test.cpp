// One game at a time on a data folder: a second game started on the folder of a running one
// says which folder is in use and ends with status 1, leaving the first game and its saves be.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "child_process.h"

namespace catchfall {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;
using testing::RunScript;

TEST(DataFolderFlowTest, ASecondGameOnTheSameFolderSaysItIsInUseAndEndsWithStatusOne) {
  const fs::path dir = fs::path(CATCHFALL_TEST_TMP) / "flows" / "data-folder-in-use";
  fs::remove_all(dir);
  const std::string save = (dir / "save").string();
  ChildProcess first({"--script", "-", "--data-dir", save});
  ASSERT_TRUE(first.started());
  first.Send("frames 2\nstate\n");
  ASSERT_TRUE(first.ReadLine().has_value()) << first.err();

  std::string out, err;
  EXPECT_EQ(RunScript({"--script", "-", "--data-dir", save}, "frames 2\nstate\nquit\n", &out, &err),
            1);
  EXPECT_NE(err.find("The data folder " + save + " is in use"), std::string::npos) << err;
  EXPECT_EQ(out, "") << "the second game never ran";

  // Another folder is free, and the first game goes on.
  EXPECT_EQ(
      RunScript({"--script", "-", "--data-dir", (dir / "other").string()}, "quit\n", &out, &err), 0)
      << err;
  first.Send("frames 2\nstate\nquit\n");
  EXPECT_EQ(first.Wait(), 0) << first.err();
  for (const auto& entry : fs::recursive_directory_iterator(save))
    EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace catchfall
