/*
 * Takes a fresh engine to a loaded main scene in one pass: folders, configuration, catalogues,
 * registrations, then the scene itself. Later steps read what earlier ones put into the engine, so
 * their order matters. A step that fails ends the run with its own status, and whatever the steps
 * before it changed stays changed.
 */
#include "setup/game_setup.h"

#include <filesystem>

#include "automation/driver_commands.h"
#include "automation/invariants.h"
#include "automation/state_report.h"
#include "data/level_catalogue.h"
#include "data/store_catalogue.h"
#include "engine/core/engine.h"
#include "engine/io/assets.h"
#include "engine/io/config.h"
#include "engine/io/data_folder.h"
#include "engine/net/http.h"
#include "levels/level_scene_loader.h"
#include "setup/game_resources.h"
#include "setup/main_scene.h"
#include "setup/object_templates.h"

namespace content {
namespace {

engine::Status PrepareFolders(engine::Engine& engine, const GameStartOptions& options) {
  std::string assets =
      options.assetsDir.empty() ? engine::Assets::DefaultRoot().string() : options.assetsDir;
  engine.assets().SetRoot(assets);
  // Set before Claim, so that the folder claimed is the one asked for.
  engine.dataFolder().SetOverride(options.dataDir);
  // One game per data folder; a save a stopped game left halfway is finished here.
  return engine.dataFolder().Claim();
}

engine::Status LoadConfig(engine::Engine& engine, const GameStartOptions& options) {
  // The root is the one PrepareFolders set, so this has to run after it.
  auto base = engine.assets().root() / "config.json";
  engine::Expected<engine::Config> loaded = engine::Config::Load(base, options.configFile);
  if (!loaded) return loaded.status();
  // Reached only when loading succeeded; a failure leaves the engine's configuration as it was.
  engine.config() = *loaded;
  return {};
}

}  // namespace

engine::Status SetUpGame(engine::Engine& engine, const GameStartOptions& options) {
  // Before anything of the game exists, so that not even the start-up check is sent.
  engine.http().SetOffline(options.offline);
  if (engine::Status folders = PrepareFolders(engine, options); !folders) return folders;
  if (engine::Status config = LoadConfig(engine, options); !config) return config;
  engine::Expected<LevelCatalogue> levels = LevelCatalogue::LoadFromAssets(engine.assets());
  if (!levels) return levels.status();
  engine::Expected<StoreCatalogue> items = StoreCatalogue::LoadFromAssets(engine.assets());
  if (!items) return items.status();
  RegisterGameResources(engine);
  RegisterObjectTemplates(engine.templates(), *items);
  LevelSceneLoader::RegisterScenes(engine.scenes(), *levels);
  // The captures move the catalogues out of levels and items, so the registrations above that read
  // them must come first. From here the builder owns both, which lets it run after this function
  // has returned.
  engine.scenes().RegisterScene(
      kMainSceneIndex, "Main",
      [levels = std::move(*levels), items = std::move(*items), screens = options.screens](
          engine::Scene& scene) { return BuildMainScene(scene, levels, items, screens); });
  if (!engine.scenes().LoadSceneNow(kMainSceneIndex))
    return engine::Status::Failure("the main scene could not be built");
  RegisterStateReport(engine.automation());
  RegisterDriverCommands(engine.automation());
  RegisterInvariants(engine.automation());
  return {};
}

}  // namespace content
