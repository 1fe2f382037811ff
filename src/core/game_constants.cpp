#include "core/game_constants.h"

#include "engine/core/engine.h"
#include "engine/io/data_folder.h"

// Read from the engine's data folder on every use, so the folder the set-up names (--data-dir,
// or a test's own folder) is followed at once.
std::string GameConstants::DATA_PATH() {
  engine::Expected<std::filesystem::path> folder = engine::Engine::Get().dataFolder().Locate();
  return folder ? folder->string() : std::string();
}

std::string GameConstants::DATA_DIRECTORY() {
  std::string root = DATA_PATH();
  return root.empty() ? std::string() : root + "/Data/";
}
