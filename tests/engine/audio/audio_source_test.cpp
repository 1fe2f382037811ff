/*
 * Checks when an audio source counts as playing and how many voices the backend holds, as sources
 * are played, stopped, hidden, destroyed or given another clip. Most tests use a headless engine
 * with the silent backend, where sound time advances as the test steps frames, so timing can be
 * checked without a sound card. The last two open a non-headless engine under a chosen SDL driver,
 * one to see the fallback to silence and one to run the mixer backend. A source's own state and
 * the backend's voice count are often checked together, since a stopped source must also give its
 * voice back.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "test_sounds.h"

using namespace engine;
using namespace test_sounds;

namespace {

// At this step the 0.25 s test clip lasts 15 frames. The tests look at 12 or 18 frames, far enough
// from the end that rounding does not matter.
constexpr float kFrame = 1.0f / 60;

class SilentAudioTest : public ::testing::Test {
 protected:
  // The order matters: root has already redirected the engine's assets, the file is written next,
  // and only then can the clip be loaded by its resource path.
  SilentAudioTest() : root("silent", &engine) {
    WriteSineWav(root.dir() / "Audio/SFX/Tone.wav", 0.25);
    clip = engine.audio().LoadClip("Audio/SFX/Tone");
  }

  // The object is created in the current scene and owns the source, so the reference is good only
  // while that object lives. Nothing plays until the test calls Play.
  AudioSource& MakeSource(const std::string& name, bool loop = false) {
    auto& source = engine.scenes().CreateObject(name).Add<AudioSource>();
    source.SetClip(clip);
    source.SetLoop(loop);
    return source;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }

  Engine engine;
  ScopedAssetsRoot root;
  std::shared_ptr<AudioClip> clip;
};

TEST_F(SilentAudioTest, HeadlessEngineGetsTheSilentBackend) {
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(engine.audio().silent());
}

TEST_F(SilentAudioTest, PlaysForTheClipsLengthInRealTime) {
  AudioSource& source = MakeSource("sfx1");
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  Frames(12);  // 0.2 s
  EXPECT_TRUE(source.isPlaying());
  Frames(6);  // 0.3 s
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(engine.audio().backend().activeVoices(), 0);
}

TEST_F(SilentAudioTest, RealTimeRunsWhileTheGameIsPaused) {
  // Time scale zero stops game time, but 18 frames of 1/60 s still add up to 0.3 s of real time,
  // more than the clip needs.
  engine.clock().SetTimeScale(0);
  AudioSource& source = MakeSource("sfx1");
  source.Play();
  Frames(18);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentAudioTest, PlayAgainRestartsFromTheStart) {
  AudioSource& source = MakeSource("sfx1");
  source.Play();
  Frames(12);
  source.Play();
  Frames(12);  // 0.4 s after the first start, 0.2 s after the second
  EXPECT_TRUE(source.isPlaying());
  // One voice, not two: the second Play replaces the first sound instead of layering over it.
  EXPECT_EQ(engine.audio().backend().activeVoices(), 1);
}

TEST_F(SilentAudioTest, LoopingPlaysUntilStopped) {
  AudioSource& source = MakeSource("bgm", true);
  source.Play();
  // Two seconds, eight times the clip's length.
  Frames(120);
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  source.Stop();  // stopping twice is harmless
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentAudioTest, StopStopsAOneShot) {
  AudioSource& source = MakeSource("sfx1");
  source.Play();
  Frames(2);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(engine.audio().backend().activeVoices(), 0);
}

TEST_F(SilentAudioTest, DestroyedOrDeactivatedSourceStops) {
  AudioSource& destroyed = MakeSource("destroyed", true);
  AudioSource& hidden = MakeSource("hidden", true);
  AudioSource& kept = MakeSource("kept", true);
  for (AudioSource* s : {&destroyed, &hidden, &kept}) s->Play();
  EXPECT_EQ(engine.audio().backend().activeVoices(), 3);

  destroyed.object().Destroy();
  EXPECT_FALSE(destroyed.isPlaying());
  hidden.object().SetActive(false);
  EXPECT_FALSE(hidden.isPlaying());
  // The sources report silence at once, but the voice count is read only after a frame has run.
  Frames(1);
  EXPECT_EQ(engine.audio().backend().activeVoices(), 1);
  EXPECT_TRUE(kept.isPlaying());
  // Waking the object does not resume the sound.
  hidden.object().SetActive(true);
  EXPECT_FALSE(hidden.isPlaying());
}

// The child itself stays active; only its parent is switched off, which is enough to refuse the
// sound with one warning. The refused Play is not kept for later, so the source needs a new call
// once the parent is active again.
TEST_F(SilentAudioTest, SourceUnderAnInactiveParentDoesNotPlay) {
  auto& parent = engine.scenes().CreateObject("AudioManager");
  parent.Add<AudioListener>();
  auto& child = engine.scenes().CreateObject("sfx1", &parent);
  auto& source = child.Add<AudioSource>();
  source.SetClip(clip);
  parent.SetActive(false);
  int warnings = Log::GetCounts().warning;
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(Log::GetCounts().warning, warnings + 1);
  parent.SetActive(true);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(SilentAudioTest, SoundFollowsItsObjectThroughASceneUnload) {
  engine.scenes().RegisterScene(1, "Level", [](Scene&) { return true; });
  Scene* level = engine.scenes().LoadSceneNow(1);
  ASSERT_NE(level, nullptr);
  // New objects go into the active scene, so this has to come before the two sources are made.
  // Otherwise the unload would not take LevelSound with it.
  engine.scenes().SetActiveScene(level);
  AudioSource& kept = MakeSource("AudioManager", true);
  kept.object().KeepAcrossScenes();
  AudioSource& dropped = MakeSource("LevelSound", true);
  kept.Play();
  dropped.Play();
  auto unload = engine.scenes().UnloadSceneAsync(1);
  // The unload finishes over several frames; the bound of 10 turns one that never finishes into a
  // failed assertion instead of a hang.
  for (int i = 0; i < 10 && !unload->isDone; ++i) Frames(1);
  Frames(1);
  ASSERT_TRUE(unload->isDone);
  EXPECT_TRUE(kept.isPlaying());
  EXPECT_EQ(engine.audio().backend().activeVoices(), 1);
}

TEST_F(SilentAudioTest, NewClipStopsTheOldSound) {
  AudioSource& source = MakeSource("bgm", true);
  source.Play();
  source.SetClip(clip);  // same clip: keeps playing
  EXPECT_TRUE(source.isPlaying());
  // This clip is built from a name and a length alone, with no file behind it.
  source.SetClip(std::make_shared<AudioClip>("Other", 1.0));
  EXPECT_FALSE(source.isPlaying());
  source.SetClip(nullptr);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentAudioTest, SettingsAreClampedAndKept) {
  AudioSource& source = MakeSource("sfx1");
  source.SetVolume(1.5f);
  EXPECT_EQ(source.volume(), 1.0f);
  source.SetVolume(-1);
  EXPECT_EQ(source.volume(), 0.0f);
  source.SetSpatialBlend(2);
  EXPECT_EQ(source.spatialBlend(), 1.0f);
  source.SetPitch(1.5f);
  EXPECT_EQ(source.pitch(), 1.5f);
  // Pitch does not change the playing time.
  source.Play();
  // If pitch shortened the sound, 0.25 s at 1.5 would end after about 0.167 s, or 10 frames. Still
  // playing after 12 shows that it does not.
  Frames(12);
  EXPECT_TRUE(source.isPlaying());
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // Only the pointer to the name is kept, so the name must outlive the object; the callers pass
  // literals. The old value is copied, because setenv may invalidate what getenv returned.
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (_old)
      setenv(_name, _old->c_str(), 1);
    else
      unsetenv(_name);
  }

 private:
  const char* _name;
  // Empty when the variable was not set before, in which case the destructor removes it instead of
  // restoring a value.
  std::optional<std::string> _old;
};

TEST(AudioSystemTest, DeviceThatDoesNotOpenFallsBackToSilentWithAWarning) {
  // Declared before the engine so that the driver name is in place when audio opens, and is put
  // back only after the engine is gone.
  ScopedEnv driver("SDL_AUDIODRIVER", "no_such_audio_driver");
  int warnings = Log::GetCounts().warning;
  EngineOptions withDevice;
  withDevice.headless = false;
  Engine engine(withDevice);
  EXPECT_TRUE(engine.audio().silent());
  EXPECT_EQ(Log::GetCounts().warning, warnings + 1);
}

// SDL's dummy driver mixes into nothing, so the mixer backend runs without a sound card.
TEST(MixerAudioTest, PlaysStopsAndGrowsItsChannelsOnTheDummyDevice) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  EngineOptions withDevice;
  withDevice.headless = false;
  Engine engine(withDevice);
  ScopedAssetsRoot root("mixer", &engine);
  WriteSineWav(root.dir() / "Audio/SFX/Tone.wav", 0.25);
  AudioSystem& system = engine.audio();
  ASSERT_FALSE(system.silent()) << Log::LastProblem();
  auto clip = engine.audio().LoadClip("Audio/SFX/Tone");
  ASSERT_NE(clip, nullptr);
  EXPECT_NE(clip->chunk(), nullptr);

  std::vector<AudioSource*> sources;
  // The sources loop, so none ends by itself and all forty need a voice at the same time.
  for (int i = 0; i < 40; ++i) {
    auto& source = engine.scenes().CreateObject("sfx" + std::to_string(i)).Add<AudioSource>();
    source.SetClip(clip);
    source.SetLoop(true);
    source.Play();
    sources.push_back(&source);
  }
  for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(system.backend().activeVoices(), 40);
  sources[3]->Stop();
  EXPECT_FALSE(sources[3]->isPlaying());
  // A sound started on the freed channel does not revive the stopped source.
  auto& late = engine.scenes().CreateObject("late").Add<AudioSource>();
  late.SetClip(clip);
  late.Play();
  EXPECT_TRUE(late.isPlaying());
  EXPECT_FALSE(sources[3]->isPlaying());
  sources[0]->object().Destroy();
  EXPECT_FALSE(sources[0]->isPlaying());
  // Forty voices, less the stopped one, plus the late one, less the destroyed one: 39.
  EXPECT_EQ(system.backend().activeVoices(), 39);
}

}  // namespace
