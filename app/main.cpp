#include "content/game_setup.h"
#include "content/scenes/level_session.h"
#include "host.h"

namespace {

engine::Status SetUp(engine::Engine& engine, const catchfall::Options& options) {
  content::GameStartOptions start;
  start.dataDir = options.dataDir;
  start.assetsDir = options.assetsDir;
  start.configFile = options.configFile;
  return content::SetUpGame(engine, start);
}

// --level MODE:ID opens that level at once, as choosing it in the level menu would.
engine::Status Start(engine::Engine&, const catchfall::Options& options) {
  if (options.levelMode.empty()) return engine::Status();
  return content::LevelSession::StartById(options.levelMode, options.levelId).status();
}

}  // namespace

int main(int argc, char** argv) { return catchfall::RunHost(argc, argv, SetUp, Start); }
