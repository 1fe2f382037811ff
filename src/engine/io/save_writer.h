#pragma once
// Saves written beside the frame instead of inside it. A save hands over its record (the bytes
// of the moment it was made) and returns; a thread of the writer's own writes the records in
// the order they came, each exactly as RecordFile::WriteBytes writes one (a temporary flushed
// to the device, the old file kept as its previous copy, a rename, the folder flushed), so a
// file always holds a whole record and a crash costs at most the records not yet written.
// A record for a file whose earlier record is still waiting takes that record's place: the
// file only ever needs its latest record, and a burst of saves of one file costs one write.
// A group of records (one player action over several files, see RecordGroup) is written as
// one: a group or record that shares a file with a waiting group joins it, so what waits is
// still written whole.
//
// Off by default: records are then written at once, inside Write. The host turns it on for
// a game that runs frames; the data folder's writer flushes when it is destroyed, and the
// host flushes when the app goes to the background. Not in the page: there a save must reach
// the browser's storage from the main thread.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/record_group.h"

namespace engine {

class SaveWriter {
 public:
  SaveWriter() = default;
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;
  /// Writes every record still waiting, then stops the thread.
  ~SaveWriter();

  /// Whether records are handed to the writer's thread (true) or written at once. Turning it
  /// off writes what waits first. Ignored in the page, which always writes at once.
  void SetInBackground(bool inBackground);
  bool inBackground() const;

  /// Saves a record as RecordFile::WriteBytes does. At once: its answer. In the background:
  /// true, the record taken; a failure to write it is logged by WriteBytes (naming the file)
  /// and counted in failures().
  bool Write(const std::filesystem::path& path, const std::string& type,
             std::vector<uint8_t> fields);
  /// Saves the records as one group, as RecordGroup::Write does under the group folder; at once
  /// its answer, in the background true (a failure is logged and counted).
  bool WriteGroup(std::vector<RecordToWrite> records);
  /// The data folder whose group intent the groups use (DataFolder sets it); without one a
  /// group's records are written one by one in their order.
  void SetGroupFolder(const std::filesystem::path& folder);
  /// Returns once every record handed over before the call is on disk (or has failed).
  /// Any thread but the writer's own.
  void Flush();
  /// Whether a record for `path` is waiting or being written.
  bool Waiting(const std::filesystem::path& path);
  /// Background writes that failed since the writer was made.
  int failures();

 private:
  struct Record {
    std::string key;
    RecordToWrite record;
  };
  /// One record, or one group: written as one.
  using Unit = std::vector<Record>;
  /// Queues the unit, or merges it with the waiting units that share a file with it.
  void Add(Unit unit);
  bool WriteNow(const std::vector<RecordToWrite>& records);
  void Run();

  mutable std::mutex _mutex;
  std::condition_variable _wake;  // a record came, or the thread is to stop
  std::condition_variable _done;  // a record was written
  std::deque<Unit> _waiting;
  std::vector<std::string> _writing;  // keys of the unit being written, while _busy
  std::filesystem::path _groupFolder;
  bool _busy = false;
  bool _inBackground = false;
  bool _stop = false;
  int _failures = 0;
  std::thread _thread;  // started with the first record handed over
};

}  // namespace engine
