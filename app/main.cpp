#include "content/game_setup.h"
#include "content/level_entry.h"
#include "host.h"

namespace {

engine::Status SetUp(engine::Engine& engine, const catchfall::Options& options) {
  content::GameStartOptions start;
  start.dataDir = options.dataDir;
  start.assetsDir = options.assetsDir;
  start.configFile = options.configFile;
  start.offline = options.offline;
  return content::SetUpGame(engine, start);
}

// --level MODE:ID opens that level as choosing it in the level menu would: under the overlay,
// through the in-game screen and its goal popup.
engine::Status Start(engine::Engine&, const catchfall::Options& options) {
  if (options.levelMode.empty()) return engine::Status();
  return content::EnterLevelById(options.levelMode, options.levelId);
}

}  // namespace

int main(int argc, char** argv) { return catchfall::RunHost(argc, argv, SetUp, Start); }
