#include "content/game_setup.h"
#include "content/level_entry.h"
#include "game_setup.h"
#include "host.h"

int main(int argc, char** argv) {
  catchfall::SetGameSetup([](engine::Engine& engine, const catchfall::Options& options) {
    return content::SetUpGame(engine, {options.dataDir, options.assetsDir, options.configFile});
  });
  catchfall::SetGameStart([](engine::Engine&, const catchfall::Options& options) {
    if (options.levelMode.empty()) return engine::Status();
    return content::EnterLevelById(options.levelMode, options.levelId);
  });
  return catchfall::RunHost(argc, argv);
}
