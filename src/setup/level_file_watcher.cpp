#include "setup/level_file_watcher.h"

#include <optional>
#include <system_error>

#include "data/level_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "levels/level_scene_loader.h"
#include "setup/level_entry.h"

namespace content {

engine::Expected<LevelFileWatcher*> LevelFileWatcher::Start(const std::string& mode, int id) {
  std::optional<Mode> parsed = ParseMode(mode);
  LevelPtr level = parsed ? LevelManager::instance()->GetLevel(*parsed, id) : nullptr;
  if (!level)
    return engine::Status::Failure("there is no level " + std::to_string(id) + " in mode " + mode);
  auto& watcher = engine::Scenes().CreateObject("LevelFileWatcher").Add<LevelFileWatcher>();
  watcher._mode = mode;
  watcher._id = id;
  watcher._file = LevelSceneLoader::FilePath(level->sceneIndex);
  watcher._seen = watcher.Look();
  engine::Log::Info("Watching {}: a change plays the level again", watcher._file.string());
  return &watcher;
}

std::optional<LevelFileWatcher::Stamp> LevelFileWatcher::Look() const {
  std::error_code error;
  Stamp stamp;
  stamp.written = std::filesystem::last_write_time(_file, error);
  if (error) return std::nullopt;
  stamp.size = std::filesystem::file_size(_file, error);
  if (error) return std::nullopt;
  return stamp;
}

void LevelFileWatcher::OnFrame() {
  _sinceLook += engine().clock().unscaledDeltaTime();
  if (_sinceLook >= kPollSeconds) {
    _sinceLook = 0;
    std::optional<Stamp> now = Look();
    if (now != _seen) {
      _seen = now;
      // A file that is gone (an editor between removing and writing it) is waited for.
      if (now) {
        engine::Log::Info("{} has changed: the level is played again", _file.string());
        _changed = true;
      }
    }
  }
  if (!_changed) return;
  engine::Expected<bool> reentered = ReenterLevelById(_mode, _id);
  if (!reentered) {
    engine::Log::Warning("The level cannot be played again: {}", reentered.message());
    _changed = false;
  } else if (*reentered) {
    _changed = false;
    ++_reloads;
  }
}

}  // namespace content
