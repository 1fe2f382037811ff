#include "content/game_setup.h"

#include <filesystem>

#include "content/driver_commands.h"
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

bool PrepareFolders(const GameStartOptions& options, std::string& why) {
  std::string assets =
      options.assetsDir.empty() ? engine::Assets::DefaultRoot().string() : options.assetsDir;
  engine::Assets::Shared().SetRoot(assets);
  engine::DataFolder::SetOverride(options.dataDir);
  auto located = engine::DataFolder::Locate();
  if (!located.ok()) {
    why = located.error;
    return false;
  }
  return true;
}

bool LoadConfig(const GameStartOptions& options, std::string& why) {
  auto base = engine::Assets::Shared().root() / "config.json";
  engine::ConfigResult result = engine::Config::Load(base, options.configFile);
  if (!result.ok()) {
    why = result.error;
    return false;
  }
  engine::Config::Shared() = result.config;
  return true;
}

void InstallSystems(engine::Engine& engine) {
  if (engine::Graphics* graphics = engine::Graphics::Current())
    engine::RenderSystem::Install(engine, *graphics);
  engine::UiSystem::Install(engine);
  engine::AudioSystem::Install(engine, engine.headless());
}

}  // namespace

bool SetUpGame(engine::Engine& engine, const GameStartOptions& options, std::string& why) {
  if (!PrepareFolders(options, why) || !LoadConfig(options, why)) return false;
  LevelCatalogueResult levels = LevelCatalogue::LoadFromAssets();
  if (!levels.ok()) {
    why = levels.error;
    return false;
  }
  StoreCatalogueResult items = StoreCatalogue::LoadFromAssets();
  if (!items.ok()) {
    why = items.error;
    return false;
  }
  InstallSystems(engine);
  RegisterObjectTemplates(engine.templates(), items.catalogue);
  LevelSceneLoader::RegisterScenes(engine.scenes(), levels.catalogue);
  engine.scenes().RegisterScene(
      kMainSceneIndex, "Main",
      [levels = std::move(levels.catalogue), items = std::move(items.catalogue)](
          engine::Scene& scene) { return BuildMainScene(scene, levels, items); });
  if (!engine.scenes().LoadSceneNow(kMainSceneIndex)) {
    why = "the main scene could not be built";
    return false;
  }
  RegisterStateReport();
  RegisterDriverCommands();
  return true;
}

}  // namespace content
