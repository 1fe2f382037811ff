#include "engine/audio/audio_clips.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "test_sounds.h"

using namespace engine;
using namespace test_sounds;

namespace {

class AudioClipsTest : public ::testing::Test {
 protected:
  AudioClipsTest()
      : root(::testing::UnitTest::GetInstance()->current_test_info()->name(), &engine) {}
  Engine engine;
  ScopedAssetsRoot root;
};

TEST_F(AudioClipsTest, LoadsAWavByResourcePathWithItsLength) {
  WriteSineWav(root.dir() / "Audio/SFX/BallSpawn.wav", 0.25);
  auto clip = engine.audio().LoadClip("Audio/SFX/BallSpawn");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "Audio/SFX/BallSpawn");
  EXPECT_NEAR(clip->length(), 0.25, 1e-6);
  EXPECT_EQ(clip->file(), (root.dir() / "Audio/SFX/BallSpawn.wav").string());
}

TEST_F(AudioClipsTest, LoadsAnOggWhenThereIsNoWav) {
  WriteOggVorbisHeaders(root.dir() / "Audio/BGM/Easy.ogg", 44100, 44100 * 3 / 2);
  auto clip = engine.audio().LoadClip("Audio/BGM/Easy");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 1.5, 1e-9);
}

TEST_F(AudioClipsTest, EachLoadIsANewClip) {
  WriteSineWav(root.dir() / "Audio/SFX/Click.wav", 0.1);
  auto a = engine.audio().LoadClip("Audio/SFX/Click");
  auto b = engine.audio().LoadClip("Audio/SFX/Click");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
}

TEST_F(AudioClipsTest, MissingPathIsNullAndWarnsOnce) {
  int before = Log::GetCounts().warning;
  EXPECT_EQ(engine.audio().LoadClip("Audio/SFX/NoSuchSoundForThisTest"), nullptr);
  EXPECT_EQ(Log::GetCounts().warning, before + 1);
  EXPECT_NE(Log::LastProblem().find("Audio/SFX/NoSuchSoundForThisTest"), std::string::npos);
  EXPECT_EQ(engine.audio().LoadClip("Audio/SFX/NoSuchSoundForThisTest"), nullptr);
  EXPECT_EQ(Log::GetCounts().warning, before + 1);
}

TEST_F(AudioClipsTest, FilesThatAreNotSoundsAreNull) {
  WriteFile(root.dir() / "Audio/SFX/Broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
  WriteFile(root.dir() / "Audio/SFX/Text.ogg", std::vector<unsigned char>(100, 'a'));
  EXPECT_EQ(engine.audio().LoadClip("Audio/SFX/Broken"), nullptr);
  EXPECT_EQ(engine.audio().LoadClip("Audio/SFX/Text"), nullptr);
}

TEST_F(AudioClipsTest, QuietLoadLeavesTheReportOfAMissToTheCaller) {
  const Log::Counts before = Log::GetCounts();
  for (const char* path : {"Audio/SFX/NoSuchSoundForQuiet", "../outside"})
    EXPECT_EQ(engine.audio().LoadClip(path, MissReport::Quiet), nullptr) << path;
  EXPECT_EQ(Log::GetCounts().warning, before.warning);
  EXPECT_EQ(Log::GetCounts().error, before.error);
}

TEST_F(AudioClipsTest, DamagedFileIsNamedOnceEvenOnAQuietLoad) {
  WriteFile(root.dir() / "Audio/SFX/Broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
  const Log::Counts before = Log::GetCounts();
  EXPECT_EQ(engine.audio().LoadClip("Audio/SFX/Broken", MissReport::Quiet), nullptr);
  EXPECT_EQ(Log::GetCounts().warning, before.warning + 1);
  EXPECT_NE(Log::LastProblem().find((root.dir() / "Audio/SFX/Broken.wav").string()),
            std::string::npos)
      << Log::LastProblem();
  EXPECT_EQ(engine.audio().LoadClip("Audio/SFX/Broken", MissReport::Quiet), nullptr);
  EXPECT_EQ(Log::GetCounts().warning, before.warning + 1);
}

TEST_F(AudioClipsTest, PathsLeavingTheAssetsFolderAreRefused) {
  // A real sound just outside the root must stay out of reach.
  WriteSineWav(root.dir().parent_path() / "audio_outside.wav", 0.1);
  for (const char* path : {"", "../audio_outside", "Audio/../../audio_outside",
                           "/tmp/audio_outside", "Audio\\SFX\\Click"})
    EXPECT_EQ(engine.audio().LoadClip(path), nullptr) << path;
  std::filesystem::remove(root.dir().parent_path() / "audio_outside.wav");
}

TEST(OggVorbisLengthTest, NeedsTheVorbisHeaderAndAFinishedPage) {
  ScopedAssetsRoot root("ogg_length");
  std::vector<unsigned char> noIdent;
  PutOggPage(noIdent, 1000, 2, std::vector<unsigned char>(30, 0));
  WriteFile(root.dir() / "noident.ogg", noIdent);
  EXPECT_LT(AudioClips::OggVorbisLength((root.dir() / "noident.ogg").string()), 0);
  EXPECT_LT(AudioClips::OggVorbisLength((root.dir() / "absent.ogg").string()), 0);
  WriteOggVorbisHeaders(root.dir() / "ok.ogg", 48000, 12000);
  EXPECT_NEAR(AudioClips::OggVorbisLength((root.dir() / "ok.ogg").string()), 0.25, 1e-9);
}

}  // namespace
