#pragma once
// For level designers (`catchfall --level MODE:ID` in a window, or with --watch): looks at
// the level's scene file about twice a second of real time and, when it has changed on disk
// (saved, replaced, removed and written again), plays the level again from it through the
// same road as --level (ReenterLevelById). A refused file then shows its message in the
// in-game screen's OK popup, and the next good save plays the level again. Main thread only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/status.h"

namespace content {

class LevelFileWatcher : public engine::Behaviour {
 public:
  /// Seconds of real time between two looks at the file.
  static constexpr float kPollSeconds = 0.5f;

  /// Watches the scene file of that level from now on (the game is set up and the level's
  /// entry has begun); a failure when there is no such level.
  static engine::Expected<LevelFileWatcher*> Start(const std::string& mode, int id);

  /// The file watched.
  const std::filesystem::path& file() const { return _file; }
  /// Times the level was played again for a change of its file.
  int reloads() const { return _reloads; }

  void OnFrame() override;
  std::string className() const override { return "LevelFileWatcher"; }

 private:
  /// What tells one version of the file from the next; nothing while there is no file.
  struct Stamp {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  std::optional<Stamp> Look() const;

  std::string _mode;
  int _id = 0;
  std::filesystem::path _file;
  std::optional<Stamp> _seen;
  float _sinceLook = 0;
  bool _changed = false;
  int _reloads = 0;
};

}  // namespace content
