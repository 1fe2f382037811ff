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

namespace content {
namespace {

using nlohmann::json;

// Reads the scene's singletons without making temporary ones: a state line must never create
// objects the game would not have.
template <typename T>
T* Existing() {
  return engine::Scenes().FindFirst<T>();
}

void ReportGameManager(json& state) {
  GameManager* manager = Existing<GameManager>();
  if (!manager) return;
  state["state"] = GameStateName(manager->currentState());
  state["previousState"] = GameStateName(manager->previousState());
  engine::Rect r = manager->screenWorldSpaceBounds();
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
  if (!player || !player->playerData()) return;
  state["coins"] = player->playerData()->coins;
  state["playerName"] = player->playerData()->playerName;
}

void ReportMusic(json& state) {
  if (!AudioManager::Exists()) return;
  std::optional<std::string> playing = AudioManager::Instance().musicPlaying();
  state["music"] = playing ? json(*playing) : json(nullptr);
}

}  // namespace

void RegisterStateReport(engine::Automation& automation) {
  automation.AddStateContributor("game", ReportGameManager);
  automation.AddStateContributor("level", ReportLevel);
  automation.AddStateContributor("player", ReportPlayer);
  automation.AddStateContributor("music", ReportMusic);
}

}  // namespace content
