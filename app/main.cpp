#include "content/game_setup.h"
#include "game_setup.h"
#include "host.h"

int main(int argc, char** argv) {
  catchfall::SetGameSetup([](engine::Engine& engine, const catchfall::Options& options) {
    return content::SetUpGame(engine, {options.dataDir, options.assetsDir, options.configFile});
  });
  return catchfall::RunHost(argc, argv);
}
