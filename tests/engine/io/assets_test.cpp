#include "engine/io/assets.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/engine.h"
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

TEST(AssetsDefault, AnEnginesAssetsStartAtTheBuildsAssetsFolder) {
  Engine engine;
  EXPECT_EQ(engine.assets().root(), std::filesystem::path(CATCHFALL_ASSETS_DIR));
  EXPECT_TRUE(engine.assets().Resolve("config.json").has_value());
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

// Each kind of content has its own bound; the read never takes more than one byte past it,
// even from a file that says it is empty (as /proc's files do).
// A sound that is a link to a device is damage, not a miss: named (once) even on a quiet
// lookup, and never handed to a decoder.
TEST_F(AssetsTest, ASpecialFileInPlaceOfAnAssetIsNamedAndNotUsed) {
  std::filesystem::create_symlink("/dev/zero", dir / "Audio/SFX/Pop.wav");
  const int warnings = Log::GetCounts().warning;
  EXPECT_FALSE(assets.Resolve("Audio/SFX/Pop", {".wav", ".ogg"}, MissReport::Quiet));
  EXPECT_FALSE(assets.Resolve("Audio/SFX/Pop", {".wav", ".ogg"}, MissReport::Quiet));
  EXPECT_EQ(Log::GetCounts().warning, warnings + 1);
  EXPECT_NE(Log::LastProblem().find((dir / "Audio/SFX/Pop.wav").string() + " is not a regular"),
            std::string::npos)
      << Log::LastProblem();
}

TEST_F(AssetsTest, ReadFileStopsAtTheBoundItIsGiven) {
  testio::WriteText(dir / "ten.txt", "0123456789");
  EXPECT_EQ(*Assets::ReadFile(dir / "ten.txt", 10), "0123456789");
  EXPECT_EQ(
      Assets::ReadFile(dir / "ten.txt", 9).message(),
      (dir / "ten.txt").string() +
          " cannot be read: it holds more than 9 bytes, more than any file of its kind needs");
  Expected<std::string> status = Assets::ReadFile("/proc/self/status", 16);
  EXPECT_NE(status.message().find("it holds more than 16 bytes"), std::string::npos)
      << status.message();
}

TEST_F(AssetsTest, ReadFileSaysWhyThereIsNoText) {
  struct Case {
    std::filesystem::path file;
    std::string why;
  };
  const Case cases[] = {
      {dir / "missing.json", "it does not exist"},
      {dir / "levels.json/inside", "it does not exist"},
      {dir / "Audio", "it is a folder"},
      // Opens, but reading its first page fails: a read error is no empty file.
      {"/proc/self/mem", "Input/output error"},
      // Never opened: one would never end, the other would wait for a writer forever.
      {dir / "zero.json", "it is not a regular file (a device, a pipe or a socket)"},
      {dir / "fifo.json", "it is not a regular file (a device, a pipe or a socket)"},
      {"/dev/zero", "it is not a regular file (a device, a pipe or a socket)"},
      {dir / "huge.json", "it holds more than 4 MiB, more than any file of its kind needs"},
  };
  std::filesystem::create_symlink("/dev/zero", dir / "zero.json");
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0644), 0);
  testio::WriteText(dir / "huge.json", "{}");
  std::filesystem::resize_file(dir / "huge.json", uintmax_t{4} << 30);  // sparse
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    Expected<std::string> text = Assets::ReadFile(c.file);
    EXPECT_FALSE(text);
    EXPECT_EQ(text.message(), c.file.string() + " cannot be read: " + c.why);
  }
}

}  // namespace
