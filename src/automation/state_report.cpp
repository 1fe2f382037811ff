/*
 * Adds the game's part to the driver's state line through a set of functions that write into one
 * shared JSON object. Each looks up the objects it needs, reads them and leaves them unchanged.
 * When the main object is missing, most of them write nothing, so an absent key means that there
 * was nothing to ask, while null means that the answer is none. The session report is the
 * exception, as it writes loadedScene in any case and adds the rest only during play. Top-level
 * keys must differ between the functions, or one would overwrite another.
 */
#include "automation/state_report.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "core/game_constants.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "data/level_manager.h"
#include "data/player_controller.h"
#include "data/store_controller.h"
#include "engine/automation/automation.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/page_scroller.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gameplay/ball.h"
#include "gameplay/bucket.h"
#include "gameplay/level_controller.h"
#include "gameplay/wall.h"
#include "levels/level_session.h"
#include "screens/in_game/in_game_controller.h"
#include "screens/level_menu/level_menu_controller.h"
#include "screens/level_menu/level_menu_view.h"
#include "screens/level_menu/level_select_view.h"
#include "screens/loading/loading_controller.h"
#include "screens/popup/popup_controller.h"
#include "services/ad_manager.h"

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
  // A list of plain numbers becomes a JSON array, in the order x, y, width, height; the name and
  // value pairs below become an object.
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
  // The level key is null when the manager has no current level and absent when there is no
  // manager. Mode and level type are written in both of the manager's cases.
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
  // The player data is tested as well as the controller, since both coins and name are read
  // through it.
  if (!player || !player->playerData()) return;
  state["coins"] = player->playerData()->coins;
  state["playerName"] = player->playerData()->playerName;
}

// Both branches are wrapped in json because the two results of the conditional must share a type.
json ItemName(const ItemPtr& item) { return item ? json(item->itemName) : json(nullptr); }

// The looks in use (no wall: null) and the chance of a coin ball that goes with the ball.
void ReportStore(json& state) {
  StoreController* store = Existing<StoreController>();
  if (!store) return;
  // Has to come before the coin chance is added: this assignment replaces the whole store object
  // and would wipe a key set earlier. Without a level controller the chance is left out.
  state["store"] = {{"bucket", ItemName(store->currentBucket())},
                    {"ball", ItemName(store->currentBall())},
                    {"wall", ItemName(store->currentWall())}};
  if (LevelController* level = Existing<LevelController>())
    state["store"]["coinProbability"] = level->coinProbability();
}

void ReportMusic(json& state) {
  // Exists is asked before Instance, in keeping with the rule that a report creates nothing.
  if (!AudioManager::Exists()) return;
  std::optional<std::string> playing = AudioManager::Instance().musicPlaying();
  state["music"] = playing ? json(*playing) : json(nullptr);
}

// The audio manager's own switches, which the settings drive.
void ReportAudio(json& state) {
  if (!AudioManager::Exists()) return;
  const AudioManager& audio = AudioManager::Instance();
  state["audio"] = {{"bgmOn", audio.isBGMOn()}, {"sfxOn", audio.isSFXOn()}};
}

// A text object that is gone reads as an empty string, so the popup's title and description are
// strings in every case.
std::string TextOf(const engine::Weak<engine::Text>& text) {
  engine::Text* t = text.get();
  return t ? t->text : std::string();
}

void ReportPopup(json& state) {
  PopupController* popup = Existing<PopupController>();
  if (!popup) return;
  // A closed popup reports no buttons, whatever it may still list, but its title and description
  // are read even then; look at open before relying on them.
  state["popup"] = {
      {"open", popup->isOpen()},
      {"title", TextOf(popup->txtTitle)},
      {"description", TextOf(popup->txtDescription)},
      {"buttons", popup->isOpen() ? popup->shownButtons() : std::vector<std::string>{}}};
}

// What a level button shows: its number, whether its lock mark is up, how many stars are lit.
json LevelButtonShown(const LevelSelectView& button) {
  const engine::Text* number = button.txtLevel.get();
  const engine::SceneObject* lock = button.goLock.get();
  int lit = 0;
  // A star counts as lit only if its colour equals COLOR_YELLOW exactly, so two yellow stars and a
  // grey one give 2. Changing the lit colour in the menu without the constant would make this read
  // 0.
  for (const auto& star : button.stars)
    if (const engine::Image* image = star.get();
        image && image->color == GameConstants::COLOR_YELLOW)
      ++lit;
  // A button without a lock object reads as unlocked, and one without a number text gives an empty
  // string.
  return {{"level", number ? number->text : std::string()},
          {"locked", lock && lock->activeSelf()},
          {"stars", lit}};
}

