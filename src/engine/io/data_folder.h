#pragma once
// The persistent data folder: the platform's per-user folder for the game (SDL's pref path,
// e.g. ~/.local/share/Catchfall/Catchfall on Linux), or the folder the host's --data-dir names.
// The save files live in its "Data" subfolder.

#include <filesystem>

#include "engine/core/status.h"

namespace engine {

class DataFolder {
 public:
  /// Uses `folder` instead of the platform's folder (empty: back to the platform's). Takes
  /// effect at the next Locate.
  static void SetOverride(const std::filesystem::path& folder);
  /// The data folder, created with its missing parents if needed: absolute, and without a
  /// trailing separator, so that `path.string() + "/Data/"` is a plain concatenation. Works
  /// before SDL_Init. On failure (SDL has no folder for us, or the folder cannot be created)
  /// the message names the folder and the reason, and is also logged. Answers the same folder
  /// on every call until the override changes. The first call for a folder also removes the
  /// temporary files of saves that were killed halfway (RecordFile::RemoveStaleTemps).
  static Expected<std::filesystem::path> Locate();

 private:
  static Expected<std::filesystem::path> Create(std::filesystem::path folder);
};

}  // namespace engine
