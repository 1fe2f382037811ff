#include "content/game_setup.h"
#include "content/level_entry.h"
#include "host.h"

namespace {

engine::Status SetUp(engine::Engine& engine, const catchfall::Options& options) {
  return content::SetUpGame(engine, {options.dataDir, options.assetsDir, options.configFile});
}

// --level MODE:ID opens that level at once, as choosing it in the level menu would.
engine::Status Start(engine::Engine&, const catchfall::Options& options) {
  if (options.levelMode.empty()) return engine::Status();
  return content::EnterLevelById(options.levelMode, options.levelId);
}

}  // namespace

int main(int argc, char** argv) { return catchfall::RunHost(argc, argv, SetUp, Start); }
