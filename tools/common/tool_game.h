#pragma once
// The whole game on a fresh engine for a developer tool: a save folder of its own in memory
// (or the system's temporary folder; removed again), a configuration whose reachability check
// goes to a closed port on this machine, no log (the tools report what goes wrong
// themselves), and, when a surface is given, drawing on it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/status.h"

namespace engine {
class Graphics;
}

namespace tools {

class ToolGame {
 public:
  /// `name` names the temporary folder; `assets` empty: the build's assets folder.
  ToolGame(const std::string& name, std::string assets);
  ~ToolGame();
  /// Sets the game up on a new engine (the previous one, if any, goes first); with `graphics`
  /// the frames are drawn on it.
  engine::Status Start(engine::Graphics* graphics = nullptr);
  engine::Engine& engine() { return *_engine; }

 private:
  std::filesystem::path _folder;
  std::string _assets;
  std::optional<engine::Engine> _engine;
};

}  // namespace tools
