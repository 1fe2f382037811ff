#pragma once
// The game's assets by resource path ("Audio/SFX/BallSpawn", "levels/normal-easy-1.json"),
// looked up under one root folder: the build's assets folder unless the host's --assets names
// another.

#include <filesystem>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/status.h"

namespace engine {

/// Whether a lookup logs what it could not find. Quiet is for callers that handle the miss
/// themselves: they log it in their own words, or ignore it as their rules say.
enum class MissReport { Log, Quiet };

class Assets {
 public:
  /// Assets under `root`.
  explicit Assets(std::filesystem::path root = DefaultRoot());

  /// The process-wide assets that the game's loaders use.
  static Assets& Shared();
  /// The folder compiled in as the assets' home (CATCHFALL_ASSETS_DIR).
  static std::filesystem::path DefaultRoot();

  /// Changes the root (the host's --assets, before anything loads); forgets which missing
  /// paths were reported.
  void SetRoot(std::filesystem::path root);
  const std::filesystem::path& root() const { return _root; }

  /// The file of a resource: `resourcePath` followed by the first of `extensions` that names an
  /// existing file (".wav" before ".ogg" when both exist), or the path itself when the list is
  /// empty. A missing resource answers nullopt with one warning per path; a path that would
  /// leave the root (absolute, or with a ".." part) answers nullopt with an error. Quiet
  /// logs neither (and a quiet miss does not count as the path's one warning).
  std::optional<std::filesystem::path> Resolve(
      std::string_view resourcePath, std::initializer_list<std::string_view> extensions = {},
      MissReport report = MissReport::Log) const;
  /// The whole text of the file at `relativePath` (extension included), or nullopt as Resolve
  /// says, or with an error line when it exists but cannot be read.
  std::optional<std::string> ReadText(std::string_view relativePath) const;

  /// The whole contents of any file, byte for byte (the one reader of whole files: assets,
  /// configuration, catalogues). A failure when there is no such file, it is a folder, or
  /// opening or reading it fails part-way, reading "FILE cannot be read: WHY" (WHY: "it does not
  /// exist", "it is a folder", or the system's reason), so a caller can put in front what the
  /// file is to it ("Config file ..."). Logs nothing.
  static Expected<std::string> ReadFile(const std::filesystem::path& file);

 private:
  /// Whether a missing path is being reported for the first time since the root was set.
  bool FirstMiss(std::string_view resourcePath) const;

  std::filesystem::path _root;
  mutable std::mutex _mutex;
  mutable std::set<std::string, std::less<>> _reportedMissing;
};

}  // namespace engine
