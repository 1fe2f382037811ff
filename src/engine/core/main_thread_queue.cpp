/*
 * Collects closures under a mutex and runs them in batches.
 */
#include "engine/core/main_thread_queue.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> closure) {
  std::lock_guard lock(_mutex);
  _queue.push_back(std::move(closure));
}

void MainThreadQueue::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(_mutex);
    batch.swap(_queue);
  }
  // The lock is released by now, so a closure can call Post without deadlocking.
  for (auto& closure : batch) closure();
}

size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(_mutex);
  return _queue.size();
}

}  // namespace engine
