#include "content/game_setup.h"
#include "host.h"

int main(int argc, char** argv) {
  return catchfall::RunHost(
      argc, argv, [](engine::Engine& engine, const catchfall::Options& options, std::string& why) {
        return content::SetUpGame(engine, {options.dataDir, options.assetsDir, options.configFile},
                                  why);
      });
}
