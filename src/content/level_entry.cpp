#include "content/level_entry.h"

#include <optional>

#include "core/game_manager.h"
#include "data/level_manager.h"
#include "engine/core/engine.h"
#include "ui/loading_controller.h"
#include "ui/ui_manager.h"

namespace content {

bool EnterLevelById(const std::string& mode, int id, std::string& why) {
  std::optional<Mode> parsed = ParseMode(mode);
  LevelManager* levels = LevelManager::instance();
  LevelPtr level = parsed ? levels->GetLevel(*parsed, id) : nullptr;
  if (!level) {
    why = "there is no level " + std::to_string(id) + " in mode " + mode;
    return false;
  }
  if (!engine::Scenes().HasScene(level->sceneIndex)) {
    why = "level " + mode + ":" + std::to_string(id) +
          " cannot be played: no level scene is registered under scene index " +
          std::to_string(level->sceneIndex);
    return false;
  }
  UIManager* screens = UIManager::instance();
  GameManager* game = GameManager::instance();
  if (!screens || !game->loadingController) {
    why = "the main scene has no screens to play a level on";
    return false;
  }
  levels->SetMode(level->mode);
  levels->SetLevelType(level->type);
  levels->SetLevel(level);
  levels->SetCameraBackground(level->type);
  screens->showMainMenuOnFirstFrame = false;
  game->loadingController->ShowLoadingSceneTransition([] {
    if (UIManager* registry = UIManager::instance()) registry->Show(GameState::InGame);
  });
  return true;
}

}  // namespace content
