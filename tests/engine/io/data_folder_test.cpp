#include "engine/io/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "temp_dir.h"

using namespace engine;
using testio::TempDir;

namespace {

class DataFolderTest : public ::testing::Test {
 protected:
  TempDir dir{"data-folder"};
  DataFolder folder;
};

TEST_F(DataFolderTest, OverrideIsCreatedAndAnsweredWithoutTrailingSlash) {
  struct Case {
    std::string given;
    std::filesystem::path expected;
  };
  const std::vector<Case> cases = {
      {(dir / "a/b").string(), dir / "a/b"},
      {(dir / "c").string() + "/", dir / "c"},
      {(dir / "d").string() + "//./", dir / "d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    folder.SetOverride(c.given);
    DataFolderResult result = folder.Locate();
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.path, c.expected);
    EXPECT_NE(result.path.string().back(), '/');
    EXPECT_TRUE(result.path.is_absolute());
    EXPECT_TRUE(std::filesystem::is_directory(result.path));
  }
}

TEST_F(DataFolderTest, RelativeOverrideBecomesAbsolute) {
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  folder.SetOverride("saves");
  DataFolderResult result = folder.Locate();
  std::filesystem::current_path(cwd);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.path, dir / "saves");
}

TEST_F(DataFolderTest, FolderThatCannotBeCreatedIsAClearError) {
  testio::WriteText(dir / "file", "x");
  for (const auto& blocked : {dir / "file", dir / "file/below"}) {
    SCOPED_TRACE(blocked.string());
    folder.SetOverride(blocked);
    const int errors = Log::GetCounts().error;
    DataFolderResult result = folder.Locate();
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.path.empty());
    EXPECT_NE(result.error.find(blocked.string()), std::string::npos) << result.error;
    EXPECT_EQ(Log::GetCounts().error, errors + 1);
  }
}

TEST_F(DataFolderTest, WithoutOverrideThePlatformFolderIsUsed) {
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  folder.SetOverride({});
  DataFolderResult result = folder.Locate();
  if (old) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.path, dir / "Catchfall/Catchfall");
  EXPECT_TRUE(std::filesystem::is_directory(result.path));
}

}  // namespace
