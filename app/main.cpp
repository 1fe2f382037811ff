#include "content/game_setup.h"
#include "content/scenes/level_session.h"
#include "game_setup.h"
#include "host.h"

int main(int argc, char** argv) {
  catchfall::SetGameSetup([](engine::Engine& engine, const catchfall::Options& options) {
    return content::SetUpGame(engine, {options.dataDir, options.assetsDir, options.configFile});
  });
  catchfall::SetGameStart([](engine::Engine&, const catchfall::Options& options) {
    if (options.levelMode.empty()) return engine::Status();
    return content::LevelSession::StartById(options.levelMode, options.levelId).status();
  });
  return catchfall::RunHost(argc, argv);
}
