#include "content/game_setup.h"
#include "content/level_entry.h"
#include "game_setup.h"
#include "host.h"

int main(int argc, char** argv) {
  catchfall::SetGameSetup(
      [](engine::Engine& engine, const catchfall::Options& options, std::string& why) {
        return content::SetUpGame(engine, {options.dataDir, options.assetsDir, options.configFile},
                                  why);
      });
  catchfall::SetGameStart([](engine::Engine&, const catchfall::Options& options, std::string& why) {
    if (options.levelMode.empty()) return true;
    return content::EnterLevelById(options.levelMode, options.levelId, why);
  });
  return catchfall::RunHost(argc, argv);
}
