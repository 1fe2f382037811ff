#include "host.h"
#include "setup/game_setup.h"
#include "setup/level_entry.h"
#include "setup/level_file_watcher.h"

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
// through the in-game screen and its goal popup. Watched (a window, or --watch), a change of
// its file plays it again, and a refused file shows why on screen instead of ending the run.
engine::Status Start(engine::Engine&, const catchfall::Options& options) {
  if (options.levelMode.empty()) return engine::Status();
  if (!options.watchLevel) return content::EnterLevelById(options.levelMode, options.levelId);
  engine::Status entered = content::EnterLevelById(options.levelMode, options.levelId, false);
  if (!entered) return entered;
  return content::LevelFileWatcher::Start(options.levelMode, options.levelId).status();
}

}  // namespace

int main(int argc, char** argv) { return catchfall::RunHost(argc, argv, SetUp, Start); }
