/*
 * Checks a list of callbacks that are called in the order they were added and removed by the same
 * target and method, function or key they were added with. Most tests add entries, raise the list
 * with a number and compare the text each callback appended to a shared record. The last two use
 * local lists whose callbacks change the list while it is being raised.
 */
#include "engine/core/callback_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Kept at file level so that the free function can write to it as the listeners do. The fixture
// empties it before each test.
std::vector<std::string> gCalls;

struct Listener {
  std::string name;
  void OnBall(int count) { gCalls.push_back(name + ":" + std::to_string(count)); }
  void OnOther(int count) { gCalls.push_back(name + " other:" + std::to_string(count)); }
  void Peek(int count) const { gCalls.push_back(name + " peek:" + std::to_string(count)); }
};

// Adds nothing of its own. It lets a test pair a derived object with a method pointer of its base,
// where the two types differ.
struct DerivedListener : Listener {};

void FreeHandler(int count) { gCalls.push_back("free:" + std::to_string(count)); }

class CallbackListTest : public ::testing::Test {
 protected:
  void SetUp() override { gCalls.clear(); }
  CallbackList<int> list;
  Listener a{"a"}, b{"b"};
};

TEST_F(CallbackListTest, RaisesInTheOrderOfAdding) {
  list.Add(&b, &Listener::OnBall);
  list.Add(&a, &Listener::OnBall);
  list.Add(&FreeHandler);
  // A lambda cannot be compared, so it is stored with a key, here the fixture's address, by which
  // it can be removed.
  list.Add(this, [](int n) { gCalls.push_back("lambda:" + std::to_string(n)); });
  list.Add(&a, &Listener::Peek);
  list.Raise(3);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"b:3", "a:3", "free:3", "lambda:3", "a peek:3"}));
  EXPECT_EQ(list.Count(), 5);
}

TEST_F(CallbackListTest, RemoveTakesOnlyAnEqualEntry) {
  list.Add(&a, &Listener::OnBall);
  list.Add(&a, &Listener::OnOther);
  list.Add(&b, &Listener::OnBall);
  EXPECT_FALSE(list.Remove(&b, &Listener::OnOther));  // same method of another target: no
  EXPECT_TRUE(list.Remove(&a, &Listener::OnBall));
  EXPECT_FALSE(list.Remove(&a, &Listener::OnBall));
  list.Raise(1);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a other:1", "b:1"}));
  EXPECT_EQ(list.Count(), 2);
}

// Duplicates are kept as separate entries, and one Remove takes out just one: two calls on the
// first raise, one on the second, three in all.
TEST_F(CallbackListTest, AnEntryAddedTwiceNeedsTwoRemovals) {
  list.Add(&a, &Listener::OnBall);
  list.Add(&a, &Listener::OnBall);
  list.Raise(1);
  EXPECT_EQ(gCalls.size(), 2u);
  EXPECT_TRUE(list.Remove(&a, &Listener::OnBall));
  list.Raise(2);
  EXPECT_EQ(gCalls.back(), "a:2");
  EXPECT_EQ(gCalls.size(), 3u);
  EXPECT_TRUE(list.Remove(&a, &Listener::OnBall));
  EXPECT_TRUE(list.empty());
}

TEST_F(CallbackListTest, InheritedMethodsFreeFunctionsAndKeysRemoveLikeTheyWereAdded) {
  DerivedListener d;
  d.name = "d";
  list.Add(&d, &Listener::OnBall);
  list.Add(&FreeHandler);
  int key = 0;
  list.Add(&key, [](int) { gCalls.push_back("keyed"); });
  EXPECT_TRUE(list.Remove(&d, &Listener::OnBall));
  EXPECT_TRUE(list.Remove(&FreeHandler));
  EXPECT_FALSE(list.Remove(&a));  // nothing under that key
  EXPECT_TRUE(list.Remove(&key));
  list.Raise(1);
  EXPECT_TRUE(gCalls.empty());
}

TEST_F(CallbackListTest, RemoveAllAndClearEmptyTheList) {
  list.Add(&a, &Listener::OnBall);
  list.Add(&a, [](int) { gCalls.push_back("a lambda"); });
  list.Add(&b, &Listener::OnBall);
  // Both entries of a go, the method and the lambda, because the target of a method and the key of
  // a lambda match alike.
  EXPECT_EQ(list.RemoveAll(&a), 2);
  list.Raise(1);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"b:1"}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  list.Raise(2);
  EXPECT_EQ(gCalls.size(), 1u);
}

TEST_F(CallbackListTest, AnEmptyFunctionIsNotAdded) {
  list.Add(&a, CallbackList<int>::Function{});
  list.Add(static_cast<void (*)(int)>(nullptr));
  EXPECT_EQ(list.Count(), 0);
  list.Raise(1);  // would throw if an empty entry were called
  EXPECT_FALSE(list.Remove(&a));
}

// The list starts as key, b, this. During the first raise b is dropped before its turn, a is
// appended but waits, and key removes itself, leaving this and a. The second raise therefore calls
// last, then added.
TEST_F(CallbackListTest, ChangesDuringARaise) {
  CallbackList<> events;
  std::vector<std::string> calls;
  int key = 0;
  events.Add(&key, [&] {
    calls.push_back("first");
    events.Remove(&b);                                  // a later entry: not called any more
    events.Add(&a, [&] { calls.push_back("added"); });  // called from the next raise on
    // The lambda being run is the entry removed here, so the list must not destroy it before the
    // call returns.
    events.Remove(&key);                                // itself: fine while it runs
  });
  events.Add(&b, [&] { calls.push_back("removed"); });
  events.Add(this, [&] { calls.push_back("last"); });
  events.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
  EXPECT_EQ(events.Count(), 2);
  events.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "last", "last", "added"}));
}

TEST_F(CallbackListTest, ClearDuringARaiseStopsTheRest) {
  CallbackList<bool> events;
  std::vector<bool> seen;
  events.Add(this, [&](bool won) {
    seen.push_back(won);
    // The second callback would add false, so the single true shows that it was never reached.
    events.Clear();
  });
  events.Add(&a, [&](bool) { seen.push_back(false); });
  events.Raise(true);
  EXPECT_EQ(seen, std::vector<bool>{true});
  EXPECT_TRUE(events.empty());
}

}  // namespace
