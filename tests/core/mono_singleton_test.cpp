/*
 * Tests how a scene component becomes the one shared instance of its class. There are two ways in:
 * the creation hook, which runs when a component is added, and a lookup through instance(), which
 * searches the scene and makes a temporary object if it finds none. Whichever comes first runs
 * Init, and the other must not run it again. The remaining tests cover how the instance is
 * forgotten: by destroying its object, by quitting, and by ending the engine.
 */
#include "core/mono_singleton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

class CountingManager : public MonoSingleton<CountingManager> {
 public:
  // Counts the calls, so the tests can tell a single initialisation from a repeated one.
  void Init() override { ++initCalls; }
  int initCalls = 0;
};

class OtherManager : public MonoSingleton<OtherManager> {};

class MonoSingletonTest : public ::testing::Test {
 protected:
  engine::Engine eng;
};

TEST_F(MonoSingletonTest, LookupTakesTheSceneObjectAndInitialisesItOnce) {
  // Built in a scope, the creation hook waits, so the lookup comes first.
  CountingManager* placed = nullptr;
  {
    engine::BuildScope scope(eng.scenes());
    placed = &eng.scenes().CreateObject("Manager").Add<CountingManager>();
    EXPECT_EQ(CountingManager::instance(), placed);
    EXPECT_EQ(placed->initCalls, 1);
  }
  // The creation hook that follows finds the instance set and does not run Init again.
  EXPECT_EQ(placed->initCalls, 1);
  EXPECT_EQ(CountingManager::instance(), placed);
  EXPECT_EQ(placed->initCalls, 1);
  EXPECT_FALSE(placed->object().destroyed());
}

TEST_F(MonoSingletonTest, CreationHookMakesTheFirstObjectTheInstance) {
  auto& placed = eng.scenes().CreateObject("Manager").Add<CountingManager>();
  EXPECT_EQ(placed.initCalls, 1);
  EXPECT_EQ(CountingManager::instance(), &placed);
  EXPECT_EQ(placed.initCalls, 1);
}

TEST_F(MonoSingletonTest, ASecondObjectRemovesItself) {
  auto& first = eng.scenes().CreateObject("First").Add<CountingManager>();
  auto& second = eng.scenes().CreateObject("Second").Add<CountingManager>();
  EXPECT_TRUE(second.object().destroyed());
  // The duplicate is turned away before Init, so set-up work in Init does not run twice.
  EXPECT_EQ(second.initCalls, 0);
  EXPECT_EQ(CountingManager::instance(), &first);
  eng.Frame(1.0f / 60);
  // The object is marked destroyed at once but leaves the scene when the frame ends.
  EXPECT_EQ(eng.scenes().FindObject("Second"), nullptr);
  EXPECT_EQ(CountingManager::instance(), &first);
}

TEST_F(MonoSingletonTest, MissingInstanceIsMadeOnTheSpotWithAWarning) {
  const int warningsBefore = engine::Log::GetCounts().warning;
  CountingManager* made = CountingManager::instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->object().name(), "Temp Instance of CountingManager");
  // Compared as a difference, because warnings may have been counted before this test.
  EXPECT_EQ(engine::Log::GetCounts().warning, warningsBefore + 1);
  EXPECT_THAT(engine::Log::LastProblem(),
              ::testing::HasSubstr("No instance of CountingManager, a temporary one is created."));
  EXPECT_EQ(made->initCalls, 1);
  EXPECT_EQ(CountingManager::instance(), made);
  // The temporary object is now the instance, so a second lookup finds it and does not warn again.
  EXPECT_EQ(engine::Log::GetCounts().warning, warningsBefore + 1);
}

TEST_F(MonoSingletonTest, InactiveObjectsAreNotFound) {
  auto& holder = eng.scenes().CreateObject("Hidden");
  // The object is switched off before the component is added. On an active object the creation
  // hook would make the component the instance straight away.
  holder.SetActive(false);
  auto& hidden = holder.Add<OtherManager>();
  OtherManager* found = OtherManager::instance();
  EXPECT_NE(found, &hidden);
  EXPECT_EQ(found->object().name(), "Temp Instance of OtherManager");
}

TEST_F(MonoSingletonTest, DestroyingTheInstanceForgetsIt) {
  auto& first = eng.scenes().CreateObject("First").Add<CountingManager>();
  first.object().Destroy();
  // Scheduled for removal: no longer handed out, even before the frame ends.
  CountingManager* replacement = CountingManager::instance();
  EXPECT_NE(replacement, &first);
  eng.Frame(1.0f / 60);
  // The frame removes the old object, and that must not clear the instance that has already taken
  // its place.
  EXPECT_EQ(CountingManager::instance(), replacement);
}

TEST_F(MonoSingletonTest, QuitClearsTheInstance) {
  auto& first = eng.scenes().CreateObject("First").Add<CountingManager>();
  eng.Quit();
  // A new object after quitting becomes the instance; the old one is forgotten.
  auto& second = eng.scenes().CreateObject("Second").Add<CountingManager>();
  // With an instance still set, this object would have removed itself as a duplicate.
  EXPECT_FALSE(second.object().destroyed());
  EXPECT_EQ(CountingManager::instance(), &second);
  EXPECT_NE(CountingManager::instance(), &first);
}

// A fresh engine never sees the instance of an earlier one.
TEST(MonoSingletonEngines, AFreshEngineStartsWithoutAnInstance) {
  {
    engine::Engine first;
    first.scenes().CreateObject("Manager").Add<CountingManager>();
    ASSERT_NE(CountingManager::instance(), nullptr);
  }
  engine::Engine second;
  CountingManager* made = CountingManager::instance();
  ASSERT_NE(made, nullptr);
  // The name proves that a new object was made. Comparing addresses would not, since a new object
  // may land where the old one was.
  EXPECT_EQ(made->object().name(), "Temp Instance of CountingManager");
}

}  // namespace
