#include "content/game_setup.h"
#include "content/scenes/level_session.h"
#include "host.h"

namespace {

bool SetUp(engine::Engine& engine, const catchfall::Options& options, std::string& why) {
  return content::SetUpGame(engine, {options.dataDir, options.assetsDir, options.configFile}, why);
}

// --level MODE:ID opens that level at once, as choosing it in the level menu would.
bool Start(engine::Engine&, const catchfall::Options& options, std::string& why) {
  if (options.levelMode.empty()) return true;
  return content::LevelSession::StartById(options.levelMode, options.levelId, why) != nullptr;
}

}  // namespace

int main(int argc, char** argv) { return catchfall::RunHost(argc, argv, SetUp, Start); }
