/*
 * Exercises the audio manager's bank of effect sources, its single music source, its clip cache
 * and its on/off switches against an engine with silent output. An effect takes an idle source
 * from the end of the bank, or a new one when all are busy, and the source becomes free when its
 * sound ends, so most tests play sounds, run engine time and look at which sources are playing.
 * Effects are cached by path, but music is loaded anew. The music tests install a counting
 * backend, which tells a restart from music that simply went on. The manager is reached through a
 * static instance tied to the engine's objects, so an engine must exist before it is asked for.
 */
#include "audio/audio_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio/counting_audio_backend.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/assets.h"
#include "log_capture.h"

using engine::AudioSource;
using engine::Vec3;

namespace {

// Paths are relative to the assets folder and have no file extension; the same text is the clip's
// name and its key in the cache.
const char* const kEffects[] = {
    "Audio/SFX/BallSpawn",  "Audio/SFX/BallCatch", "Audio/SFX/BallCollide", "Audio/SFX/CoinCatch",
    "Audio/SFX/ArrowHit",   "Audio/SFX/PortalIn",  "Audio/SFX/PortalOut",   "Audio/SFX/Click",
    "Audio/SFX/MouseClick", "Audio/SFX/Popup",     "Audio/SFX/Close",       "Audio/SFX/Stars",
    "Audio/SFX/WinGO",      "Audio/SFX/LoseGO"};
const char* const kMusic[] = {"Audio/BGM/BGM", "Audio/BGM/Easy", "Audio/BGM/Normal",
                              "Audio/BGM/Hard"};

class AudioManagerTest : public ::testing::Test {
 protected:
  // Asks for the instance each time instead of keeping it, since destroying its object leads to a
  // new one.
  AudioManager& audio() { return AudioManager::Instance(); }
  /// The effect sources in bank order (all alive in these tests).
  std::vector<AudioSource*> bank() {
    std::vector<AudioSource*> sources;
    for (const auto& source : audio().sfx_audiosouces) sources.push_back(source.get());
    return sources;
  }
  /// Runs frames of at most 0.1 s until `seconds` of real time have passed.
  void Run(double seconds) {
    // Run(0.3) makes three frames of 0.1 s. Stopping at 1e-9 rather than 0 keeps a rounding
    // remainder from adding one more tiny frame.
    for (; seconds > 1e-9; seconds -= 0.1) engine.Frame(static_cast<float>(std::min(seconds, 0.1)));
  }
  /// Indices in the bank of the sources that are playing.
  std::set<size_t> Playing() {
    std::set<size_t> playing;
    for (size_t i = 0; i < bank().size(); ++i)
      if (bank()[i]->isPlaying()) playing.insert(i);
    return playing;
  }
  std::shared_ptr<engine::AudioClip> Clip(const char* path) {
    // A failed load is reported here but does not end the test, so the caller may still get null.
    auto clip = engine.audio().LoadClip(path);
    EXPECT_NE(clip, nullptr) << path;
    return clip;
  }

