/*
 * Checks how Assets turns a resource path into a file below its root, and how it reads that file.
 * Resolve and ReadText work on paths relative to the root and log their failures: a missing
 * resource is a warning given once per path, a path leaving the root an error each time. ReadFile
 * takes a file path directly and hands the reason for a failure back to the caller. Log counts are
 * process-wide, so the tests compare them with a count taken beforehand.
 */
#include "engine/io/assets.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "temp_dir.h"

using namespace engine;
using testio::TempDir;

namespace {

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir / "Audio/SFX");
    testio::WriteText(dir / "Audio/SFX/BallSpawn.ogg", "ogg");
    testio::WriteText(dir / "Audio/SFX/Click.wav", "wav");
    testio::WriteText(dir / "Audio/SFX/Click.ogg", "ogg");
    testio::WriteText(dir / "levels.json", "{\"levels\": []}\n");
    testio::WriteText(dir / "empty.txt", "");
  }
  // Must stay declared before assets, whose initialiser uses its path; members are built in
  // declaration order.
  TempDir dir{"assets"};
  Assets assets{dir.path()};
};

TEST_F(AssetsTest, ResolveTriesExtensionsInOrder) {
  EXPECT_EQ(assets.Resolve("Audio/SFX/BallSpawn", {".wav", ".ogg"}),
            dir / "Audio/SFX/BallSpawn.ogg");
  // Click exists with both extensions, so the answer depends purely on the order of the list.
  EXPECT_EQ(assets.Resolve("Audio/SFX/Click", {".wav", ".ogg"}), dir / "Audio/SFX/Click.wav");
  EXPECT_EQ(assets.Resolve("Audio/SFX/Click", {".ogg", ".wav"}), dir / "Audio/SFX/Click.ogg");
  EXPECT_EQ(assets.Resolve("levels.json"), dir / "levels.json");
}

TEST_F(AssetsTest, MissingResourceWarnsOncePerPath) {
  const int before = Log::GetCounts().warning;
  EXPECT_EQ(assets.Resolve("Audio/SFX/Nothing", {".wav", ".ogg"}), std::nullopt);
  EXPECT_EQ(assets.Resolve("Audio/SFX/Nothing", {".wav", ".ogg"}), std::nullopt);
  EXPECT_EQ(Log::GetCounts().warning, before + 1);
  EXPECT_NE(Log::LastProblem().find("Audio/SFX/Nothing"), std::string::npos);
  // A folder is not a resource file.
  EXPECT_EQ(assets.Resolve("Audio/SFX"), std::nullopt);
  EXPECT_EQ(Log::GetCounts().warning, before + 2);
  // Setting the root, even to the same folder, forgets which paths were already reported, so the
  // next miss warns again.
  assets.SetRoot(dir.path());
  EXPECT_EQ(assets.Resolve("Audio/SFX/Nothing", {".wav"}), std::nullopt);
  EXPECT_EQ(Log::GetCounts().warning, before + 3);
}

TEST_F(AssetsTest, QuietLookupLogsNothingAndLeavesThePathsWarningForLater) {
  const Log::Counts before = Log::GetCounts();
  // The last two paths would count as errors in a normal lookup, which is why both the warning and
  // the error counts are compared below.
  for (const char* path : {"Audio/SFX/Nothing", "../outside.txt", ""})
    EXPECT_EQ(assets.Resolve(path, {".wav"}, MissReport::Quiet), std::nullopt) << path;
  EXPECT_EQ(assets.Resolve("Audio/SFX/Click", {".wav"}, MissReport::Quiet),
            dir / "Audio/SFX/Click.wav");
  EXPECT_EQ(Log::GetCounts().warning, before.warning);
  EXPECT_EQ(Log::GetCounts().error, before.error);
  // The quiet miss above must not have marked this path as reported, or this warning would be
  // lost.
  EXPECT_EQ(assets.Resolve("Audio/SFX/Nothing", {".wav"}), std::nullopt);
  EXPECT_EQ(Log::GetCounts().warning, before.warning + 1);
}

TEST_F(AssetsTest, PathsLeavingTheRootAreRefused) {
  // The file really exists, so a path that reaches it is turned down for leaving the root and not
  // because nothing is there.
  testio::WriteText(dir.path().parent_path() / "outside.txt", "secret");
  const char* cases[] = {
      "../outside.txt", "Audio/../../outside.txt", "Audio/..", "/etc/passwd", "", ".."};
  for (const char* path : cases) {
    SCOPED_TRACE(path);
    const int errors = Log::GetCounts().error;
    EXPECT_EQ(assets.Resolve(path), std::nullopt);
    EXPECT_EQ(assets.ReadText(path), std::nullopt);
    // One error from Resolve and one from ReadText: unlike missing files, refusals are not limited
    // to one report per path.
    EXPECT_EQ(Log::GetCounts().error, errors + 2);
  }
  std::filesystem::remove(dir.path().parent_path() / "outside.txt");
}

TEST_F(AssetsTest, ReadTextAnswersTheWholeFile) {
  EXPECT_EQ(assets.ReadText("levels.json"), "{\"levels\": []}\n");
  // An empty file answers an empty string, which callers can tell apart from the nullopt of a
  // missing one.
  EXPECT_EQ(assets.ReadText("empty.txt"), "");
  EXPECT_EQ(assets.ReadText("missing.json"), std::nullopt);
}

TEST(AssetsDefault, SharedAssetsStartAtTheBuildsAssetsFolder) {
  EXPECT_EQ(Assets::Shared().root(), std::filesystem::path(CATCHFALL_ASSETS_DIR));
  EXPECT_TRUE(Assets::Shared().Resolve("config.json").has_value());
}

TEST_F(AssetsTest, ReadFileAnswersEveryByteOfAnyFile) {
  // Larger than one read block, with NUL and high bytes and no final line break.
  std::string bytes(200 * 1024, 'x');
  // A reader treating the data as a C string would stop at this NUL, and one comparing a signed
  // char with EOF could stop at the 0xff byte.
  bytes[7] = '\0';
  bytes[100000] = '\xff';
  bytes.back() = 'z';
  testio::WriteText(dir / "big.bin", bytes);
  Expected<std::string> big = Assets::ReadFile(dir / "big.bin");
  ASSERT_TRUE(big) << big.message();
  EXPECT_EQ(*big, bytes);
  Expected<std::string> empty = Assets::ReadFile(dir / "empty.txt");
  ASSERT_TRUE(empty) << empty.message();
  EXPECT_EQ(*empty, "");
}

TEST_F(AssetsTest, ReadFileSaysWhyThereIsNoText) {
  struct Case {
    std::filesystem::path file;
    std::string why;
  };
  // A path below a regular file fails with a different system error than a missing name, yet must
  // read the same to the caller. The last case relies on Linux's /proc.
  const Case cases[] = {
      {dir / "missing.json", "it does not exist"},
      {dir / "levels.json/inside", "it does not exist"},
      {dir / "Audio", "it is a folder"},
      // Opens, but reading its first page fails: a read error is no empty file.
      {"/proc/self/mem", "Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    Expected<std::string> text = Assets::ReadFile(c.file);
    EXPECT_FALSE(text);
    EXPECT_EQ(text.message(), c.file.string() + " cannot be read: " + c.why);
  }
}

}  // namespace
