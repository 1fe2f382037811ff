/*
 * Supplies the game's part of the automation state as six functions, each reading one live object
 * and writing its own keys into the JSON it is given. A function whose object does not exist
 * returns without writing, so an absent key means that the source is absent. No two functions
 * write the same key, so their order does not matter.
 */
#include "content/state_report.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "data/level_manager.h"
#include "data/player_controller.h"
#include "engine/automation/automation.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "ui/loading_controller.h"
#include "ui/popup_controller.h"

namespace content {
namespace {

using nlohmann::json;

// Reads the scene's singletons without making temporary ones: a state line must never create
// objects the game would not have.
template <typename T>
T* Existing() {
  // Null when the scene holds no such object, which each caller checks before writing.
  return engine::Scenes().FindFirst<T>();
}

void ReportGameManager(json& state) {
  GameManager* manager = Existing<GameManager>();
  if (!manager) return;
  state["state"] = GameStateName(manager->currentState());
  state["previousState"] = GameStateName(manager->previousState());
  engine::Rect r = manager->screenWorldSpaceBounds();
  // Written as an array in the order x, y, width, height.
  state["screenRect"] = {r.x, r.y, r.width, r.height};
  const GameSettingsData& s = manager->gameSettingsData;
  state["settings"] = {{"isSFXOn", s.isSFXOn},
                       {"isBGMOn", s.isBGMOn},
                       {"indexScale", s.indexScale},
                       {"showTutorial", s.showTutorial},
                       {"showNormalModeTutorial", s.showNormalModeTutorial},
                       {"showReverseModeTutorial", s.showReverseModeTutorial}};
}

void ReportLevel(json& state) {
  LevelManager* levels = Existing<LevelManager>();
  if (!levels) return;
  state["mode"] = ModeName(levels->currentMode());
  state["levelType"] = LevelTypeName(levels->currentLevelType());
  const LevelPtr& level = levels->currentLevel();
  // An explicit null says that there is a level manager but no level chosen; without a manager the
  // key is missing altogether.
  if (!level) {
    state["level"] = nullptr;
    return;
  }
  state["level"] = {{"id", level->id},
                    {"level", level->level},
                    {"totalBalls", level->totalBalls},
                    {"locked", level->levelData.locked},
                    {"stars", level->levelData.stars}};
}

void ReportPlayer(json& state) {
  PlayerController* player = Existing<PlayerController>();
  // Without a loaded profile the coins are left out, so a reader does not mistake that for a
  // balance of 0.
  if (!player || !player->playerData()) return;
  state["coins"] = player->playerData()->coins;
  state["playerName"] = player->playerData()->playerName;
}

void ReportMusic(json& state) {
  // Instance() is reached only when the manager already exists, so that asking for the state does
  // not bring one into being.
  if (!AudioManager::Exists()) return;
  std::optional<std::string> playing = AudioManager::Instance().musicPlaying();
  // Silence is reported as null; both branches are wrapped in json because the two sides of the
  // conditional need a common type.
  state["music"] = playing ? json(*playing) : json(nullptr);
}

// The label is held weakly, so one that is unset or already destroyed reads as an empty text.
std::string TextOf(const engine::Weak<engine::Text>& text) {
  engine::Text* t = text.get();
  return t ? t->text : std::string();
}

void ReportPopup(json& state) {
  PopupController* popup = Existing<PopupController>();
  if (!popup) return;
  // The title and description are read even while the popup is closed and may still hold old text,
  // so look at "open" first. The buttons are listed only while it is open.
  state["popup"] = {
      {"open", popup->isOpen()},
      {"title", TextOf(popup->txtTitle)},
      {"description", TextOf(popup->txtDescription)},
      {"buttons", popup->isOpen() ? popup->shownButtons() : std::vector<std::string>{}}};
}

void ReportOverlay(json& state) {
  LoadingController* overlay = Existing<LoadingController>();
  if (!overlay) return;
  state["overlay"] = {{"shown", overlay->hasShow}};
}

}  // namespace

void RegisterStateReport() {
  engine::Automation::AddStateContributor("game", ReportGameManager);
  engine::Automation::AddStateContributor("level", ReportLevel);
  engine::Automation::AddStateContributor("player", ReportPlayer);
  engine::Automation::AddStateContributor("music", ReportMusic);
  engine::Automation::AddStateContributor("popup", ReportPopup);
  engine::Automation::AddStateContributor("overlay", ReportOverlay);
}

}  // namespace content