  engine::Engine engine;  // headless: silent audio, the build's assets
};

// ---- construction and lifetime -------------------------------------------------------------

TEST_F(AudioManagerTest, BuildsTheListenerTheMusicSourceAndTenEffectSourcesKeptAcrossScenes) {
  AudioManager& a = audio();
  engine::SceneObject& root = a.g_instance_parent();
  EXPECT_EQ(root.name(), "AudioManager");
  EXPECT_EQ(engine.scenes().FindObject("AudioManager"), &root);
  EXPECT_EQ(root.scene(), engine.scenes().persistentScene());
  EXPECT_NE(root.Get<engine::AudioListener>(), nullptr);
  EXPECT_EQ(&a.get_bgm_ausource(), root.Get<AudioSource>());

  // Asserted, not just expected, because the loop below indexes both lists up to 9.
  ASSERT_EQ(a.sfx_audiosouces.size(), 10u);
  ASSERT_EQ(root.children().size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    AudioSource* source = a.sfx_audiosouces[i].get();
    engine::SceneObject& holder = source->object();
    EXPECT_EQ(holder.name(), "sfx" + std::to_string(i + 1));
    EXPECT_EQ(holder.parent(), &root);
    EXPECT_EQ(root.children()[i], &holder);
    EXPECT_EQ(holder.scene(), engine.scenes().persistentScene());
    EXPECT_EQ(holder.transform().localPosition(), Vec3(0, 0, 0));
    // The lookup finds the transform of an effect source's holder. The music source sits on the
    // root itself and is not part of the bank, so for it the answer is null.
    EXPECT_EQ(a.get_transform_from_asrouce(source), &holder.transform());
  }
  EXPECT_EQ(a.get_transform_from_asrouce(&a.get_bgm_ausource()), nullptr);

  EXPECT_FLOAT_EQ(a.bgm_volume, 0.2f);
  EXPECT_FLOAT_EQ(a.sfx_volume, 0.5f);
  EXPECT_EQ(a.sfx_base_count, 10);
  // Before any music the field holds a string, whereas stop_bgm leaves it as nullopt; code that
  // tests it must allow for both.
  EXPECT_EQ(a.bgm_playing, std::optional<std::string>(""));
  EXPECT_FALSE(a.bgm_playing_loop);
  EXPECT_TRUE(a.isBGMOn());
  EXPECT_TRUE(a.isSFXOn());
  EXPECT_TRUE(a.clip_bank.empty());
}

TEST_F(AudioManagerTest, OneInstanceWhoseObjectsOutliveTheSceneItWasMadeIn) {
  engine.scenes().RegisterScene(0, "Main", [](engine::Scene&) { return true; });
  engine.scenes().LoadSceneNow(0);
  // The manager is first asked for after the scene is loaded, so its objects would go with that
  // scene if they were not placed in the persistent one.
  AudioManager* first = &audio();
  EXPECT_EQ(&audio(), first);
  engine::Weak<AudioSource> someSource(bank().front());

  engine.scenes().UnloadSceneAsync(0);
  // The unload is asynchronous and needs frames to finish; the assertion below makes sure it did
  // before the survivors are checked.
  Run(0.3);
  ASSERT_EQ(engine.scenes().GetSceneByBuildIndex(0), nullptr);
  EXPECT_EQ(&audio(), first);
  EXPECT_TRUE(someSource);
  EXPECT_EQ(engine.scenes().FindObject("AudioManager"), &first->g_instance_parent());
}

TEST_F(AudioManagerTest, AnInstanceWhoseObjectWasDestroyedIsBuiltAgain) {
  // Switching effects off marks the old instance. Finding them on afterwards shows that a new
  // manager was built with default settings, not the old one patched up.
  audio().sfxon(false);
  audio().g_instance_parent().Destroy();
  // Lets a frame pass after Destroy before the manager is asked for again.
  Run(0.1);
  EXPECT_TRUE(audio().isSFXOn());
  EXPECT_EQ(engine.scenes().FindObject("AudioManager"), &audio().g_instance_parent());
  EXPECT_EQ(bank().size(), 10u);
}

TEST(AudioManagerLifetime, AFreshEngineGetsAFreshInstance) {
  {
    // This engine lives only inside the braces. Its end takes the manager with it, so the switch
    // set here must not show up with the second engine. The test uses no fixture because it
    // controls both engine lifetimes itself.
    engine::Engine first;
    AudioManager::Instance().bgmon(false);
    EXPECT_TRUE(AudioManager::Exists());
  }
  EXPECT_FALSE(AudioManager::Exists());  // it went with its engine's objects
  engine::Engine second;
  AudioManager& fresh = AudioManager::Instance();
  EXPECT_TRUE(fresh.isBGMOn());
  EXPECT_EQ(second.scenes().FindObject("AudioManager"), &fresh.g_instance_parent());
  EXPECT_EQ(fresh.sfx_audiosouces.size(), 10u);
}

// ---- free sources ---------------------------------------------------------------------------

TEST_F(AudioManagerTest, TheLastIdleSourceInListOrderIsTaken) {
  // Each case lists the busy sources and the index that must be chosen. With 9 and 5 busy the
  // search from the end stops at 8; with 1 to 9 busy only 0 is left.
  struct Case {
    std::set<size_t> busy;
    size_t expected;
  };
  const Case cases[] = {{{}, 9},        {{8}, 9},    {{9}, 8},
                        {{9, 8, 7}, 6}, {{9, 5}, 8}, {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 0}};
  auto clip = Clip("Audio/SFX/LoseGO");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.busy));
    // Frees the whole bank first, so that sources made busy by the previous case do not count in
    // this one.
    for (AudioSource* source : bank()) source->Stop();
    for (size_t i : c.busy) {
      bank()[i]->SetClip(clip);
      bank()[i]->Play();
    }
    // Asking for a source does not play it, and while one is idle the bank must keep its size of
    // 10.
    EXPECT_EQ(&audio().get_source_inbank(), bank()[c.expected]);
    EXPECT_EQ(bank().size(), 10u);
  }
}

