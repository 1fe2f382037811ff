/*
 * Brings the game from an empty engine to a built main scene. Folders come first, then the
 * configuration and catalogues read from them, then systems, resources and templates, and last the
 * scenes. The first failing step returns its status, and the systems are installed only after all
 * files have loaded.
 */
#include "content/game_setup.h"

#include <filesystem>

#include "content/driver_commands.h"
#include "content/game_resources.h"
#include "content/scenes/level_scene_loader.h"
#include "content/scenes/main_scene.h"
#include "content/state_report.h"
#include "content/templates/object_templates.h"
#include "data/level_catalogue.h"
#include "data/store_catalogue.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/io/assets.h"
#include "engine/io/config.h"
#include "engine/io/data_folder.h"
#include "engine/render/graphics.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

namespace content {
namespace {

engine::Status PrepareFolders(const GameStartOptions& options) {
  std::string assets =
      options.assetsDir.empty() ? engine::Assets::DefaultRoot().string() : options.assetsDir;
  engine::Assets::Shared().SetRoot(assets);
  // Set before Locate, so that the status returned speaks for the folder chosen in the options.
  engine::DataFolder::SetOverride(options.dataDir);
  return engine::DataFolder::Locate().status();
}

engine::Status LoadConfig(const GameStartOptions& options) {
  // Needs the root set by PrepareFolders.
  auto base = engine::Assets::Shared().root() / "config.json";
  engine::Expected<engine::Config> loaded = engine::Config::Load(base, options.configFile);
  if (!loaded) return loaded.status();
  // Reached only on success; a failed load leaves the shared configuration as it was.
  engine::Config::Shared() = *loaded;
  return {};
}

void InstallSystems(engine::Engine& engine) {
  // Without graphics there is no render system, but interface and audio are still installed.
  if (engine::Graphics* graphics = engine::Graphics::Current())
    engine::RenderSystem::Install(engine, *graphics);
  engine::UiSystem::Install(engine);
  engine::AudioSystem::Install(engine, engine.headless());
}

}  // namespace

engine::Status SetUpGame(engine::Engine& engine, const GameStartOptions& options) {
  if (engine::Status folders = PrepareFolders(options); !folders) return folders;
  if (engine::Status config = LoadConfig(options); !config) return config;
  engine::Expected<LevelCatalogue> levels = LevelCatalogue::LoadFromAssets();
  if (!levels) return levels.status();
  engine::Expected<StoreCatalogue> items = StoreCatalogue::LoadFromAssets();
  if (!items) return items.status();
  InstallSystems(engine);
  RegisterGameResources(engine);
  RegisterObjectTemplates(engine.templates(), *items);
  LevelSceneLoader::RegisterScenes(engine.scenes(), *levels);
  // The catalogues move into the builder here, so code that reads levels or items must stay above
  // this call.
  engine.scenes().RegisterScene(
      kMainSceneIndex, "Main",
      [levels = std::move(*levels), items = std::move(*items)](engine::Scene& scene) {
        return BuildMainScene(scene, levels, items);
      });
  if (!engine.scenes().LoadSceneNow(kMainSceneIndex))
    return engine::Status::Failure("the main scene could not be built");
  RegisterStateReport();
  RegisterDriverCommands();
  return {};
}

}  // namespace content
