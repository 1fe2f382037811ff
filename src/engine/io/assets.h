#pragma once
// The game's assets by resource path ("Audio/SFX/BallSpawn", "levels/normal-easy-1.json"),
// looked up under one root folder: the build's assets folder unless the host's --assets names
// another. The engine owns the game's assets (Engine::assets()).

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

  /// The most bytes a content file of each kind may hold. The shipped files are a few KiB (the
  /// catalogue 16 KiB, the largest sound 1.1 MiB); the bounds leave a wide margin and stop a
  /// link to /dev/zero or a runaway file from taking the machine's memory.
  static constexpr size_t kMaxLevelFileBytes = 1u << 20;
  static constexpr size_t kMaxCatalogueBytes = 4u << 20;
  static constexpr size_t kMaxItemsBytes = 1u << 20;
  static constexpr size_t kMaxConfigBytes = 1u << 20;
  static constexpr size_t kMaxSoundBytes = 64u << 20;
  /// What ReadFile reads at most when its caller names no bound.
  static constexpr size_t kMaxTextBytes = 4u << 20;

  /// The whole contents of a regular file, byte for byte (the one reader of whole files:
  /// assets, configuration, catalogues), when it holds at most `maxBytes`. A failure when there
  /// is no such file, it is a folder, not a regular file (a device, a pipe: a link to /dev/zero
  /// would never end, a FIFO would hang the start), holds more than `maxBytes`, or opening or
  /// reading it fails part-way, reading "FILE cannot be read: WHY" (WHY: "it does not exist",
  /// "it is a folder", "it is not a regular file ...", "it holds more than N KiB ...", or the
  /// system's reason), so a caller can put in front what the file is to it ("Config file
  /// ..."). Logs nothing. Never reads more than `maxBytes` + 1 bytes.
  static Expected<std::string> ReadFile(const std::filesystem::path& file,
                                        size_t maxBytes = kMaxTextBytes);
  /// "N MiB" or "N KiB" for a size limit in messages.
  static std::string SizeText(size_t bytes);

 private:
  /// Whether a missing path is being reported for the first time since the root was set.
  bool FirstMiss(std::string_view resourcePath) const;

  std::filesystem::path _root;
  mutable std::mutex _mutex;
  mutable std::set<std::string, std::less<>> _reportedMissing;
};

}  // namespace engine
