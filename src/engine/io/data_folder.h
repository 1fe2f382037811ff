#pragma once
// The persistent data folder: the platform's per-user folder for the game (SDL's pref path,
// e.g. ~/.local/share/Catchfall/Catchfall on Linux), or the folder the host's --data-dir names.
// The save files live in its "Data" subfolder. The engine owns one (Engine::dataFolder()).
// One game at a time uses a data folder: the game claims it (an advisory lock on the folder,
// held until the game ends), and a second game on the same folder is refused at its start.

#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/core/status.h"
#include "engine/io/save_writer.h"

namespace engine {

class DataFolder {
 public:
  DataFolder() = default;
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  ~DataFolder();

  /// Uses `folder` instead of the platform's folder (empty: back to the platform's). Takes
  /// effect at the next Locate.
  void SetOverride(const std::filesystem::path& folder);
  /// The data folder, created with its missing parents if needed: absolute, and without a
  /// trailing separator, so that `path.string() + "/Data/"` is a plain concatenation. Works
  /// before SDL_Init. On failure (SDL has no folder for us, or the folder cannot be created)
  /// the message names the folder and the reason, and is also logged. Answers the same folder
  /// on every call until the override changes. The first call for a folder also removes the
  /// temporary files of saves that were killed halfway (RecordFile::RemoveStaleTemps). Any
  /// thread.
  Expected<std::filesystem::path> Locate();
  /// Locates the folder and claims it for this game: an advisory lock on the folder (flock),
  /// held until this object goes or the override changes; then the save group that a stopped
  /// game left halfway is finished (RecordGroup::Finish), before anything is read. A folder
  /// another game holds is a failure naming it ("The data folder F is in use by another
  /// Catchfall"). Claiming a folder claimed already succeeds at once. Where the system has no
  /// such locks (the browser), the claim always succeeds.
  Status Claim();
  /// The writer of the save files (see SaveWriter); what it still holds is written before the
  /// data folder goes.
  SaveWriter& saves() { return _saves; }

 private:
  static Expected<std::filesystem::path> Create(std::filesystem::path folder);
  void Release();  // under _mutex

  std::mutex _mutex;
  std::filesystem::path _override;
  std::optional<std::filesystem::path> _located;
  bool _claimed = false;
  int _lock = -1;  // the claimed folder, open and locked
  SaveWriter _saves;
};

}  // namespace engine