TEST_F(AudioManagerTest, SoundsInARowTakeSfx10ThenSfx9ThenSfx8) {
  // No frame runs between the calls, so none of the sounds can end and each call has to move on to
  // the next source.
  for (int i = 0; i < 3; ++i) audio().play_sfx("Audio/SFX/LoseGO", {}, 0);
  EXPECT_EQ(Playing(), (std::set<size_t>{7, 8, 9}));
  EXPECT_EQ(bank()[9]->clip()->name(), "Audio/SFX/LoseGO");
}

TEST_F(AudioManagerTest, WhenEverySourceIsBusyTheBankGrowsAndNeverShrinks) {
  for (int i = 0; i < 10; ++i) audio().play_sfx("Audio/SFX/LoseGO", {}, 0);
  ASSERT_EQ(Playing().size(), 10u);

  audio().play_sfx("Audio/SFX/LoseGO", {}, 0);
  ASSERT_EQ(bank().size(), 11u);
  AudioSource* eleventh = bank()[10];
  // The first ten are numbered from 1, so the tenth is already called sfx10 and the name now
  // occurs twice. Names do not identify a source; the position in the bank does.
  EXPECT_EQ(eleventh->object().name(), "sfx10");  // numbered by the count before it
  EXPECT_EQ(eleventh->object().parent(), &audio().g_instance_parent());
  EXPECT_EQ(eleventh->object().scene(), engine.scenes().persistentScene());
  EXPECT_EQ(eleventh->transform().localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(audio().get_transform_from_asrouce(eleventh), &eleventh->transform());
  EXPECT_TRUE(eleventh->isPlaying());

  audio().play_sfx("Audio/SFX/LoseGO", {}, 0);
  ASSERT_EQ(bank().size(), 12u);
  EXPECT_EQ(bank()[11]->object().name(), "sfx11");

  Run(1.2);  // every sound has ended
  EXPECT_TRUE(Playing().empty());
  // The search from the end also covers the added sources, so the next sound takes index 11 and
  // not one of the first ten.
  audio().play_sfx("Audio/SFX/Click", {}, 0);
  EXPECT_EQ(bank().size(), 12u);
  EXPECT_EQ(Playing(), std::set<size_t>{11});
}

TEST_F(AudioManagerTest, ASourceFreesUpWhenItsSoundEnds) {
  audio().play_sfx("Audio/SFX/Stars", {}, 0);  // 0.5 s
  Run(0.3);
  audio().play_sfx("Audio/SFX/Stars", {}, 0);
  EXPECT_EQ(Playing(), (std::set<size_t>{8, 9}));
  // At 0.6 s the first sound of 0.5 s is over, while the second, begun at 0.3 s, still has 0.2 s
  // to go. Index 9 is therefore free again and is preferred to 7.
  Run(0.3);  // the first has ended
  audio().play_sfx("Audio/SFX/Click", {}, 0);
  EXPECT_EQ(bank()[9]->clip()->name(), "Audio/SFX/Click");
  EXPECT_EQ(Playing(), (std::set<size_t>{8, 9}));
}

// ---- sound effects --------------------------------------------------------------------------

TEST_F(AudioManagerTest, EverySoundOfTheGameLoadsAndPlays) {
  // The log counters are shared by the process, so only their change during this test counts.
  const int errorsBefore = engine::Log::GetCounts().error;
  for (const char* path : kEffects) {
    SCOPED_TRACE(path);
    audio().play_sfx(path, {}, 0);
    ASSERT_EQ(audio().clip_bank.count(path), 1u);
    EXPECT_EQ(audio().clip_bank.at(path)->name(), path);
    EXPECT_GT(audio().clip_bank.at(path)->length(), 0);
    EXPECT_TRUE(bank()[9]->isPlaying());
    EXPECT_EQ(bank()[9]->clip(), audio().clip_bank.at(path));
    // Frees index 9 again, so each path in the list lands on the same source and can be checked
    // there.
    bank()[9]->Stop();
  }
  for (const char* path : kMusic) {
    SCOPED_TRACE(path);
    // Each track differs from the one before, so each call replaces the music; asking for the same
    // path would leave it as it is.
    audio().play_bgm(path, true);
    EXPECT_EQ(audio().bgm_playing, std::optional<std::string>(path));
    EXPECT_EQ(audio().get_bgm_ausource().clip()->name(), path);
    EXPECT_TRUE(audio().get_bgm_ausource().isPlaying());
  }
  EXPECT_EQ(engine::Log::GetCounts().error, errorsBefore);
}

TEST_F(AudioManagerTest, TheShortFormPlaysFlatAtTheListenerWithHalfVolume) {
  // Leaves an unusual pitch on the source that will be taken. The short form has to put it back to
  // 1, or settings of an earlier sound would leak into this one.
  bank()[9]->SetPitch(2);
  audio().play_sfx("Audio/SFX/Popup", Vec3(5, 7, 0), 0.25f);
  AudioSource& source = *bank()[9];
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.volume(), 0.5f);
  EXPECT_FLOAT_EQ(source.pitch(), 1);
  EXPECT_FLOAT_EQ(source.spatialBlend(), 0.25f);
  EXPECT_EQ(source.object().parent(), &audio().g_instance_parent());
  EXPECT_EQ(source.transform().position(), Vec3(0, 0, 0));  // p has no effect
}

