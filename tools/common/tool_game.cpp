#include "common/tool_game.h"

#include <unistd.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "setup/game_setup.h"

namespace tools {

ToolGame::ToolGame(const std::string& name, std::string assets) : _assets(std::move(assets)) {
  // Every start writes the save files anew, each synced to disk: a memory-backed folder, where
  // there is one, keeps that from costing more than the play itself.
  std::error_code error;
  const std::filesystem::path memory = "/dev/shm";
  const std::filesystem::path root = std::filesystem::is_directory(memory, error)
                                         ? memory
                                         : std::filesystem::temp_directory_path();
  _folder = root / (name + "-" + std::to_string(static_cast<long>(::getpid())));
}

ToolGame::~ToolGame() {
  _engine.reset();
  std::error_code ignored;
  std::filesystem::remove_all(_folder, ignored);
}

engine::Status ToolGame::Start(engine::Graphics* graphics) {
  _engine.reset();
  std::error_code error;
  std::filesystem::remove_all(_folder, error);
  std::filesystem::create_directories(_folder, error);
  if (error)
    return engine::Status::Failure("cannot make " + _folder.string() + ": " + error.message());
  const std::filesystem::path config = _folder / "config.json";
  std::ofstream(config)
      << R"({"reachability": {"address": "http://127.0.0.1:9/", "timeoutSeconds": 1}})";
  // Quiet: the tools report what goes wrong themselves.
  engine::Log::SetLevel(3);
  engine::EngineOptions options;
  if (graphics) options.screen = {graphics->width(), graphics->height(), 0};
  _engine.emplace(options);
  if (graphics) _engine->InstallGraphics(*graphics);
  content::GameStartOptions start;
  start.dataDir = (_folder / "save").string();
  start.configFile = config.string();
  start.assetsDir = _assets;
  return content::SetUpGame(*_engine, start);
}

}  // namespace tools
