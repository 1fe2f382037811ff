#include "core/game_constants.h"

#include "engine/io/data_folder.h"

// Read from the data folder on every use, so a host that points the game at another folder
// (--data-dir, or a test's own folder) is followed at once.
std::string GameConstants::DATA_PATH() {
  engine::Expected<std::filesystem::path> folder = engine::DataFolder::Locate();
  return folder ? folder->string() : std::string();
}

std::string GameConstants::DATA_DIRECTORY() {
  std::string root = DATA_PATH();
  return root.empty() ? std::string() : root + "/Data/";
}
