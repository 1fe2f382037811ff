/*
 * Starts a level chosen by mode name and id. The checks come first, and the level manager's
 * selection is changed only once they have all passed, so a refused call leaves the current level
 * as it was. After that the loading transition takes over and its callback opens the in-game
 * screen.
 */
#include "content/level_entry.h"

#include <optional>

#include "content/scenes/level_scene_loader.h"
#include "core/game_manager.h"
#include "data/level_manager.h"
#include "engine/core/engine.h"
#include "ui/loading_controller.h"
#include "ui/ui_manager.h"

namespace content {

engine::Status EnterLevelById(const std::string& mode, int id) {
  std::optional<Mode> parsed = ParseMode(mode);
  LevelManager* levels = LevelManager::instance();
  // An unknown mode name and an unknown id both end as a null level, so the one failure below
  // covers both.
  LevelPtr level = parsed ? levels->GetLevel(*parsed, id) : nullptr;
  if (!level)
    return engine::Status::Failure("there is no level " + std::to_string(id) + " in mode " + mode);
  if (!engine::Scenes().HasScene(level->sceneIndex))
    return engine::Status::Failure(
        "level " + mode + ":" + std::to_string(id) +
        " cannot be played: no level scene is registered under scene index " +
        std::to_string(level->sceneIndex));
  // A level file that would be refused at load is refused here, before the game leaves its
  // start, so the message names the file, the object and the problem at once.
  if (auto read = LevelSceneLoader::Read(level->sceneIndex); !read)
    return engine::Status::Failure("level " + mode + ":" + std::to_string(id) +
                                   " cannot be played: " + read.message());
  UIManager* screens = UIManager::instance();
  GameManager* game = GameManager::instance();
  if (!screens || !game->loadingController)
    return engine::Status::Failure("the main scene has no screens to play a level on");
  levels->SetMode(level->mode);
  levels->SetLevelType(level->type);
  levels->SetLevel(level);
  levels->SetCameraBackground(level->type);
  screens->showMainMenuOnFirstFrame = false;
  // The registry is looked up again when the callback runs, because the pointer held here may be
  // stale by then.
  game->loadingController->ShowLoadingSceneTransition([] {
    if (UIManager* registry = UIManager::instance()) registry->Show(GameState::InGame);
  });
  // Success means the transition was requested, not that the scene has loaded.
  return engine::Status();
}

}  // namespace content