TEST_F(AudioManagerTest, TheLongFormSetsVolumePitchBlendAndPlace) {
  // Moves the manager away from the origin, so that a place relative to it and a place in the
  // world give different numbers.
  audio().g_instance_parent().transform().SetPosition({1, 2, 0});
  // After the place come volume, whether to play at the listener, pitch and spatial blend. The
  // volume is multiplied by sfx_volume: 0.5 * 0.5 = 0.25. With the flag false the source leaves
  // its parent and stands at the given point in the world.
  audio().play_sfx("Audio/SFX/Popup", Vec3(5, 7, 0), 0.5f, false, 1.5f, 1);
  AudioSource& placed = *bank()[9];
  EXPECT_TRUE(placed.isPlaying());
  EXPECT_FLOAT_EQ(placed.volume(), 0.25f);
  EXPECT_FLOAT_EQ(placed.pitch(), 1.5f);
  EXPECT_FLOAT_EQ(placed.spatialBlend(), 1);
  EXPECT_EQ(placed.object().parent(), nullptr);
  EXPECT_EQ(placed.object().scene(), engine.scenes().persistentScene());
  EXPECT_EQ(placed.transform().position(), Vec3(5, 7, 0));

  Run(0.3);  // ended: the source is free again and goes back to the listener
  // The same source is reused, now with the flag true. It must be attached to the manager again
  // with its local position cleared, or it would sound from the old point; its world position
  // becomes the manager's (1, 2, 0), and the given place is ignored.
  audio().play_sfx("Audio/SFX/Click", Vec3(5, 7, 0), 1, true, 1, 0);
  EXPECT_EQ(placed.clip()->name(), "Audio/SFX/Click");
  EXPECT_EQ(placed.object().parent(), &audio().g_instance_parent());
  EXPECT_EQ(placed.transform().localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(placed.transform().position(), Vec3(1, 2, 0));
}

TEST_F(AudioManagerTest, ASoundIsLoadedOnceAndShared) {
  audio().play_sfx("Audio/SFX/BallSpawn", {}, 0);
  audio().play_sfx("Audio/SFX/BallSpawn", {}, 0);
  EXPECT_EQ(audio().clip_bank.size(), 1u);
  // Compares the pointers, so the two sources really share one loaded clip rather than two equal
  // ones.
  EXPECT_EQ(bank()[9]->clip(), bank()[8]->clip());
  EXPECT_EQ(bank()[9]->clip(), audio().clip_bank.at("Audio/SFX/BallSpawn"));
}

TEST_F(AudioManagerTest, WithEffectsOffOnlyTheDirectClipPlays) {
  audio().sfxon(false);
  EXPECT_FALSE(audio().isSFXOn());
  audio().play_sfx("Audio/SFX/Click", {}, 0);
  // Both forms that take a path return before loading anything, so the cache stays empty too.
  audio().play_sfx("Audio/SFX/Click", {}, 1, true, 1, 0);
  EXPECT_TRUE(Playing().empty());
  EXPECT_TRUE(audio().clip_bank.empty());

  // Gives the source that will be chosen values other than the defaults, to show that the form
  // taking a clip leaves pitch and blend alone. It also ignores the effects switch.
  bank()[9]->SetPitch(1.25f);
  bank()[9]->SetSpatialBlend(0.75f);
  audio().play_sfx(Clip("Audio/SFX/Stars"));
  EXPECT_EQ(Playing(), std::set<size_t>{9});
  EXPECT_FLOAT_EQ(bank()[9]->volume(), 0.5f);
  EXPECT_FLOAT_EQ(bank()[9]->pitch(), 1.25f);  // left as it was
  EXPECT_FLOAT_EQ(bank()[9]->spatialBlend(), 0.75f);

  // A null clip is ignored and takes no source.
  audio().play_sfx(std::shared_ptr<engine::AudioClip>());
  EXPECT_EQ(Playing(), std::set<size_t>{9});
}

TEST_F(AudioManagerTest, SwitchingEffectsOffLetsPlayingSoundsFinish) {
  audio().play_sfx("Audio/SFX/Stars", {}, 0);
  // The toggles return the new state, so false here means that effects are now off. The switch is
  // looked at when a sound starts, not while it plays.
  EXPECT_FALSE(audio().toggleSFX());
  EXPECT_TRUE(bank()[9]->isPlaying());
  EXPECT_TRUE(audio().toggleSFX());
  audio().play_sfx("Audio/SFX/Stars", {}, 0);
  EXPECT_EQ(Playing(), (std::set<size_t>{8, 9}));
}

TEST(AudioManagerMissingSound, LogsThePathAloneAsAnErrorPlaysNothingAndIsTriedAgain) {
  namespace fs = std::filesystem;
  // A folder of its own under the test directory, cleared first, so files left by an earlier run
  // cannot turn a failing load into a working one.
  const fs::path root = fs::path(CATCHFALL_TEST_TMP) / "audio_manager_missing";
  fs::remove_all(root);
  fs::create_directories(root / "Audio/SFX");
  // Present but not a sound: a load failure of the same kind as a missing file, which the
  // engine also names once as damaged content.
  std::ofstream(root / "Audio/SFX/Broken.wav") << "RIFF, but nothing more";
  const std::string damaged = "[warning] audio clip \"Audio/SFX/Broken\" not loaded: " +
                              (root / "Audio/SFX/Broken.wav").string() +
                              " is not a readable wav file";
  {
    engine::Engine engine;
    // The root is changed before the manager plays anything, so every path is looked up in the
    // prepared folder. A path that leads out of it fails like a missing file.
    engine.assets().SetRoot(root);
    AudioManager& audio = AudioManager::Instance();
    {
      LogCapture log;
      audio.play_sfx("Audio/SFX/Later", {}, 0);
      audio.play_sfx("Audio/SFX/Broken", {}, 0);
      audio.play_sfx("../outside", {}, 0);
      EXPECT_EQ(log.Lines(),
                (std::vector<std::string>{"[error] Audio/SFX/Later", damaged,
                                          "[error] Audio/SFX/Broken", "[error] ../outside"}));
    }
    // Failures are not remembered in the cache. That is what lets the same path work later, once
    // its file is there.
    EXPECT_TRUE(audio.clip_bank.empty());
    for (const auto& source : audio.sfx_audiosouces) EXPECT_FALSE(source->isPlaying());

    // Puts a real sound where the first try found none, while Broken.wav stays as it is.
    fs::copy_file(fs::path(CATCHFALL_ASSETS_DIR) / "Audio/SFX/Click.wav",
                  root / "Audio/SFX/Later.wav");
    {
      LogCapture log;
      audio.play_sfx("Audio/SFX/Later", {}, 0);
      audio.play_sfx("Audio/SFX/Broken", {}, 0);
      // The error for the broken sound comes back with the second call, but the warning about the
      // damaged file does not, as it is given once only.
      EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[error] Audio/SFX/Broken"}))
          << "each failed call is logged again; a sound that loads now logs nothing";
    }
    EXPECT_EQ(audio.clip_bank.count("Audio/SFX/Later"), 1u);
    EXPECT_TRUE(audio.sfx_audiosouces[9]->isPlaying());
  }
  // Removes the folder after the inner block, when the engine that used it is gone.
  fs::remove_all(root);
}

// ---- music ----------------------------------------------------------------------------------

class AudioManagerMusicTest : public AudioManagerTest {
 protected:
  // The backend is put in before any test asks for the manager, so all starts are counted. The raw
  // pointer is taken before the move: the engine owns the backend from then on, and `output` is
  // valid as long as the engine.
  void SetUp() override {
    auto backend = std::make_unique<CountingBackend>(engine.clock());
    output = backend.get();
    engine.audio().UseBackend(std::move(backend));
  }
  AudioSource& music() { return audio().get_bgm_ausource(); }
  int Starts(const char* path) { return output->starts[path]; }

  CountingBackend* output = nullptr;
};

TEST_F(AudioManagerMusicTest, AskingForThePlayingMusicAgainDoesNotRestartIt) {
  audio().play_bgm("Audio/BGM/Easy", true);
  Run(20);  // past the clip's length: looping
  audio().play_bgm("Audio/BGM/Easy", true);
  EXPECT_TRUE(music().isPlaying());
  // The playing state alone would look the same after a restart; the count of 1 shows that the
  // second request changed nothing.
  EXPECT_EQ(Starts("Audio/BGM/Easy"), 1);
  EXPECT_EQ(audio().bgm_playing, std::optional<std::string>("Audio/BGM/Easy"));
  EXPECT_TRUE(music().loop());
  EXPECT_FLOAT_EQ(music().volume(), 0.2f);
}

TEST_F(AudioManagerMusicTest, AskingAgainKeepsTheOncePlayingMusicsPosition) {
  audio().play_bgm("Audio/BGM/Hard", false);  // 14.5 s
  Run(10);
  audio().play_bgm("Audio/BGM/Hard", false);
  // Now 14 s after the first start, just short of the length. Had the second request restarted the
  // track at 10 s, it would run until 24.5 s and still be heard at the 15 s check.
  Run(4);
  EXPECT_TRUE(music().isPlaying());
  Run(1);  // 15 s after the only start
  EXPECT_FALSE(music().isPlaying());
  EXPECT_EQ(Starts("Audio/BGM/Hard"), 1);
}

TEST_F(AudioManagerMusicTest, AskingForStoppedMusicRestartsTheHeldClip) {
  audio().play_bgm("Audio/BGM/Hard", false);
  Run(15);  // ended by itself; bgm_playing still names it
  ASSERT_FALSE(music().isPlaying());
  // The path is the same as the one still noted, yet the request is not skipped, because the
  // source is no longer playing. Path and playing state together decide.
  audio().play_bgm("Audio/BGM/Hard", true);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(Starts("Audio/BGM/Hard"), 2);
}

TEST_F(AudioManagerMusicTest, OtherMusicReplacesThePlayingOneFromItsStart) {
  audio().play_bgm("Audio/BGM/Easy", true);
  audio().play_bgm("Audio/BGM/Hard", false);
  EXPECT_EQ(audio().bgm_playing, std::optional<std::string>("Audio/BGM/Hard"));
  EXPECT_EQ(music().clip()->name(), "Audio/BGM/Hard");
  EXPECT_FALSE(music().loop());
  // One active voice shows that the old track was stopped and does not go on under the new one.
  EXPECT_EQ(output->activeVoices(), 1);
  // The new track is 14.5 s long, so it sounds at 14 s and is over at 15 s. That fits only a start
  // from the beginning without looping.
  Run(14);
  EXPECT_TRUE(music().isPlaying());
  Run(1);
  EXPECT_FALSE(music().isPlaying());
}

TEST_F(AudioManagerMusicTest, MusicThatDoesNotLoadIsIgnoredSilently) {
  audio().play_bgm("Audio/BGM/Easy", true);
  {
    LogCapture log;
    audio().play_bgm("Audio/BGM/NoSuchTrack", true);
    audio().play_bgm("../Audio/BGM/Easy", true);
    audio().play_bgm(std::nullopt, true);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{}) << "not a line of any level";
  }
  // A failed request leaves the old track, its path and its playback untouched, so the new clip
  // has to be loaded before anything is changed.
  EXPECT_EQ(audio().bgm_playing, std::optional<std::string>("Audio/BGM/Easy"));
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(Starts("Audio/BGM/Easy"), 1);
}

