#pragma once
// The persistent data folder: the platform's per-user folder for the game (SDL's pref path,
// e.g. ~/.local/share/Catchfall/Catchfall on Linux), or the folder the host's --data-dir names.
// The save files live in its "Data" subfolder. The engine owns one (Engine::dataFolder()).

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
  /// The writer of the save files (see SaveWriter); what it still holds is written before the
  /// data folder goes.
  SaveWriter& saves() { return _saves; }

 private:
  static Expected<std::filesystem::path> Create(std::filesystem::path folder);

  std::mutex _mutex;
  std::filesystem::path _override;
  std::optional<std::filesystem::path> _located;
  SaveWriter _saves;
};

}  // namespace engine
