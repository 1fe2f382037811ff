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
  void TearDown() override { DataFolder::SetOverride({}); }
  TempDir dir{"data-folder"};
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
    DataFolder::SetOverride(c.given);
    DataFolderResult result = DataFolder::Locate();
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
  DataFolder::SetOverride("saves");
  DataFolderResult result = DataFolder::Locate();
  std::filesystem::current_path(cwd);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.path, dir / "saves");
}

TEST_F(DataFolderTest, FolderThatCannotBeCreatedIsAClearError) {
  testio::WriteText(dir / "file", "x");
  for (const auto& blocked : {dir / "file", dir / "file/below"}) {
    SCOPED_TRACE(blocked.string());
    DataFolder::SetOverride(blocked);
    const int errors = Log::GetCounts().error;
    DataFolderResult result = DataFolder::Locate();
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
  DataFolder::SetOverride({});
  DataFolderResult result = DataFolder::Locate();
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