// The page the level menu's scroller shows (or settles on), the band it stands for and the
// level buttons on it; the scroller keeps its page while the menu is away.
void ReportLevelMenu(json& state) {
  // Follows the links from the game manager to the scroller, any of which may be null; one gap
  // leaves the levelMenu key out.
  GameManager* game = Existing<GameManager>();
  LevelMenuController* menu = game ? game->levelMenuController.get() : nullptr;
  LevelMenuView* view = menu ? menu->levelMenuView.get() : nullptr;
  engine::PageScroller* scroller = view ? view->scrollSnap.get() : nullptr;
  if (!scroller) return;
  const int page = scroller->currentPage();
  json buttons = json::array();
  // The sign is tested before the cast, which would turn -1 into a huge index. A page without a
  // panel gives an empty list. Only direct children of the panel are looked at, by their own
  // active flag, so the buttons are still listed while the menu above them is hidden.
  if (page >= 0 && static_cast<size_t>(page) < view->panels.size())
    if (engine::RectTransform* panel = view->panels[static_cast<size_t>(page)].get())
      for (engine::SceneObject* child : panel->object().children())
        if (const LevelSelectView* button = child->Get<LevelSelectView>();
            button && child->activeSelf())
          buttons.push_back(LevelButtonShown(*button));
  state["levelMenu"] = {
      {"page", page}, {"band", LevelTypeName(static_cast<LevelType>(page))}, {"buttons", buttons}};
}

void ReportOverlay(json& state) {
  LoadingController* overlay = Existing<LoadingController>();
  if (!overlay) return;
  state["overlay"] = {{"shown", overlay->hasShow}};
}

// loaded: one flag per purpose (0 extra balls, 1 double coins, 2 coins).
void ReportAds(json& state) {
  AdManager* ads = Existing<AdManager>();
  if (!ads) return;
  // The loaded flags stand in purpose order, so a script reads them by index. The pending flag
  // tells whether a reward callback is set at this moment.
  state["ad"] = {{"loaded", {ads->IsAdLoaded(0), ads->IsAdLoaded(1), ads->IsAdLoaded(2)}},
                 {"showing", ads->IsShowing()},
                 {"rewardPending", static_cast<bool>(ads->OnCompleteRewardedVideoAd)}};
}

// Positions in world units, rounded to a thousandth so a line reads well and compares exactly.
double Rounded(float v) { return std::round(static_cast<double>(v) * 1000) / 1000; }

// Here active counts only the balls that are not coins: three normal balls and one coin give
// active 3, coins 1 and four positions. The positions do not say which kind a ball is.
void ReportBalls(json& state) {
  std::vector<Ball*> balls;
  engine::Scenes().Visit([&](engine::SceneObject& object) {
    if (!object.activeInHierarchy()) return false;
    if (Ball* ball = object.Get<Ball>()) balls.push_back(ball);
    return true;
  });
  int active = 0, coins = 0;
  json positions = json::array();
  for (Ball* ball : balls) {
    (ball->type == BallType::COIN ? coins : active) += 1;
    // A ball at (1.23456, -0.5) is listed as [1.235, -0.5].
    engine::Vec3 p = ball->transform().position();
    positions.push_back({Rounded(p.x), Rounded(p.y)});
  }
  state["balls"] = {{"active", active}, {"coins", coins}, {"positions", positions}};
}

/// The level being played: by its session, while the game is in play or paused.
struct PlayedLevel {
  engine::Scene* scene = nullptr;
  int remainingBalls = 0;
};

// Needs no level object, only a session and the InGame or Pause state. The scene may still be
// null, which the caller tests.
std::optional<PlayedLevel> CurrentlyPlayed() {
  LevelSession* session = LevelSession::Current();
  GameManager* game = Existing<GameManager>();
  if (!session || !game) return std::nullopt;
  const GameState now = game->currentState();
  if (now != GameState::InGame && now != GameState::Pause) return std::nullopt;
  return PlayedLevel{session->scene(), session->remainingBalls()};
}

void ReportLevelSession(json& state) {
  std::optional<PlayedLevel> played = CurrentlyPlayed();
  // Written before the early return, so a script can always read this key and finds null when no
  // level is being played.
  state["loadedScene"] =
      played && played->scene ? json(played->scene->buildIndex()) : json(nullptr);
  if (!played) return;
  ReportBalls(state);
  if (Bucket* bucket = Existing<Bucket>()) {
    engine::Vec3 p = bucket->transform().position();
    state["bucket"] = {{"x", Rounded(p.x)}, {"y", Rounded(p.y)}, {"look", bucket->object().name()}};
  } else {
    // During play a missing bucket or wall is stated as null, whereas the counters are left out if
    // there is no player controller.
    state["bucket"] = nullptr;
  }
  Wall* walls = Existing<Wall>();
  state["walls"] = walls ? json(walls->object().name()) : json(nullptr);
  if (PlayerController* player = Existing<PlayerController>())
    state["counters"] = {{"ballCollected", player->ballCollected()},
                         {"ballMissed", player->ballMissed()},
                         {"coinsCollected", player->coinsCollected()},
                         {"levelPercentage", Rounded(player->levelPercentage())}};
  state["remainingBalls"] = played->remainingBalls;
}

}  // namespace

void RegisterStateReport(engine::Automation& automation) {
  // The first argument names the contributor, not a key: "game" writes state, previousState,
  // screenRect and settings.
  automation.AddStateContributor("game", ReportGameManager);
  automation.AddStateContributor("level", ReportLevel);
  automation.AddStateContributor("player", ReportPlayer);
  automation.AddStateContributor("store", ReportStore);
  automation.AddStateContributor("music", ReportMusic);
  automation.AddStateContributor("audio", ReportAudio);
  automation.AddStateContributor("popup", ReportPopup);
  automation.AddStateContributor("overlay", ReportOverlay);
  automation.AddStateContributor("levelMenu", ReportLevelMenu);
  automation.AddStateContributor("ad", ReportAds);
  automation.AddStateContributor("levelSession", ReportLevelSession);
}

}  // namespace content
