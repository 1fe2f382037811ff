/*
 * Queues records under one mutex for a single thread, started on first need, that saves them
 * through RecordFile::WriteBytes. Write queues a record and signals _wake; Run takes the front
 * one, releases the lock for the disk work, then signals _done, on which Flush waits. With
 * background mode off, Write calls WriteBytes on the caller's thread instead.
 */
#include "engine/io/save_writer.h"

#include <algorithm>

#include "engine/io/record_file.h"

namespace engine {
namespace {

// Purely lexical: "saves/./a" and "saves/a" share a key, but a symbolic link and its target do
// not.
std::string KeyOf(const std::filesystem::path& path) { return path.lexically_normal().string(); }

}  // namespace

SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _wake.notify_one();
  // The thread writes every waiting record before it looks at _stop.
  if (_thread.joinable()) _thread.join();
}

void SaveWriter::SetInBackground(bool inBackground) {
#ifdef __EMSCRIPTEN__
  inBackground = false;
#endif
  if (!inBackground) Flush();
  std::lock_guard lock(_mutex);
  _inBackground = inBackground;
}

bool SaveWriter::inBackground() const {
  std::lock_guard lock(_mutex);
  return _inBackground;
}

bool SaveWriter::Write(const std::filesystem::path& path, const std::string& type,
                       std::vector<uint8_t> fields) {
  std::unique_lock lock(_mutex);
  if (!_inBackground) {
    lock.unlock();
    return RecordFile::WriteBytes(path, type, fields);
  }
  std::string key = KeyOf(path);
  auto waiting =
      std::find_if(_waiting.begin(), _waiting.end(), [&](const Record& r) { return r.key == key; });
  // Replacing in place keeps the queue position. A record already being written has left _waiting,
  // so a newer one for its file is queued separately.
  if (waiting != _waiting.end()) {
    waiting->type = type;
    waiting->fields = std::move(fields);
  } else {
    _waiting.push_back({std::move(key), path, type, std::move(fields)});
  }
  if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
  lock.unlock();
  _wake.notify_one();
  return true;
}

void SaveWriter::Flush() {
  std::unique_lock lock(_mutex);
  // An empty queue is not enough, since Run removes a record before writing it; _busy covers that
  // gap.
  _done.wait(lock, [this] { return _waiting.empty() && !_busy; });
}

bool SaveWriter::Waiting(const std::filesystem::path& path) {
  const std::string key = KeyOf(path);
  std::lock_guard lock(_mutex);
  if (_busy && _writing == key) return true;
  for (const Record& waiting : _waiting)
    if (waiting.key == key) return true;
  return false;
}

int SaveWriter::failures() {
  std::lock_guard lock(_mutex);
  return _failures;
}

void SaveWriter::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stop || !_waiting.empty(); });
    if (_waiting.empty()) return;  // stopping, and nothing is left to write
    Record record = std::move(_waiting.front());
    _waiting.pop_front();
    // Set under the same lock as the pop, so Waiting cannot miss a record between queue and disk.
    _writing = record.key;
    _busy = true;
    lock.unlock();
    const bool written = RecordFile::WriteBytes(record.path, record.type, record.fields);
    lock.lock();
    if (!written) ++_failures;
    _busy = false;
    _done.notify_all();
  }
}

}  // namespace engine
