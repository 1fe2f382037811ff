// Which behaviours get OnFirstFrame, OnFrame and OnPhysicsStep, and in what order, when hooks
// switch others on and off, destroy them or add new ones while the frame walks them.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

std::vector<std::string> gCalls;

/// Records its hooks; `onFrame` runs inside its OnFrame (after the record).
class Tracer : public Behaviour {
 public:
  explicit Tracer(std::string tag) : tag(std::move(tag)) {}
  void OnFirstFrame() override { gCalls.push_back(tag + ":first"); }
  void OnFrame() override {
    gCalls.push_back(tag + ":frame");
    if (onFrame) onFrame();
  }
  void OnPhysicsStep() override { gCalls.push_back(tag + ":step"); }
  std::string tag;
  std::function<void()> onFrame;
};

/// Takes no frame hooks of its own.
class Quiet : public Behaviour {};

/// Overrides OnFrame where the engine cannot see it.
class HiddenFrame : public Behaviour {
 public:
  int frames = 0;

 private:
  void OnFrame() override { ++frames; }
};

/// Inherits its OnFrame from a class between it and Behaviour.
class InheritedFrame : public Tracer {
 public:
  InheritedFrame() : Tracer("inherited") {}
};

static_assert(detail::HooksOf<Quiet>() == 0);
static_assert(detail::HooksOf<Tracer>() == (detail::kFrameHook | detail::kPhysicsStepHook));
static_assert(detail::HooksOf<InheritedFrame>() == detail::HooksOf<Tracer>());
static_assert(detail::HooksOf<HiddenFrame>() & detail::kFrameHook);

class HookOrderTest : public ::testing::Test {
 protected:
  void SetUp() override { gCalls.clear(); }
  /// One frame without a physics step.
  void Frame() {
    gCalls.clear();
    engine.Frame(0.001f);
  }
  Tracer& Make(const std::string& tag, SceneObject* parent = nullptr) {
    return engine.scenes().CreateObject(tag, parent).Add<Tracer>(tag);
  }
  Engine engine;
};

// "a" (made first) changes "b" (made second) or "z" (made before both) inside its OnFrame. A
// later behaviour sees the change in the same frame, an earlier one in the next.
TEST(HookOrderTableTest, ChangesMadeInsideAHookShowWhereTheWalkHasNotBeen) {
  struct Case {
    const char* what;
    std::function<void(Tracer& z, Tracer& b)> change;
    std::function<void(Tracer& z, Tracer& b)> before;  // state set up before the frames
    std::vector<std::string> thisFrame, nextFrame;
  };
  const std::vector<Case> cases = {
      {"disable later",
       [](Tracer&, Tracer& b) { b.SetEnabled(false); },
       nullptr,
       {"z:frame", "a:frame"},
       {"z:frame", "a:frame"}},
      {"enable later",
       [](Tracer&, Tracer& b) { b.SetEnabled(true); },
       [](Tracer&, Tracer& b) { b.SetEnabled(false); },
       {"z:frame", "a:frame", "b:frame"},
       {"z:frame", "a:frame", "b:frame"}},
      {"enable earlier",
       [](Tracer& z, Tracer&) { z.SetEnabled(true); },
       [](Tracer& z, Tracer&) { z.SetEnabled(false); },
       {"a:frame", "b:frame"},
       {"z:frame", "a:frame", "b:frame"}},
      {"deactivate later",
       [](Tracer&, Tracer& b) { b.object().SetActive(false); },
       nullptr,
       {"z:frame", "a:frame"},
       {"z:frame", "a:frame"}},
      {"activate later",
       [](Tracer&, Tracer& b) { b.object().SetActive(true); },
       [](Tracer&, Tracer& b) { b.object().SetActive(false); },
       {"z:frame", "a:frame", "b:frame"},
       {"z:frame", "a:frame", "b:frame"}},
      {"destroy later",
       [](Tracer&, Tracer& b) { b.object().Destroy(); },
       nullptr,
       {"z:frame", "a:frame"},
       {"z:frame", "a:frame"}},
      {"destroy earlier",
       [](Tracer& z, Tracer&) { z.object().Destroy(); },
       nullptr,
       {"z:frame", "a:frame", "b:frame"},
       {"a:frame", "b:frame"}},
      {"disable earlier and later",
       [](Tracer& z, Tracer& b) {
         z.SetEnabled(false);
         b.SetEnabled(false);
       },
       nullptr,
       {"z:frame", "a:frame"},
       {"a:frame"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gCalls.clear();
    Engine fresh;
    auto make = [&](const std::string& tag) -> Tracer& {
      return fresh.scenes().CreateObject(tag).Add<Tracer>(tag);
    };
    Tracer& z = make("z");
    Tracer& a = make("a");
    Tracer& b = make("b");
    fresh.Frame(0.001f);  // every one has had its first frame
    if (c.before) c.before(z, b);
    bool once = true;
    a.onFrame = [&] {
      if (once) c.change(z, b);
      once = false;
    };
    gCalls.clear();
    fresh.Frame(0.001f);
    EXPECT_EQ(gCalls, c.thisFrame);
    gCalls.clear();
    fresh.Frame(0.001f);
    EXPECT_EQ(gCalls, c.nextFrame);
  }
}

TEST_F(HookOrderTest, ABehaviourAddedOrWokenInsideAHookStartsInTheNextFrame) {
  Tracer& a = Make("a");
  auto& pool = engine.scenes().CreateObject("pool");
  pool.SetActive(false);
  Make("pooled", &pool);  // not created until its object is first active
  Frame();
  bool once = true;
  a.onFrame = [&] {
    if (!once) return;
    once = false;
    Make("new");
    pool.SetActive(true);
  };
  Frame();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a:frame"}));
  Frame();
  // In the order they were added: the pooled one was added first, woken later.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"pooled:first", "new:first", "a:frame",
                                              "pooled:frame", "new:frame"}));
}

