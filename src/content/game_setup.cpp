#include "content/game_setup.h"

#include <filesystem>

#include "content/driver_commands.h"
#include "content/scenes/level_scene_loader.h"
#include "content/scenes/main_scene.h"
#include "content/state_report.h"
#include "content/templates/object_templates.h"
#include "data/level_catalogue.h"
#include "data/store_catalogue.h"
#include "engine/core/engine.h"
#include "engine/io/assets.h"
#include "engine/io/config.h"
#include "engine/io/data_folder.h"

namespace content {
namespace {

bool PrepareFolders(engine::Engine& engine, const GameStartOptions& options, std::string& why) {
  std::string assets =
      options.assetsDir.empty() ? engine::Assets::DefaultRoot().string() : options.assetsDir;
  engine.assets().SetRoot(assets);
  engine.dataFolder().SetOverride(options.dataDir);
  auto located = engine.dataFolder().Locate();
  if (!located.ok()) {
    why = located.error;
    return false;
  }
  return true;
}

bool LoadConfig(engine::Engine& engine, const GameStartOptions& options, std::string& why) {
  auto base = engine.assets().root() / "config.json";
  engine::ConfigResult result = engine::Config::Load(base, options.configFile);
  if (!result.ok()) {
    why = result.error;
    return false;
  }
  engine.config() = result.config;
  return true;
}

}  // namespace

bool SetUpGame(engine::Engine& engine, const GameStartOptions& options, std::string& why) {
  if (!PrepareFolders(engine, options, why) || !LoadConfig(engine, options, why)) return false;
  LevelCatalogueResult levels = LevelCatalogue::LoadFromAssets(engine.assets());
  if (!levels.ok()) {
    why = levels.error;
    return false;
  }
  StoreCatalogueResult items = StoreCatalogue::LoadFromAssets(engine.assets());
  if (!items.ok()) {
    why = items.error;
    return false;
  }
  RegisterObjectTemplates(engine.templates(), items.catalogue);
  LevelSceneLoader::RegisterScenes(engine.scenes(), levels.catalogue);
  engine.scenes().RegisterScene(
      kMainSceneIndex, "Main",
      [levels = std::move(levels.catalogue), items = std::move(items.catalogue),
       screens = options.screens](engine::Scene& scene) {
        return BuildMainScene(scene, levels, items, screens);
      });
  if (!engine.scenes().LoadSceneNow(kMainSceneIndex)) {
    why = "the main scene could not be built";
    return false;
  }
  RegisterStateReport(engine.automation());
  RegisterDriverCommands(engine.automation());
  return true;
}

}  // namespace content
