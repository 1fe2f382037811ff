#pragma once
// The rewarded-video network's own thread, on which every ad event is raised.
//
// The thread never decides anything: the network picks, on its main-thread tick, which events
// happen in that frame and hands them over as one batch; the batch runs here in order while
// the tick waits for it. So the subscribers run off the main thread, as with any real ad SDK,
// yet everything they hand to the main thread is queued before the tick returns, always in
// the same frame and the same order: a seeded headless run repeats exactly.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class AdEventThread {
 public:
  using Batch = std::vector<std::function<void()>>;

  /// Starts the thread; where the platform has none (the browser build), no thread starts
  /// and RunAndWait runs each batch at once on the calling thread.
  AdEventThread();
  /// Stops and joins the thread (a batch in progress is finished first).
  ~AdEventThread();
  AdEventThread(const AdEventThread&) = delete;
  AdEventThread& operator=(const AdEventThread&) = delete;

  /// Runs every closure of the batch on this thread, in order, and returns once the last one
  /// has run. An empty batch returns at once. Main thread only; never from a closure of a
  /// batch (it would wait for itself).
  void RunAndWait(Batch batch);
  /// The thread the closures run on.
  std::thread::id id() const { return _thread.get_id(); }

 private:
  void Loop();

  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _finished;
  Batch _batch;
  bool _hasBatch = false;
  bool _stop = false;
  std::thread _thread;
};
