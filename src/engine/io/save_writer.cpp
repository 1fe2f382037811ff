/*
 * Hands groups of records to one background thread, or writes them on the caller's own thread when
 * background writing is off. WriteGroup gives every record a key made from its path and Add places
 * the group in _waiting; Run takes groups from the front and writes them with _mutex released, so
 * callers can go on queueing during a write. _busy and _writing describe the group that has left
 * the queue, which Flush and Waiting must also take into account.
 */
#include "engine/io/save_writer.h"

#include <algorithm>

#include "engine/io/record_file.h"

namespace engine {
namespace {

// Only the spelling is normalised, without touching the disk: a/./b and a/x/../b both become a/b,
// but a relative and an absolute path to one file stay different keys.
std::string KeyOf(const std::filesystem::path& path) { return path.lexically_normal().string(); }

bool Shares(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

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
  // Flush locks _mutex itself, so it has to run before the lock below.
  if (!inBackground) Flush();
  std::lock_guard lock(_mutex);
  _inBackground = inBackground;
}

bool SaveWriter::inBackground() const {
  std::lock_guard lock(_mutex);
  return _inBackground;
}

void SaveWriter::SetGroupFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(_mutex);
  _groupFolder = folder;
}

bool SaveWriter::WriteNow(const std::vector<RecordToWrite>& records) {
  std::filesystem::path folder;
  {
    std::lock_guard lock(_mutex);
    folder = _groupFolder;
  }
  return RecordGroup::Write(folder, records);
}

bool SaveWriter::Write(const std::filesystem::path& path, const std::string& type,
                       std::vector<uint8_t> fields) {
  std::vector<RecordToWrite> one;
  one.push_back({path, type, std::move(fields)});
  return WriteGroup(std::move(one));
}

bool SaveWriter::WriteGroup(std::vector<RecordToWrite> records) {
  if (records.empty()) return true;
  std::unique_lock lock(_mutex);
  if (!_inBackground) {
    lock.unlock();
    return WriteNow(records);
  }
  Unit unit;
  for (RecordToWrite& record : records) {
    std::string key = KeyOf(record.path);
    auto same =
        std::find_if(unit.begin(), unit.end(), [&](const Record& r) { return r.key == key; });
    // A later record for the same file wins and moves to the end: A1, B, A2 becomes B, A2.
    if (same != unit.end()) unit.erase(same);
    unit.push_back({std::move(key), std::move(record)});
  }
  Add(std::move(unit));
  if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
  lock.unlock();
  _wake.notify_one();
  return true;
}

void SaveWriter::Add(Unit unit) {
  std::vector<std::string> keys;
  for (const Record& r : unit) keys.push_back(r.key);
  auto sharing = [&](const Unit& waiting) {
    return std::any_of(waiting.begin(), waiting.end(),
                       [&](const Record& r) { return Shares(keys, r.key); });
  };
  // Everything that waits with a file of the new unit is written with it, at the place of the
  // first of them: the records it replaces drop out, its own come last in their order.
  constexpr size_t kNone = static_cast<size_t>(-1);
  // No two waiting units share a key, so comparing with the new unit's keys is enough. With {A,
  // D}, {C}, {B} waiting, adding {A, B} leaves {D, A, B}, {C}.
  size_t place = kNone;
  Unit merged;
  for (size_t i = 0; i < _waiting.size();) {
    if (!sharing(_waiting[i])) {
      ++i;
      continue;
    }
    for (Record& r : _waiting[i])
      if (!Shares(keys, r.key)) merged.push_back(std::move(r));
    if (place == kNone) {
      place = i++;
    } else {
      _waiting.erase(_waiting.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (place == kNone) {
    _waiting.push_back(std::move(unit));
    return;
  }
  for (Record& r : unit) merged.push_back(std::move(r));
  _waiting[place] = std::move(merged);
}

void SaveWriter::Flush() {
  std::unique_lock lock(_mutex);
  // An empty queue is not enough, since Run removes a unit before writing it.
  _done.wait(lock, [this] { return _waiting.empty() && !_busy; });
}

bool SaveWriter::Waiting(const std::filesystem::path& path) {
  const std::string key = KeyOf(path);
  std::lock_guard lock(_mutex);
  // _writing keeps its keys after a write has ended, so it counts only while _busy.
  if (_busy && Shares(_writing, key)) return true;
  for (const Unit& waiting : _waiting)
    for (const Record& r : waiting)
      if (r.key == key) return true;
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
    Unit unit = std::move(_waiting.front());
    _waiting.pop_front();
    _writing.clear();
    std::vector<RecordToWrite> records;
    for (Record& r : unit) {
      _writing.push_back(r.key);
      records.push_back(std::move(r.record));
    }
    // Set under the same lock that took the unit from the queue, or Flush could return before it
    // is written.
    _busy = true;
    const std::filesystem::path folder = _groupFolder;
    lock.unlock();
    const bool written = RecordGroup::Write(folder, records);
    lock.lock();
    // A failed unit counts once, however many records it holds.
    if (!written) ++_failures;
    _busy = false;
    _done.notify_all();
  }
}

}  // namespace engine
