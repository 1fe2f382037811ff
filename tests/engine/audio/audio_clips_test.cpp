/*
 * Checks how sound files become clips: which file a resource path resolves to, what length the
 * clip reports, and when a failed load is null, logged or silent. The fixture tests write small
 * files into a temporary assets folder and load them through the engine's audio system. The two
 * length suites skip the engine and call the static length readers directly on generated files.
 * Log checks compare counts taken before and after, because the log is reached through static
 * calls and may already hold problems from elsewhere in the process.
 */
#include "engine/audio/audio_clips.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "test_sounds.h"

using namespace engine;
using namespace test_sounds;

namespace {

class AudioClipsTest : public ::testing::Test {
 protected:
  // The members depend on their declaration order: root's constructor points the engine's assets
  // at the new folder, so engine has to be built first. The folder carries the running test's
  // name, which keeps the tests of this fixture apart.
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
  // The file holds 44100 * 3 / 2 = 66150 samples, and 66150 / 44100 gives 1.5 s. Its last page has
  // granule -1, so the length has to come from the page before it.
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

// The second load of the same path still returns null but adds no warning, so code that asks for a
// missing sound again and again does not flood the log.
TEST_F(AudioClipsTest, MissingPathIsNullAndWarnsOnce) {
  int before = Log::GetCounts().warning;
  EXPECT_EQ(engine.audio().LoadClip("Audio/SFX/NoSuchSoundForThisTest"), nullptr);
  EXPECT_EQ(Log::GetCounts().warning, before + 1);
  EXPECT_NE(Log::LastProblem().find("Audio/SFX/NoSuchSoundForThisTest"), std::string::npos);
  EXPECT_EQ(engine.audio().LoadClip("Audio/SFX/NoSuchSoundForThisTest"), nullptr);
  EXPECT_EQ(Log::GetCounts().warning, before + 1);
}

// Broken.wav ends inside the RIFF size field, and Text.ogg has no page marker at all. A file being
// found under the right name is therefore not enough to yield a clip.
TEST_F(AudioClipsTest, FilesThatAreNotSoundsAreNull) {
  WriteFile(root.dir() / "Audio/SFX/Broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
  WriteFile(root.dir() / "Audio/SFX/Text.ogg", std::vector<unsigned char>(100, 'a'));
  EXPECT_EQ(engine.audio().LoadClip("Audio/SFX/Broken"), nullptr);
  EXPECT_EQ(engine.audio().LoadClip("Audio/SFX/Text"), nullptr);
}

// Both kinds of miss are covered: a file that is not there and a path that leaves the root.
// Neither may raise the warning or the error count when the caller asked for quiet.
TEST_F(AudioClipsTest, QuietLoadLeavesTheReportOfAMissToTheCaller) {
  const Log::Counts before = Log::GetCounts();
  for (const char* path : {"Audio/SFX/NoSuchSoundForQuiet", "../outside"})
    EXPECT_EQ(engine.audio().LoadClip(path, MissReport::Quiet), nullptr) << path;
  EXPECT_EQ(Log::GetCounts().warning, before.warning);
  EXPECT_EQ(Log::GetCounts().error, before.error);
}

// Quiet covers only a sound that is absent. A file that exists but cannot be read is still
// reported, once, by its full file name with extension rather than by its resource path.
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
  // The second climbing path enters Audio and then goes up twice, ending one level above the root,
  // so looking only at the start of a path would not catch it.
  for (const char* path : {"", "../audio_outside", "Audio/../../audio_outside",
                           "/tmp/audio_outside", "Audio\\SFX\\Click"})
    EXPECT_EQ(engine.audio().LoadClip(path), nullptr) << path;
  // This file lies beside the root, not in it, so the fixture's clean-up would leave it behind.
  std::filesystem::remove(root.dir().parent_path() / "audio_outside.wav");
}

// The length SDL gives once it has read the whole sound.
double LengthAsSdlReadsIt(const std::filesystem::path& file) {
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  // A negative result marks a file SDL could not load; the caller asserts a positive length before
  // comparing.
  if (!SDL_LoadWAV(file.string().c_str(), &wav, &buffer, &bytes)) return -1;
  SDL_FreeWAV(buffer);
  // Bytes divided by bytes per frame gives frames, and frames divided by the rate gives seconds:
  // 88200 bytes of 16-bit stereo at 44100 Hz are 88200 / 4 / 44100 = 0.5 s. The sample size comes
  // from the format SDL reports, since SDL widens 24-bit samples to 32 bits.
  return bytes / (SDL_AUDIO_BITSIZE(wav.format) / 8.0 * wav.channels) / wav.freq;
}

// A WAV file's length is read from its chunks (the sound itself is not read): the same as SDL
// reading all of it, for every plain sample format, with other chunks on the way and a data
// chunk that claims more than the file holds.
TEST(WavLengthTest, ReadFromTheChunksIsWhatSdlReads) {
  struct Case {
    const char* name;
    // The format is the WAV format tag: 1 for integer PCM, 3 for floating point.
    int format, channels, bits, rate, frames;
    bool listChunk = false;     // an odd-sized chunk before the data (padded to even)
    uint32_t claimedExtra = 0;  // bytes the data chunk claims beyond the file
    bool extensible = false;
  };
  // In the truncated case the file holds 1600 * 4 = 6400 data bytes while its chunk claims 10402.
  // The expected length stays 1600 / 16000 = 0.1 s.
  const Case cases[] = {
      {"mono u8", 1, 1, 8, 8000, 1001},
      {"stereo s16", 1, 2, 16, 44100, 22050},
      {"stereo s24", 1, 2, 24, 48000, 4800},
      {"mono f32", 3, 1, 32, 22050, 2205},
      {"list chunk first", 1, 1, 16, 16000, 1600, true},
      {"truncated", 1, 2, 16, 16000, 1600, false, 4002},
      {"extensible s16", 1, 2, 16, 32000, 3200, false, 0, true},
  };
  ScopedAssetsRoot dir("wav_length");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int block = c.channels * c.bits / 8;
    std::vector<unsigned char> body;
    for (char ch : std::string("WAVEfmt ")) body.push_back(static_cast<unsigned char>(ch));
    // The plain format chunk has 16 bytes. The extensible one adds a 2-byte size and 22 bytes of
    // extension, which makes 40.
    PutLE(body, c.extensible ? 40 : 16, 4);
    // The tag 0xFFFE says that the real format is found in the sub-format further on.
    PutLE(body, c.extensible ? 0xFFFE : c.format, 2);
    PutLE(body, c.channels, 2);
    PutLE(body, c.rate, 4);
    PutLE(body, c.rate * block, 4);
    PutLE(body, block, 2);
    PutLE(body, c.bits, 2);
    if (c.extensible) {
      PutLE(body, 22, 2);        // the extension's size
      PutLE(body, c.bits, 2);    // valid bits
      PutLE(body, 3, 4);         // speaker positions
      PutLE(body, c.format, 2);  // the sub-format's first bytes: its format
      // The rest of the PCM and float sub-formats' GUID.
      for (unsigned char b :
           {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
        body.push_back(b);
    }
    if (c.listChunk) {
      for (char ch : std::string("LIST")) body.push_back(static_cast<unsigned char>(ch));
      // The chunk states its true size of 5, yet the next chunk starts 6 bytes on. A reader that
      // skips only the stated size would miss the data chunk by one byte.
      PutLE(body, 5, 4);
      for (int i = 0; i < 6; ++i) body.push_back('x');  // 5 bytes and the pad byte
    }
    for (char ch : std::string("data")) body.push_back(static_cast<unsigned char>(ch));
    const uint32_t bytes = static_cast<uint32_t>(c.frames * block);
    // Only the stated size grows by claimedExtra; the loop below still writes just the real bytes.
    PutLE(body, bytes + c.claimedExtra, 4);
    for (uint32_t i = 0; i < bytes; ++i) body.push_back(static_cast<unsigned char>(i * 7));
    std::vector<unsigned char> file = {'R', 'I', 'F', 'F'};
    PutLE(file, static_cast<uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    const auto path = dir.dir() / (std::string(c.name) + ".wav");
    WriteFile(path, file);
    const double sdl = LengthAsSdlReadsIt(path);
    ASSERT_GT(sdl, 0);
    EXPECT_NEAR(AudioClips::WavLength(path.string()), sdl, 1e-9);
    // This ties SDL's answer to the frames actually written, so the two readers cannot agree on a
    // wrong length.
    EXPECT_NEAR(sdl, static_cast<double>(c.frames) / c.rate, 1e-9);
  }
}

TEST(OggVorbisLengthTest, NeedsTheVorbisHeaderAndAFinishedPage) {
  ScopedAssetsRoot root("ogg_length");
  std::vector<unsigned char> noIdent;
  // The page is well formed and has a usable granule, but its packet is all zeros where the Vorbis
  // identification should be. The reader must answer with a negative length instead of trusting
  // the granule.
  PutOggPage(noIdent, 1000, 2, std::vector<unsigned char>(30, 0));
  WriteFile(root.dir() / "noident.ogg", noIdent);
  EXPECT_LT(AudioClips::OggVorbisLength((root.dir() / "noident.ogg").string()), 0);
  EXPECT_LT(AudioClips::OggVorbisLength((root.dir() / "absent.ogg").string()), 0);
  // 12000 samples at 48000 Hz last 0.25 s.
  WriteOggVorbisHeaders(root.dir() / "ok.ogg", 48000, 12000);
  EXPECT_NEAR(AudioClips::OggVorbisLength((root.dir() / "ok.ogg").string()), 0.25, 1e-9);
}

}  // namespace
