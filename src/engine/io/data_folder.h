#pragma once
// The persistent data folder: the platform's per-user folder for the game (SDL's pref path,
// e.g. ~/.local/share/Catchfall/Catchfall on Linux), or the folder the host's --data-dir names.
// The save files live in its "Data" subfolder. The engine owns one (Engine::dataFolder()).

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

/// The answer of DataFolder::Locate: a folder, or why there is none.
struct DataFolderResult {
  /// Absolute, and without a trailing separator, so that `path.string() + "/Data/"` is a
  /// correct plain concatenation. Empty on failure.
  std::filesystem::path path;
  /// What went wrong, naming the folder; empty on success.
  std::string error;
  bool ok() const { return error.empty(); }
};

class DataFolder {
 public:
  DataFolder() = default;
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  /// Uses `folder` instead of the platform's folder (empty: back to the platform's). Takes
  /// effect at the next Locate.
  void SetOverride(const std::filesystem::path& folder);
  /// The data folder, created with its missing parents if needed. Works before SDL_Init.
  /// On failure (SDL has no folder for us, or the folder cannot be created) the error is also
  /// logged. Answers the same folder on every call until the override changes. Any thread.
  DataFolderResult Locate();

 private:
  static DataFolderResult Create(std::filesystem::path folder);

  std::mutex _mutex;
  std::filesystem::path _override;
  std::optional<DataFolderResult> _located;
};

}  // namespace engine
