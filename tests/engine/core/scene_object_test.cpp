/*
 * Drives scene objects and their behaviours through a live Engine and checks what shows from
 * outside: the order of lifecycle hooks, activity and world pose through the hierarchy, weak
 * references, and the loading, unloading and keeping of scenes. Recorder behaviours append their
 * hooks to gEvents, which the fixture empties before each test, and each test gets an Engine of
 * its own. Destruction and asynchronous scene work are only requested by a call and carried out by
 * a later engine.Frame, so tests look both before and after stepping frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

// Hook calls in the order they ran, each as tag:hook. One list serves all Recorders, so the order
// across objects shows too; some tests clear it midway to look at a single step.
std::vector<std::string> gEvents;

class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string tag) : _tag(std::move(tag)) {}
  void OnCreate() override { gEvents.push_back(_tag + ":create"); }
  void OnActivated() override { gEvents.push_back(_tag + ":activated"); }
  void OnFirstFrame() override { gEvents.push_back(_tag + ":first"); }
  void OnFrame() override { gEvents.push_back(_tag + ":frame"); }
  void OnDeactivated() override { gEvents.push_back(_tag + ":deactivated"); }
  void OnDestroy() override { gEvents.push_back(_tag + ":destroy"); }

 private:
  std::string _tag;
};

// Has no hooks; it serves where a test needs only something to find or to point at.
class Other : public Behaviour {};

class SceneObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { gEvents.clear(); }
  Engine engine;
};

TEST_F(SceneObjectTest, HooksRunInOrderAndDestructionWaitsForFrameEnd) {
  auto& obj = engine.scenes().CreateObject("a");
  obj.Add<Recorder>("a");
  // On an active object outside a build scope, both hooks run inside Add itself, before any frame.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"a:create", "a:activated"}));
  engine.Frame(1.0f / 60);
  engine.Frame(1.0f / 60);
  // The first frame brings both first and frame, the second only frame.
  EXPECT_EQ(gEvents,
            (std::vector<std::string>{"a:create", "a:activated", "a:first", "a:frame", "a:frame"}));
  gEvents.clear();
  obj.Destroy();
  // Destroy deactivates at once, but the object still counts until the next frame, which runs
  // OnDestroy and removes it.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"a:deactivated"}));
  EXPECT_EQ(engine.scenes().objectCount(), 1u);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"a:deactivated", "a:destroy"}));
  EXPECT_EQ(engine.scenes().objectCount(), 0u);
}

TEST_F(SceneObjectTest, BuildScopeWakesBehavioursOnceTheTreeExists) {
  {
    // The end of this scope releases the hooks held back inside it, so the closing brace is what
    // makes them run. They go object by object, parent first: root is created and activated before
    // child is created.
    BuildScope scope(engine.scenes());
    auto& root = engine.scenes().CreateObject("root");
    root.Add<Recorder>("root");
    auto& child = engine.scenes().CreateObject("child", &root);
    child.Add<Recorder>("child");
    EXPECT_TRUE(gEvents.empty());
  }
  EXPECT_EQ(gEvents, (std::vector<std::string>{"root:create", "root:activated", "child:create",
                                               "child:activated"}));
}

TEST_F(SceneObjectTest, InactiveObjectWakesOnFirstActivation) {
  auto& parent = engine.scenes().CreateObject("parent");
  parent.SetActive(false);
  auto& child = engine.scenes().CreateObject("child", &parent);
  child.Add<Recorder>("c");
  // OnCreate is held back, not skipped: a behaviour under an inactive parent gets no hook until
  // the parent is switched on.
  EXPECT_TRUE(gEvents.empty());
  parent.SetActive(true);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"c:create", "c:activated"}));
  parent.SetActive(false);
  EXPECT_EQ(gEvents.back(), "c:deactivated");
  EXPECT_FALSE(child.activeInHierarchy());
  // Switching the parent off leaves the child's own flag alone; only the combined state turns
  // false.
  EXPECT_TRUE(child.activeSelf());
}

TEST_F(SceneObjectTest, FindingSkipsInactiveObjects) {
  auto& a = engine.scenes().CreateObject("target");
  auto& otherA = a.Add<Other>();
  auto& b = engine.scenes().CreateObject("target");
  auto& otherB = b.Add<Other>();
  // Both objects match by name and by type, so the first one made wins until it is switched off,
  // and then the search moves on to the second.
  EXPECT_EQ(engine.scenes().FindFirst<Other>(), &otherA);
  EXPECT_EQ(engine.scenes().FindObject("target"), &a);
  a.SetActive(false);
  EXPECT_EQ(engine.scenes().FindFirst<Other>(), &otherB);
  EXPECT_EQ(engine.scenes().FindObject("target"), &b);
  b.SetActive(false);
  EXPECT_EQ(engine.scenes().FindFirst<Other>(), nullptr);
  EXPECT_EQ(engine.scenes().FindObject("target"), nullptr);
}

TEST_F(SceneObjectTest, WorldTransformComposesThroughParents) {
  auto& parent = engine.scenes().CreateObject("p");
  parent.transform().SetLocalPosition({1, 2, 0});
  parent.transform().SetLocalRotation(90);
  parent.transform().SetLocalScale({2, 2, 1});
  auto& child = engine.scenes().CreateObject("c", &parent);
  child.transform().SetLocalPosition({1, 0, 0});
  Vec3 p = child.transform().position();
  // Scale, then turn, then move: (1, 0) doubled is (2, 0), turned by 90 degrees is (0, 2), and
  // added to the parent's (1, 2) gives (1, 4).
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 4, 1e-5);
  child.transform().SetPosition({5, 5, 0});
  EXPECT_NEAR(child.transform().position().x, 5, 1e-5);
  EXPECT_NEAR(child.transform().position().y, 5, 1e-5);
  // Re-parenting keeps the world placement.
  child.SetParent(nullptr);
  // Without a parent the local values are the world ones, so the scale of 2 and the turn of 90
  // that came from the parent now sit in the child itself.
  EXPECT_NEAR(child.transform().localPosition().x, 5, 1e-5);
  EXPECT_NEAR(child.transform().localScale().x, 2, 1e-5);
  EXPECT_NEAR(child.transform().rotation(), 90, 1e-5);
}

TEST_F(SceneObjectTest, WeakReferenceClearsWhenTargetIsDestroyed) {
  auto& obj = engine.scenes().CreateObject("x");
  Weak<Other> ref(&obj.Add<Other>());
  EXPECT_TRUE(ref);
  obj.Destroy();
  // Carries out the deferred destruction; until then the target still exists.
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(ref);
}

TEST_F(SceneObjectTest, FollowingAWeakReferenceToADestroyedTargetStopsTheGame) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  auto& obj = engine.scenes().CreateObject("x");
  Weak<Other> ref(&obj.Add<Other>());
  Weak<SceneObject> object(&obj);
  obj.Destroy();
  engine.Frame(1.0f / 60);
  // gtest runs each statement in a child process that has to die with this text on stderr, so the
  // test itself goes on to the next one. The three cover operator* and operator-> on a behaviour
  // and operator-> on an object.
  EXPECT_DEATH(static_cast<void>(*ref), "target was destroyed");
  EXPECT_DEATH(static_cast<void>(ref->object()), "target was destroyed");
  EXPECT_DEATH(static_cast<void>(object->name()), "target was destroyed");
}

TEST_F(SceneObjectTest, SceneLoadsCompleteInALaterFrameAndUnloadRemovesObjects) {
  engine.scenes().RegisterScene(0, "Main", [](Scene&) { return true; });
  engine.scenes().RegisterScene(3, "Level", [&](Scene&) {
    engine.scenes().CreateObject("levelThing").Add<Recorder>("lvl");
    return true;
  });
  engine.scenes().LoadSceneNow(0);
  // Unlike LoadSceneNow, this only requests the load: the builder has not run when the call
  // returns, so levelThing cannot be found yet.
  auto op = engine.scenes().LoadSceneAsync(3);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(engine.scenes().FindObject("levelThing"), nullptr);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->succeeded);
  ASSERT_NE(engine.scenes().FindObject("levelThing"), nullptr);
  // The builder never named a scene for its object; what is created during a build lands in the
  // scene being built.
  EXPECT_EQ(engine.scenes().FindObject("levelThing")->scene()->buildIndex(), 3);
  // The objects are gone after one frame, while the operation is asked for isDone only after a
  // second.
  auto unload = engine.scenes().UnloadSceneAsync(3);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(engine.scenes().FindObject("levelThing"), nullptr);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(unload->isDone);
  EXPECT_EQ(engine.scenes().GetSceneByBuildIndex(3), nullptr);
  // An unknown index still completes, so a caller that waits for isDone does not hang; succeeded
  // tells the outcome.
  auto missing = engine.scenes().LoadSceneAsync(42);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(missing->isDone);
  EXPECT_FALSE(missing->succeeded);
}

TEST_F(SceneObjectTest, ALoadThatFailsSaysWhyAndLeavesNothingOfTheScene) {
  engine.scenes().RegisterScene(0, "Main", [](Scene&) { return true; });
  engine.scenes().RegisterScene(4, "Refusing level", [&](Scene& scene) {
    // This object is made before the refusal, so the load has something to clear away when it
    // fails.
    engine.scenes().CreateObject("halfBuilt");
    scene.Refuse("levels/scene_4.json: object \"Ramp\": no shape");
    return false;
  });
  engine.scenes().RegisterScene(5, "Silent level", [](Scene&) { return false; });
  engine.scenes().LoadSceneNow(0);
  struct Case {
    int index;
    const char* failure;
  };
  // Three ways to fail: a builder that gives its reason through Refuse, whose text is passed on
  // unchanged; one that only returns false, which gets a message made from the scene's name; and
  // an index that was never registered.
  for (Case c : {Case{4, "levels/scene_4.json: object \"Ramp\": no shape"},
                 Case{5, "Silent level could not be built"},
                 Case{42, "there is no scene with build index 42"}}) {
    auto op = engine.scenes().LoadSceneAsync(c.index);
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(op->isDone) << c.index;
    EXPECT_FALSE(op->succeeded) << c.index;
    EXPECT_EQ(op->failure, c.failure);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(engine.scenes().FindObject("halfBuilt"), nullptr) << c.index;
  }
  // Registering index 4 again replaces its builder, and nothing of the earlier failure clings to
  // the new load.
  engine.scenes().RegisterScene(4, "Level", [](Scene&) { return true; });
  auto fine = engine.scenes().LoadSceneAsync(4);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(fine->succeeded);
  EXPECT_EQ(fine->failure, "");
}

TEST_F(SceneObjectTest, KeptObjectOutlivesTheUnloadOfItsSceneWithItsChildren) {
  engine.scenes().RegisterScene(0, "Main", [](Scene&) { return true; });
  engine.scenes().RegisterScene(1, "Level", [&](Scene&) {
    auto& kept = engine.scenes().CreateObject("kept");
    kept.Add<Recorder>("kept");
    engine.scenes().CreateObject("keptChild", &kept).Add<Recorder>("keptChild");
    engine.scenes().CreateObject("dropped").Add<Recorder>("dropped");
    return true;
  });
  engine.scenes().LoadSceneNow(0);
  ASSERT_NE(engine.scenes().LoadSceneNow(1), nullptr);
  SceneObject* kept = engine.scenes().FindObject("kept");
  ASSERT_NE(kept, nullptr);
  kept->KeepAcrossScenes();
  EXPECT_EQ(kept->scene(), engine.scenes().persistentScene());
  // Keeping a root moves its whole subtree, so the child changes scene although only its parent
  // was asked.
  EXPECT_EQ(kept->FindChild("keptChild")->scene(), engine.scenes().persistentScene());

  auto unload = engine.scenes().UnloadSceneAsync(1);
  for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
  ASSERT_TRUE(unload->isDone);
  EXPECT_EQ(engine.scenes().GetSceneByBuildIndex(1), nullptr);
  EXPECT_EQ(engine.scenes().FindObject("dropped"), nullptr);
  // The address is the same as before the unload: the object moved to another scene and was not
  // rebuilt, so pointers to it stay good.
  EXPECT_EQ(engine.scenes().FindObject("kept"), kept);
  EXPECT_NE(engine.scenes().FindObject("keptChild"), nullptr);
  EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "dropped:destroy"), 1);
  EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "kept:destroy"), 0);
  EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "keptChild:destroy"), 0);
  // It goes on living: frame hooks still reach it.
  gEvents.clear();
  engine.Frame(1.0f / 60);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"kept:frame", "keptChild:frame"}));
}

TEST_F(SceneObjectTest, KeepingAChildWarnsAndLeavesItWithItsRoot) {
  auto& root = engine.scenes().CreateObject("root");
  auto& child = engine.scenes().CreateObject("child", &root);
  Scene* scene = root.scene();
  // The test compares with the count before the call, so warnings logged earlier do not matter.
  int warnings = Log::GetCounts().warning;
  // Only a root can be kept. For a child the call logs one warning and changes neither its scene
  // nor its parent.
  child.KeepAcrossScenes();
  EXPECT_EQ(Log::GetCounts().warning, warnings + 1);
  EXPECT_EQ(child.scene(), scene);
  EXPECT_EQ(child.parent(), &root);
}

}  // namespace

namespace {

// activeInHierarchy is remembered between changes: every change of a flag or a parent anywhere
// shows at once in the whole subtree, whatever was asked before it.
TEST_F(SceneObjectTest, ActiveInHierarchyFollowsEveryChangeAtOnce) {
  auto& root = engine.scenes().CreateObject("root");
  auto& middle = engine.scenes().CreateObject("middle", &root);
  auto& leaf = engine.scenes().CreateObject("leaf", &middle);
  auto& other = engine.scenes().CreateObject("other");
  auto states = [&] {
    // Reads all four objects each time, so every answer has been asked for, and could be
    // remembered, before the next change.
    return std::vector<bool>{root.activeInHierarchy(), middle.activeInHierarchy(),
                             leaf.activeInHierarchy(), other.activeInHierarchy()};
  };
  using V = std::vector<bool>;
  EXPECT_EQ(states(), (V{true, true, true, true}));
  root.SetActive(false);
  EXPECT_EQ(states(), (V{false, false, false, true}));
  leaf.SetParent(&other);
  // The leaf's own flag was never off, so under the active other it is active again while root is
  // still off.
  EXPECT_EQ(states(), (V{false, false, true, true}));
  other.SetActive(false);
  EXPECT_EQ(states(), (V{false, false, false, false}));
  leaf.SetParent(&middle);
  root.SetActive(true);
  // The leaf is back under middle and root is on again, so the whole chain is active; only other
  // stays off.
  EXPECT_EQ(states(), (V{true, true, true, false}));
  middle.SetActive(false);
  middle.SetActive(true);
  EXPECT_TRUE(leaf.activeInHierarchy());
  middle.Destroy();
  // A destroyed object counts as inactive at once, and so does its subtree. Both can still be
  // asked here because no frame has run to remove them.
  EXPECT_EQ(states(), (V{true, false, false, false}));
  auto& late = engine.scenes().CreateObject("late", &root);
  EXPECT_TRUE(late.activeInHierarchy());
}

// The world pose is remembered between changes: a change anywhere above shows at once, however
// often the pose was asked before it.
TEST_F(SceneObjectTest, WorldPoseFollowsEveryChangeAboveAtOnce) {
  auto& root = engine.scenes().CreateObject("root");
  auto& middle = engine.scenes().CreateObject("middle", &root);
  auto& leaf = engine.scenes().CreateObject("leaf", &middle);
  auto& other = engine.scenes().CreateObject("other");
  other.transform().SetPosition({0, 10, 5});
  leaf.transform().SetLocalPosition({1, 0, 1});
  struct Case {
    const char* what;
    std::function<void()> change;
    Vec3 position;
  };
  // The changes add up from row to row, so their order matters. With root at (2, 0) scaled by 3
  // and middle turned by 90 degrees, the leaf's (1, 0) becomes (0, 1), then (0, 3), then (2, 3).
  // Under other at (0, 10, 5), middle keeps its turn but loses root's scale and offset, which
  // gives (0, 11, 6). The last local point (0, 2, 0) turns to (-2, 0, 0) and ends at (-2, 10, 5).
  const std::vector<Case> cases = {
      {"none", [] {}, {1, 0, 1}},
      {"root moved",
       [&] {
         root.transform().SetPosition({2, 0, 0});
       },
       {3, 0, 1}},
      {"middle turned", [&] { middle.transform().SetLocalRotation(90); }, {2, 1, 1}},
      {"root scaled",
       [&] {
         root.transform().SetLocalScale({3, 3, 1});
       },
       {2, 3, 1}},
      {"middle re-parented, local kept", [&] { middle.SetParent(&other, false); }, {0, 11, 6}},
      {"leaf moved",
       [&] {
         leaf.transform().SetLocalPosition({0, 2, 0});
       },
       {-2, 10, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this read there might be no remembered pose to go stale, and a change that failed to
    // reach the leaf could pass unnoticed.
    static_cast<void>(leaf.transform().position());  // asked before the change
    c.change();
    // The second read may be answered from what the first one remembered, so both have to give the
    // new position.
    for (int ask = 0; ask < 2; ++ask) {
      Vec3 p = leaf.transform().position();
      EXPECT_NEAR(p.x, c.position.x, 1e-5);
      EXPECT_NEAR(p.y, c.position.y, 1e-5);
      EXPECT_NEAR(p.z, c.position.z, 1e-5);
    }
  }
}

}  // namespace
