#include "content/game_setup.h"
#include "content/scenes/level_session.h"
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
    return content::LevelSession::StartById(options.levelMode, options.levelId, why) != nullptr;
  });
  return catchfall::RunHost(argc, argv);
}
