#include "services/ad_event_thread.h"

#include <utility>

#include "engine/platform/threads.h"

AdEventThread::AdEventThread() {
  // A platform without threads (the browser build) raises the events on the main thread, in
  // the same order and the same frame.
  if (!engine::kThreadsAvailable) return;
  _thread = std::thread([this] { Loop(); });
}

AdEventThread::~AdEventThread() {
  if (!_thread.joinable()) return;
  {
    std::lock_guard lock(_mutex);
    _stop = true;
    _wake.notify_one();
  }
  _thread.join();
}

void AdEventThread::RunAndWait(Batch batch) {
  if (batch.empty()) return;
  if (!_thread.joinable()) {
    for (auto& closure : batch) closure();
    return;
  }
  std::unique_lock lock(_mutex);
  _batch = std::move(batch);
  _hasBatch = true;
  _wake.notify_one();
  _finished.wait(lock, [this] { return !_hasBatch; });
}

void AdEventThread::Loop() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _hasBatch || _stop; });
    if (!_hasBatch) return;
    Batch batch = std::move(_batch);
    lock.unlock();
    for (auto& closure : batch) closure();
    lock.lock();
    _hasBatch = false;
    _finished.notify_one();
  }
}
