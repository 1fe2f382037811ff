#pragma once
// Closures posted from any thread and run on the main thread by the frame loop.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  /// Queues a closure; callable from any thread. It runs during a later frame's update.
  void Post(std::function<void()> closure);
  /// Runs every closure posted before this call, in posting order. Main thread only.
  /// Closures posted while running wait for the next call.
  void RunPending();
  /// Number of closures waiting.
  size_t Pending() const;

 private:
  mutable std::mutex _mutex;
  std::vector<std::function<void()>> _queue;
};

}  // namespace engine
