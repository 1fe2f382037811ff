#include "setup/level_entry.h"

#include <optional>

#include "core/game_manager.h"
#include "data/level_manager.h"
#include "engine/core/engine.h"
#include "gameplay/level_controller.h"
#include "levels/level_scene_loader.h"
#include "screens/framework/basic_controller.h"
#include "screens/framework/ui_manager.h"
#include "screens/in_game/in_game_controller.h"
#include "screens/loading/loading_controller.h"
#include "screens/popup/popup_controller.h"

namespace content {

namespace {

/// The level of that id within the mode, with a scene to build it from.
engine::Expected<LevelPtr> FindLevel(const std::string& mode, int id) {
  std::optional<Mode> parsed = ParseMode(mode);
  LevelPtr level = parsed ? LevelManager::instance()->GetLevel(*parsed, id) : nullptr;
  if (!level)
    return engine::Status::Failure("there is no level " + std::to_string(id) + " in mode " + mode);
  if (!engine::Scenes().HasScene(level->sceneIndex))
    return engine::Status::Failure(
        "level " + mode + ":" + std::to_string(id) +
        " cannot be played: no level scene is registered under scene index " +
        std::to_string(level->sceneIndex));
  return level;
}

/// The level, its band and its background become current, as the level menu makes them.
void MakeCurrent(const LevelPtr& level) {
  LevelManager* levels = LevelManager::instance();
  levels->SetMode(level->mode);
  levels->SetLevelType(level->type);
  levels->SetLevel(level);
  levels->SetCameraBackground(level->type);
}

}  // namespace

engine::Status EnterLevelById(const std::string& mode, int id, bool refuseBrokenFile) {
  engine::Expected<LevelPtr> found = FindLevel(mode, id);
  if (!found) return found.status();
  const LevelPtr& level = *found;
  // A level file that would be refused at load is refused here, before the game leaves its
  // start, so the message names the file, the object and the problem at once.
  if (refuseBrokenFile)
    if (auto read = LevelSceneLoader::Read(level->sceneIndex); !read)
      return engine::Status::Failure("level " + mode + ":" + std::to_string(id) +
                                     " cannot be played: " + read.message());
  UIManager* screens = UIManager::instance();
  GameManager* game = GameManager::instance();
  if (!screens || !game->loadingController)
    return engine::Status::Failure("the main scene has no screens to play a level on");
  MakeCurrent(level);
  screens->showMainMenuOnFirstFrame = false;
  game->loadingController->ShowLoadingSceneTransition([] {
    if (UIManager* registry = UIManager::instance()) registry->Show(GameState::InGame);
  });
  return engine::Status();
}

}  // namespace content

namespace content {

engine::Expected<bool> ReenterLevelById(const std::string& mode, int id) {
  engine::Expected<LevelPtr> found = FindLevel(mode, id);
  if (!found) return found.status();
  UIManager* screens = UIManager::instance();
  GameManager* game = GameManager::instance();
  LoadingController* overlay = game ? game->loadingController.get() : nullptr;
  if (!screens || !overlay || !game->inGameController)
    return engine::Status::Failure("the main scene has no screens to play a level on");
  if (overlay->hasShow) return false;  // a screen change is under way: ask again later
  MakeCurrent(*found);
  if (game->popupController && game->popupController->isOpen()) game->popupController->HidePopup();
  overlay->ShowLoadingSceneTransition([] {
    GameManager* manager = GameManager::instance();
    UIManager* registry = UIManager::instance();
    if (!manager || !registry) return;
    if (manager->levelController) manager->levelController->ResetLevel();
    if (manager->inGameController) manager->inGameController->ReloadOnNextEntry();
    // The screen that is up leaves as a button of its own would leave it: it fades out, and
    // its fade-out's end enters the in-game screen.
    const GameState now = manager->currentState();
    BasicController* current = registry->GetContoller<BasicController>(now);
    if (!current) return registry->Show(GameState::InGame);
    current->UIType = GameState::InGame;
    registry->Hide(now);
  });
  return true;
}

}  // namespace content
