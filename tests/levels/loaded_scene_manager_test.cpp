// Level scenes by build index through the scene loader: the old level scene goes before the
// new one comes, the loaded one is the active scene, and index 0 means "no level scene".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/routine_handle.h"
#include "levels/loaded_scene_manager.h"
#include "screens/screen_fixture.h"

namespace {

// Records scene builds and load callbacks in one list of events, so a test can compare their order
// with a single expected list. Scenes 3 and 5 are registered with code builders, which keeps these
// tests independent of level files.
class LoadedSceneTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // Level scenes built in code, each with one obstacle named after its index.
    for (int index : {3, 5})
      eng.scenes().RegisterScene(
          index, "Level" + std::to_string(index), [this, index](engine::Scene&) {
            // The suffix appears if level 3 or 5 is still loaded while the next one is being
            // built. A plain "build 3" after level 5 therefore proves that 5 had already gone. The
            // scene under construction is not found by its index yet, or even a first build would
            // carry the suffix.
            events.push_back("build " + std::to_string(index) +
                             (Loaded(3) || Loaded(5) ? " over a level" : ""));
            eng.scenes().CreateObject("Obstacle" + std::to_string(index));
            return true;
          });
    Frames(1);
  }
  LoadedSceneManager& loader() { return *LoadedSceneManager::instance(); }
  bool Loaded(int index) { return eng.scenes().GetSceneByBuildIndex(index) != nullptr; }
  /// LoadSceneLevel and a few frames for the engine's operations to complete.
  void Load(int index) {
    // The index is captured by value because the callback runs in a later frame.
    loader().LoadSceneLevel(index,
                            [this, index] { events.push_back("done " + std::to_string(index)); });
    Frames(4);
  }
  int activeIndex() { return eng.scenes().activeScene()->buildIndex(); }

  std::vector<std::string> events;
};

TEST_F(LoadedSceneTest, TheFirstLoadOfARunUnloadsNothing) {
  // -1 stands for no load so far, as distinct from the 0 that remains after a level has been
  // unloaded.
  EXPECT_EQ(loader().loadedLevelBuildIndex, -1);
  Load(5);
  EXPECT_EQ(events, (std::vector<std::string>{"build 5", "done 5"}));
  EXPECT_EQ(loader().loadedLevelBuildIndex, 5);
  EXPECT_EQ(activeIndex(), 5);
  EXPECT_NE(eng.scenes().FindObject("Obstacle5"), nullptr);
}

TEST_F(LoadedSceneTest, LoadingThreeOverFiveUnloadsFiveFirstAndMakesThreeActive) {
  Load(5);
  Load(3);
  EXPECT_EQ(events, (std::vector<std::string>{"build 5", "done 5", "build 3", "done 3"}));
  EXPECT_FALSE(Loaded(5));
  EXPECT_EQ(eng.scenes().FindObject("Obstacle5"), nullptr);
  EXPECT_EQ(loader().loadedLevelBuildIndex, 3);
  EXPECT_EQ(activeIndex(), 3);
}

TEST_F(LoadedSceneTest, IndexZeroUnloadsTheLevelWithWhatWasMadeForItAndASecondZeroOnlyReports) {
  Load(5);
  // Created while level 5 is the active scene, so it joins that scene and has to disappear with
  // it.
  engine::SceneObject& bucket = eng.scenes().CreateObject("Bucket");
  EXPECT_EQ(bucket.scene()->buildIndex(), 5) << "objects made for the level belong to it";
  Load(0);
  EXPECT_FALSE(Loaded(5));
  EXPECT_EQ(eng.scenes().FindObject("Bucket"), nullptr);
  EXPECT_EQ(activeIndex(), 0);
  EXPECT_EQ(loader().loadedLevelBuildIndex, 0);
  // Clearing the list leaves only what the second zero adds: a callback, with no build before it.
  events.clear();
  Load(0);
  EXPECT_EQ(events, (std::vector<std::string>{"done 0"}));
  EXPECT_EQ(activeIndex(), 0);
}

TEST_F(LoadedSceneTest, ALevelSceneThatCannotBeBuiltLeavesTheMainSceneActiveAndReportsNoLoad) {
  Load(5);
  std::vector<std::string> failures;
  // The old level is unloaded even though its replacement cannot be built, so the run ends on
  // index 0 rather than back on 5. Only the failure callback runs; "done 99" must not appear.
  loader().LoadSceneLevel(
      99, [this] { events.push_back("done 99"); },
      [&failures](const std::string& why) { failures.push_back(why); });
  Frames(4);  // nothing is registered under 99
  EXPECT_TRUE(loader().lastLoadFailed());
  EXPECT_EQ(loader().lastLoadFailure(), "there is no scene with build index 99");
  EXPECT_EQ(failures, (std::vector<std::string>{"there is no scene with build index 99"}));
  EXPECT_FALSE(Loaded(5));
  EXPECT_EQ(activeIndex(), 0);
  EXPECT_EQ(loader().loadedLevelBuildIndex, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"build 5", "done 5"})) << "no level to set up";
  // A later success clears the stored failure, while the list from the earlier call stays at one
  // entry.
  Load(3);
  EXPECT_FALSE(loader().lastLoadFailed());
  EXPECT_EQ(loader().lastLoadFailure(), "");
  EXPECT_EQ(failures.size(), 1u) << "a load that succeeds reports no failure";
  EXPECT_EQ(activeIndex(), 3);
}

TEST_F(LoadedSceneTest, TheRoutineCanBeStartedDirectlyWithoutACallback) {
  Load(5);
  // LoadSceneLevel is bypassed here: the routine is started by hand, and a null callback must not
  // stop it from unloading level 5.
  loader().StartRoutine(loader().LoadLevel(0, nullptr));
  Frames(4);
  EXPECT_FALSE(Loaded(5));
  EXPECT_EQ(loader().loadedLevelBuildIndex, 0);
}

using LevelFileSceneTest = ScreenFixture;

TEST_F(LevelFileSceneTest, ACatalogueLevelsSceneComesFromItsFileAndGoesAgain) {
  Frames(1);
  LoadedSceneManager& loader = *LoadedSceneManager::instance();
  bool done = false;
  // This fixture registers no scenes of its own, so index 1 has to be known already from the
  // game's set-up.
  loader.LoadSceneLevel(1, [&] { done = true; });
  Frames(4);
  ASSERT_TRUE(done);
  EXPECT_EQ(eng.scenes().activeScene()->buildIndex(), 1);
  EXPECT_NE(eng.scenes().FindObject("BallHoleParent"), nullptr);
  EXPECT_NE(eng.scenes().FindObject("RestrictedArea"), nullptr);
  loader.LoadSceneLevel(0, nullptr);
  Frames(4);
  EXPECT_EQ(eng.scenes().GetSceneByBuildIndex(1), nullptr);
  EXPECT_EQ(eng.scenes().FindObject("BallHoleParent"), nullptr);
}

}  // namespace
