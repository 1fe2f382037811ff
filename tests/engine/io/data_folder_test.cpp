/*
 * Checks where DataFolder::Locate puts the data folder and what it does on the way: creating it,
 * making its path absolute, logging a failure and clearing stale temporaries. Each test sets or
 * empties the override first, then calls Locate and inspects the path and the disk. The override
 * outlives a single test, so the fixture clears it on teardown.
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
  void TearDown() override { DataFolder::SetOverride({}); }
  TempDir dir{"data-folder"};
};

TEST_F(DataFolderTest, OverrideIsCreatedAndAnsweredWithoutTrailingSlash) {
  struct Case {
    std::string given;
    std::filesystem::path expected;
  };
  // The last case needs more than one slash cut off: "d//./" must lose both slashes and the dot to
  // equal "d".
  const std::vector<Case> cases = {
      {(dir / "a/b").string(), dir / "a/b"},
      {(dir / "c").string() + "/", dir / "c"},
      {(dir / "d").string() + "//./", dir / "d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    DataFolder::SetOverride(c.given);
    Expected<std::filesystem::path> result = DataFolder::Locate();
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
  DataFolder::SetOverride("saves");
  Expected<std::filesystem::path> result = DataFolder::Locate();
  // Restored before the ASSERT, which returns on failure and would leave later tests in a folder
  // the fixture deletes.
  std::filesystem::current_path(cwd);
  ASSERT_TRUE(result.ok()) << result.message();
  EXPECT_EQ(*result, dir / "saves");
}

TEST_F(DataFolderTest, FolderThatCannotBeCreatedIsAClearError) {
  testio::WriteText(dir / "file", "x");
  // A plain file sits where the first folder should go and is the parent of the second, so neither
  // can be created.
  for (const auto& blocked : {dir / "file", dir / "file/below"}) {
    SCOPED_TRACE(blocked.string());
    DataFolder::SetOverride(blocked);
    const int errors = Log::GetCounts().error;
    Expected<std::filesystem::path> result = DataFolder::Locate();
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message().find(blocked.string()), std::string::npos) << result.message();
    EXPECT_EQ(Log::GetCounts().error, errors + 1);
  }
}

TEST_F(DataFolderTest, OpeningTheFolderClearsTemporariesOfKilledSaves) {
  // Once the child is reaped its id names no running process, which marks the temporary below as
  // abandoned.
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  std::filesystem::create_directories(dir / "saves/Data/Item/BALL");
  const auto stale = dir / ("saves/Data/Item/BALL/Item-3.dat.tmp-" + std::to_string(child));
  testio::WriteText(stale, "");
  DataFolder::SetOverride(dir / "saves");
  ASSERT_TRUE(DataFolder::Locate().ok());
  EXPECT_FALSE(std::filesystem::exists(stale));
}

TEST_F(DataFolderTest, WithoutOverrideThePlatformFolderIsUsed) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer getenv returned.
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  DataFolder::SetOverride({});
  Expected<std::filesystem::path> result = DataFolder::Locate();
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