TEST_F(AudioManagerMusicTest, MusicIsNotCached) {
  audio().play_bgm("Audio/BGM/Easy", true);
  // Holding the old clip keeps it alive, so its address cannot be reused and the comparison below
  // really tells two loads apart.
  auto first = music().clip();
  audio().play_bgm("Audio/BGM/Hard", true);
  audio().play_bgm("Audio/BGM/Easy", true);
  EXPECT_NE(music().clip(), first);
  EXPECT_TRUE(audio().clip_bank.empty());
}

TEST_F(AudioManagerMusicTest, StopForgetsThePath) {
  audio().play_bgm("Audio/BGM/Easy", true);
  audio().stop_bgm();
  EXPECT_FALSE(music().isPlaying());
  EXPECT_EQ(audio().bgm_playing, std::nullopt);
}

TEST_F(AudioManagerMusicTest, SwitchingMusicOffAndOnRestartsThePreviousTrackWithItsLoopFlag) {
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop);
    audio().play_bgm("Audio/BGM/Normal", loop);  // 16.6 s
    // The counter goes on over both passes of the loop, so each pass measures from its own
    // starting value.
    const int starts = Starts("Audio/BGM/Normal");
    Run(10);
    audio().bgmon(false);
    EXPECT_FALSE(audio().isBGMOn());
    EXPECT_FALSE(music().isPlaying());
    // The request made while music is off is dropped, not saved for later: switching on brings
    // back Normal, not Easy.
    audio().play_bgm("Audio/BGM/Easy", true);  // ignored while off
    EXPECT_FALSE(music().isPlaying());

    audio().bgmon(true);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().clip()->name(), "Audio/BGM/Normal");
    EXPECT_EQ(music().loop(), loop);
    EXPECT_EQ(Starts("Audio/BGM/Normal"), starts + 1);
    // If the track had resumed where it stopped, the pass without looping would have ended 6.6 s
    // after the switch. Still hearing it after 10 s shows that it began again from the start.
    Run(10);  // 20 s after the first start, 10 s after the restart
    EXPECT_TRUE(music().isPlaying());
    // 17 s after the restart and past the length of 16.6 s, only the looping music still sounds,
    // so the old loop flag was kept.
    Run(7);
    EXPECT_EQ(music().isPlaying(), loop);
    // Silences the looping track, so that the second pass starts without music.
    audio().stop_bgm();
  }
}