TEST_F(HookOrderTest, AHookThatDisablesOrDestroysItselfStopsOnlyItself) {
  Tracer& a = Make("a");
  Tracer& b = Make("b");
  Tracer& c = Make("c");
  Frame();
  a.onFrame = [&] { a.SetEnabled(false); };
  b.onFrame = [&] { b.object().Destroy(); };
  Frame();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a:frame", "b:frame", "c:frame"}));
  Frame();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"c:frame"}));
  a.SetEnabled(true);
  Frame();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a:frame", "c:frame"}));
  EXPECT_FALSE(c.object().destroyed());
}

// A pooled object goes back and forth between active and inactive; it keeps its place in the
// order it was made in, not the order it was last activated in.
TEST_F(HookOrderTest, AReactivatedObjectKeepsItsPlaceInTheOrder) {
  Tracer& first = Make("first");
  Make("second");
  Frame();
  first.object().SetActive(false);
  Make("third");
  Frame();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"third:first", "second:frame", "third:frame"}));
  first.object().SetActive(true);
  Frame();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"first:frame", "second:frame", "third:frame"}));
}

TEST_F(HookOrderTest, HooksTheEngineCannotSeeStillRun) {
  auto& hidden = engine.scenes().CreateObject("hidden").Add<HiddenFrame>();
  engine.scenes().CreateObject("inherited").Add<InheritedFrame>();
  Frame();
  Frame();
  EXPECT_EQ(hidden.frames, 2);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"inherited:frame"}));
}

TEST_F(HookOrderTest, PhysicsStepHooksFollowTheSameRules) {
  Tracer& a = Make("a");
  Tracer& b = Make("b");
  Make("c");
  b.SetEnabled(false);
  gCalls.clear();
  engine.Frame(Clock::kFixedStep);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a:step", "c:step", "a:first", "c:first", "a:frame",
                                              "c:frame"}));
  a.object().SetActive(false);
  b.SetEnabled(true);
  gCalls.clear();
  engine.Frame(Clock::kFixedStep);
  EXPECT_EQ(gCalls,
            (std::vector<std::string>{"b:step", "c:step", "b:first", "b:frame", "c:frame"}));
}

// Random changes of flags, parents, and objects between frames, against the rule itself: each
// frame, every created, enabled and active behaviour gets OnFirstFrame once (all of those
// first, in the order they were made), then every one of them OnFrame, in the same order.
TEST_F(HookOrderTest, RandomChangesBetweenFramesMatchTheRule) {
  std::mt19937 random(7);
  std::vector<Weak<SceneObject>> objects;
  std::vector<Weak<Tracer>> made;  // in the order they were added
  std::map<std::string, bool> started;
  int next = 0;
  auto pick = [&]() -> SceneObject* {
    std::vector<SceneObject*> alive;
    for (const Weak<SceneObject>& o : objects)
      if (o && !o->destroyed()) alive.push_back(o.get());
    if (alive.empty()) return nullptr;
    return alive[random() % alive.size()];
  };
  auto add = [&](SceneObject& object) {
    made.emplace_back(&object.Add<Tracer>("t" + std::to_string(next++)));
  };
  int calls = 0;
  for (int frame = 0; frame < 400; ++frame) {
    for (int change = 0; change < 3; ++change) {
      SceneObject* o = pick();
      switch (random() % 7) {
        case 0:
        case 1: {
          SceneObject& object = engine.scenes().CreateObject("o", random() % 2 ? o : nullptr);
          objects.emplace_back(&object);
          add(object);
          break;
        }
        case 2:
          if (o) o->SetActive(!o->activeSelf());
          break;
        case 3:
          if (o)
            if (auto* t = o->Get<Tracer>()) t->SetEnabled(!t->enabled());
          break;
        case 4:
          if (o && random() % 3 == 0) o->Destroy();
          break;
        case 5:
          if (SceneObject* p = pick(); o && p) o->SetParent(random() % 4 ? p : nullptr);
          break;
        case 6:
          if (o) add(*o);  // a second behaviour on the object
          break;
      }
    }
    std::vector<std::string> expected, frames;
    for (const Weak<Tracer>& weak : made) {
      const Tracer* t = weak.get();
      if (!t || !t->isActiveAndEnabled()) continue;
      if (!started[t->tag]) expected.push_back(t->tag + ":first");
      started[t->tag] = true;
      frames.push_back(t->tag + ":frame");
    }
    expected.insert(expected.end(), frames.begin(), frames.end());
    Frame();
    std::erase_if(gCalls, [](const std::string& call) { return call.ends_with(":step"); });
    ASSERT_EQ(gCalls, expected) << "frame " << frame;
    calls += static_cast<int>(gCalls.size());
  }
  EXPECT_GT(calls, 1000);  // the changes left plenty of live behaviours to walk
}

}  // namespace
