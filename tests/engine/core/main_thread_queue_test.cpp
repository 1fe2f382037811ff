/*
 * Checks that closures handed to MainThreadQueue run later, in posting order, on the thread that
 * drives the queue. One test posts from a worker thread and lets Engine::Frame run the closures;
 * the other calls RunPending directly and posts from inside a running closure.
 */
#include "engine/core/main_thread_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

TEST(MainThreadQueueTest, ClosuresFromOtherThreadsRunOnTheMainThreadInTheNextFrameInOrder) {
  Engine engine;
  const std::thread::id main = std::this_thread::get_id();
  std::vector<int> ran;
  bool allOnMain = true;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i)
      engine.mainThread().Post([&, i] {
        allOnMain = allOnMain && std::this_thread::get_id() == main;
        ran.push_back(i);
      });
  });
  // After the join all three posts are done, so the count below is exact and the worker can no
  // longer race with the reads of ran.
  worker.join();
  EXPECT_TRUE(ran.empty());  // nothing runs on the posting thread
  EXPECT_EQ(engine.mainThread().Pending(), 3u);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(allOnMain);
  EXPECT_EQ(engine.mainThread().Pending(), 0u);
}

TEST(MainThreadQueueTest, AClosurePostedWhileTheQueueRunsWaitsForTheNextRun) {
  MainThreadQueue queue;
  int outer = 0, inner = 0;
  queue.Post([&] {
    ++outer;
    queue.Post([&] { ++inner; });
  });
  queue.RunPending();
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 0);
  queue.RunPending();
  EXPECT_EQ(inner, 1);
  queue.RunPending();
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 1);
}

}  // namespace