TEST_F(AudioManagerMusicTest, ToggleMusicFlipsTheSwitchAndTheMusic) {
  audio().play_bgm("Audio/BGM/BGM", true);
  EXPECT_FALSE(audio().toggleBGM());
  EXPECT_FALSE(music().isPlaying());
  // Switching off clears the path but the source keeps its clip, and that clip is what the second
  // toggle plays again.
  EXPECT_EQ(audio().bgm_playing, std::nullopt);
  EXPECT_TRUE(audio().toggleBGM());
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(music().clip()->name(), "Audio/BGM/BGM");
  EXPECT_EQ(Starts("Audio/BGM/BGM"), 2);
}

TEST_F(AudioManagerMusicTest, MusicPlayingNamesTheTrackHeard) {
  EXPECT_EQ(audio().musicPlaying(), std::nullopt);
  audio().play_bgm("Audio/BGM/Hard", false);
  EXPECT_EQ(audio().musicPlaying(), std::optional<std::string>("Audio/BGM/Hard"));
  Run(15);
  // This follows what is really heard, whereas bgm_playing goes on naming a track that ran out by
  // itself.
  EXPECT_EQ(audio().musicPlaying(), std::nullopt);  // ended by itself

  audio().play_bgm("Audio/BGM/Easy", true);
  audio().bgmon(false);
  EXPECT_EQ(audio().musicPlaying(), std::nullopt);
  audio().bgmon(true);  // the held clip sounds again although bgm_playing is none
  EXPECT_EQ(audio().musicPlaying(), std::optional<std::string>("Audio/BGM/Easy"));
  // A new request after the restart from the held clip replaces it as usual, and the reported name
  // follows.
  audio().play_bgm("Audio/BGM/BGM", true);
  EXPECT_EQ(audio().musicPlaying(), std::optional<std::string>("Audio/BGM/BGM"));
}

}  // namespace
