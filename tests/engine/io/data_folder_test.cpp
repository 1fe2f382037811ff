/*
 * Points DataFolder objects into a temporary directory, through SetOverride or XDG_DATA_HOME, and
 * checks what Locate and Claim answer against what is then on disk. Locate is expected to create
 * the folder, make its path absolute and clear leftovers of dead processes. Working directory,
 * environment and log counts belong to the whole process, so tests put the first two back and
 * compare the last with a count taken just before.
 */
#include "engine/io/data_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "temp_dir.h"

using namespace engine;
using testio::TempDir;

namespace {

class DataFolderTest : public ::testing::Test {
 protected:
  // Declared before the folder object, so it is destroyed after it.
  TempDir dir{"data-folder"};
  DataFolder folder;
};

TEST_F(DataFolderTest, OverrideIsCreatedAndAnsweredWithoutTrailingSlash) {
  struct Case {
    std::string given;
    std::filesystem::path expected;
  };
  // A path ending in a slash has an empty last element and compares unequal to one without, so
  // "d//./" has to come back as plain "d".
  const std::vector<Case> cases = {
      {(dir / "a/b").string(), dir / "a/b"},
      {(dir / "c").string() + "/", dir / "c"},
      {(dir / "d").string() + "//./", dir / "d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    folder.SetOverride(c.given);
    Expected<std::filesystem::path> result = folder.Locate();
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_EQ(*result, c.expected);
    EXPECT_NE(result->string().back(), '/');
    EXPECT_TRUE(result->is_absolute());
    EXPECT_TRUE(std::filesystem::is_directory(*result));
  }
}

TEST_F(DataFolderTest, RelativeOverrideBecomesAbsolute) {
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  folder.SetOverride("saves");
  Expected<std::filesystem::path> result = folder.Locate();
  // Restored before the assertion, because a failing ASSERT_TRUE returns at once and would leave
  // later tests in the wrong directory.
  std::filesystem::current_path(cwd);
  ASSERT_TRUE(result.ok()) << result.message();
  EXPECT_EQ(*result, dir / "saves");
}

TEST_F(DataFolderTest, FolderThatCannotBeCreatedIsAClearError) {
  testio::WriteText(dir / "file", "x");
  // A plain file blocks both paths, as the target itself or as its parent; unlike permissions,
  // this stops root too.
  for (const auto& blocked : {dir / "file", dir / "file/below"}) {
    SCOPED_TRACE(blocked.string());
    folder.SetOverride(blocked);
    const int errors = Log::GetCounts().error;
    Expected<std::filesystem::path> result = folder.Locate();
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message().find(blocked.string()), std::string::npos) << result.message();
    EXPECT_EQ(Log::GetCounts().error, errors + 1);
  }
}

TEST_F(DataFolderTest, OpeningTheFolderClearsTemporariesOfKilledSaves) {
  // A child that has ended and been reaped supplies a process id with no running owner.
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  std::filesystem::create_directories(dir / "saves/Data/Item/BALL");
  const auto stale = dir / ("saves/Data/Item/BALL/Item-3.dat.tmp-" + std::to_string(child));
  testio::WriteText(stale, "");
  folder.SetOverride(dir / "saves");
  ASSERT_TRUE(folder.Locate().ok());
  EXPECT_FALSE(std::filesystem::exists(stale));
}

TEST_F(DataFolderTest, WithoutOverrideThePlatformFolderIsUsed) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer from getenv; afterwards the pointer only
  // tells unset from empty.
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  folder.SetOverride({});
  Expected<std::filesystem::path> result = folder.Locate();
  if (old) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  ASSERT_TRUE(result.ok()) << result.message();
  EXPECT_EQ(*result, dir / "Catchfall/Catchfall");
  EXPECT_TRUE(std::filesystem::is_directory(*result));
}

}  // namespace

namespace {

// One game at a time on a data folder: a second claim is refused, naming the folder, until
// the first game's folder object goes; claiming again what is claimed already is no refusal.
TEST_F(DataFolderTest, OnlyOneClaimOfAFolderHoldsAtATime) {
  folder.SetOverride(dir / "shared");
  ASSERT_TRUE(folder.Claim().ok());
  EXPECT_TRUE(folder.Claim().ok()) << "a second claim by the same game";
  {
    // Both objects live in one process, so the refusal must work between objects, not just between
    // processes.
    DataFolder second;
    second.SetOverride(dir / "shared");
    Status refused = second.Claim();
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.message().find((dir / "shared").string()), std::string::npos)
        << refused.message();
    EXPECT_NE(refused.message().find("in use"), std::string::npos) << refused.message();
    DataFolder other;
    other.SetOverride(dir / "other");
    EXPECT_TRUE(other.Claim().ok()) << "another folder is free";
  }
  // The first object stays alive here: moving its override away is what gives up the claim on
  // "shared".
  folder.SetOverride(dir / "elsewhere");
  DataFolder third;
  third.SetOverride(dir / "shared");
  EXPECT_TRUE(third.Claim().ok()) << "a folder left by its game is free again";
}

}  // namespace
