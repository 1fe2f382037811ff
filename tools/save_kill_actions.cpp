// The player actions of save_kill_stress: a child plays the whole game up to an action that
// saves several files (a purchase, "USE ITEM", a won level), says when it presses the OK, and
// is killed with SIGKILL a random 0-30 ms later; the next start is a second child, which
// reports what it found: the action done, not done, or (a failure) half done.

#include "save_kill_actions.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/game_settings_data.h"
#include "data/item.h"
#include "data/item_data.h"
#include "data/level_manager.h"
#include "data/player_controller.h"
#include "data/player_data.h"
#include "data/store_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/data_folder.h"
#include "engine/io/record_file.h"
#include "engine/io/record_group.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "screens/framework/ui_manager.h"
#include "screens/store/store_menu_controller.h"
#include "setup/game_setup.h"
#include "ui/ui_helper.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCoins = 100000;

/// The whole game on an engine of its own over a data folder, with a finger.
class Game {
 public:
  Game(const fs::path& folder, bool inBackground) {
    const fs::path config = folder / "config.json";
    std::ofstream(config) << R"({"reachability": {"address": "http://127.0.0.1:9/",
                                "timeoutSeconds": 2}})";
    content::GameStartOptions options;
    options.dataDir = (folder / "save").string();
    options.configFile = config.string();
    options.offline = true;
    started = content::SetUpGame(eng, options).ok();
    // As the game's host has it: saves on the writer's thread, beside the frames.
    eng.dataFolder().saves().SetInBackground(inBackground);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(1.0f / 60);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  void Tap(engine::Button* button) {
    if (!button) return;
    engine::Vec2 at = button->object().Get<engine::RectTransform>()->GetScreenCenter();
    eng.input().Queue(engine::Input::RawKind::Down, 0, at);
    Frames(1);
    eng.input().Queue(engine::Input::RawKind::Up, 0, at);
    Frames(1);
  }
  engine::Button* ButtonOf(const engine::SceneObject* root, const std::string& name) {
    return root ? UIHelper::FindObject<engine::Button>(*root, name) : nullptr;
  }
  GameManager& manager() { return *GameManager::instance(); }
  StoreController& store() { return *manager().storeController; }
  PlayerController& player() { return *manager().playerController; }
  const std::vector<ItemPtr>& Kind(ItemType type) { return store().itemDictionary().at(type); }

  bool started = false;
  engine::Engine eng;
};

/// Tells the parent that the OK is pressed now.
void SayOk(int fd) {
  const char ok = 'k';
  if (::write(fd, &ok, 1) != 1) ::_exit(5);
}

/// Into the store, the item's offer, then (told to the parent) its OK.
void OkInStore(Game& game, const ItemPtr& item, int okFd) {
  game.Seconds(0.25f);
  game.Tap(
      game.ButtonOf(UIManager::instance()->uiDictionary.at(GameState::MainMenu).get(), "btnStore"));
  game.Seconds(0.5f);
  game.manager().storeMenuController->OnClickStoreItemView(item);
  game.Seconds(0.3f);
  engine::Button* ok = game.ButtonOf(engine::Scenes().FindObject("Popup"), "okButton");
  if (!ok) ::_exit(6);
  SayOk(okFd);
  game.Tap(ok);
}

/// The first locked look of the kind.
ItemPtr FirstLocked(Game& game, ItemType type) {
  for (const ItemPtr& item : game.Kind(type))
    if (item->itemData.isLocked) return item;
  ::_exit(7);
}

/// The next look of the kind after the one in use (each kill moves it on).
ItemPtr NextLook(Game& game, ItemType type) {
  const std::vector<ItemPtr>& items = game.Kind(type);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]->itemData.isUsed) return items[(i + 1) % items.size()];
  ::_exit(8);
}

/// "" when exactly one look of the kind is in use and it is the current one.
std::string OneInUse(Game& game, ItemType type) {
  int used = 0;
  for (const ItemPtr& item : game.Kind(type)) used += item->itemData.isUsed;
  const ItemPtr& current =
      type == ItemType::BUCKET ? game.store().currentBucket() : game.store().currentBall();
  if (used == 1 && current && current->itemData.isUsed) return "";
  return std::to_string(used) + " " + ItemTypeName(type) + " looks in use";
}

// What was done before the kill, kept in the folder for the next start to compare with.
struct Before {
  int coins = 0;
  std::string bucket, ball, item;
  int level = 0;
};

void Remember(const fs::path& file, const Before& before) {
  std::ofstream(file) << before.coins << "\n"
                      << before.bucket << "\n"
                      << before.ball << "\n"
                      << before.item << "\n"
                      << before.level << "\n";
}

Before Recall(const fs::path& file) {
  Before before;
  std::ifstream in(file);
  in >> before.coins;
  in.ignore();
  std::getline(in, before.bucket);
  std::getline(in, before.ball);
  std::getline(in, before.item);
  in >> before.level;
  return before;
}

ItemPtr Named(Game& game, ItemType type, const std::string& name) {
  for (const ItemPtr& item : game.Kind(type))
    if (item->itemName == name) return item;
  return nullptr;
}

/// Plays the action up to its OK and on; never returns (the parent kills it).
[[noreturn]] void Play(const fs::path& folder, KillAction action, long kill, int okFd) {
  engine::Log::SetLevel(3);
  Game game(folder, true);
  if (!game.started) ::_exit(3);
  Before before;
  before.coins = game.player().playerData()->coins;
  before.bucket = game.store().currentBucket()->itemName;
  before.ball = game.store().currentBall()->itemName;
  switch (action) {
    case KillAction::Purchase: {
      ItemType type = kill % 2 ? ItemType::BALL : ItemType::BUCKET;
      ItemPtr item = FirstLocked(game, type);
      before.item = std::string(ItemTypeName(type)) + " " + item->itemName;
      Remember(folder / "before.txt", before);
      OkInStore(game, item, okFd);
      break;
    }
    case KillAction::Use: {
      ItemType type = kill % 2 ? ItemType::BALL : ItemType::BUCKET;
      ItemPtr item = NextLook(game, type);
      before.item = std::string(ItemTypeName(type)) + " " + item->itemName;
      Remember(folder / "before.txt", before);
      OkInStore(game, item, okFd);
      break;
    }
    case KillAction::WonLevel: {
      LevelManager& levels = *LevelManager::instance();
      // The first level not yet won; the one after it is still locked.
      int id = 1;
      while (levels.GetLevel(Mode::NORMAL, id + 1) &&
             levels.GetLevel(Mode::NORMAL, id)->levelData.stars > 0)
        ++id;
      LevelPtr level = levels.GetLevel(Mode::NORMAL, id);
      before.level = id;
      Remember(folder / "before.txt", before);
      levels.SetMode(Mode::NORMAL);
      levels.SetLevelType(level->type);
      levels.SetLevel(level);
      game.player().ResetLocalPlayerData();
      game.player().SetLevelPercentage(100);
      SayOk(okFd);
      UIManager::instance()->Show(GameState::GameOver);
      break;
    }
  }
  game.Seconds(1.0f);
  game.eng.dataFolder().saves().Flush();
  for (;;) ::pause();
}

/// The next start: "done", "not done", or what it found of a half-done action.
std::string Check(const fs::path& folder, KillAction action) {
  Game game(folder, false);
  if (!game.started) return "the game did not start";
  const Before before = Recall(folder / "before.txt");
  for (ItemType type : {ItemType::BUCKET, ItemType::BALL})
    if (std::string one = OneInUse(game, type); !one.empty()) return one;
  switch (action) {
    case KillAction::Purchase: {
      const ItemType type = before.item.rfind("BALL ", 0) == 0 ? ItemType::BALL : ItemType::BUCKET;
      ItemPtr item = Named(game, type, before.item.substr(before.item.find(' ') + 1));
      if (!item) return "no item " + before.item;
      const int coins = game.player().playerData()->coins;
      if (coins == before.coins && item->itemData.isLocked) return "not done";
      if (coins == before.coins - static_cast<int>(item->itemPrice) && !item->itemData.isLocked)
        return "done";
      return std::to_string(coins) + " coins of " + std::to_string(before.coins) + ", " +
             before.item + (item->itemData.isLocked ? " locked" : " unlocked");
    }
    case KillAction::Use: {
      const bool ball = before.item.rfind("BALL ", 0) == 0;
      const ItemPtr& current = ball ? game.store().currentBall() : game.store().currentBucket();
      const std::string name = before.item.substr(before.item.find(' ') + 1);
      if (current->itemName == name) return "done";
      if (current->itemName == (ball ? before.ball : before.bucket)) return "not done";
      return "the look in use is " + current->itemName;
    }
    case KillAction::WonLevel: {
      LevelManager& levels = *LevelManager::instance();
      LevelPtr level = levels.GetLevel(Mode::NORMAL, before.level);
      LevelPtr next = levels.GetLevel(Mode::NORMAL, before.level + 1);
      if (!level || !next) return "no level " + std::to_string(before.level);
      if (level->levelData.stars == 3 && !next->levelData.locked) return "done";
      if (level->levelData.stars == 0 && next->levelData.locked) return "not done";
      return "level " + std::to_string(before.level) + " with " +
             std::to_string(level->levelData.stars) + " stars, the next " +
             (next->levelData.locked ? "locked" : "unlocked");
    }
  }
  return "unknown action";
}

/// A player with plenty of coins who has seen every first-play help; for "USE ITEM", one who
/// owns every look.
bool Prepare(const fs::path& folder, KillAction action) {
  const pid_t child = ::fork();
  if (child == 0) {
    engine::Log::SetLevel(3);
    {
      Game first(folder, false);
      if (!first.started) ::_exit(1);
      if (action == KillAction::Use) {
        for (ItemType type : {ItemType::BUCKET, ItemType::BALL}) {
          for (const ItemPtr& item : first.Kind(type)) {
            item->itemData.isLocked = false;
            item->Save();
          }
        }
      }
    }
    const fs::path data = folder / "save" / "Data";
    PlayerData player;
    if (engine::RecordFile::Read(data / "PlayerData.dat", player) != engine::RecordStatus::Ok)
      ::_exit(1);
    player.coins = kCoins;
    GameSettingsData settings;
    settings.showTutorial = settings.showNormalModeTutorial = settings.showReverseModeTutorial =
        false;
    ::_exit(engine::RecordFile::Write(data / "PlayerData.dat", player) &&
                    engine::RecordFile::Write(data / "GameSettings.dat", settings)
                ? 0
                : 1);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

}  // namespace

const char* KillActionName(KillAction action) {
  switch (action) {
    case KillAction::Purchase:
      return "purchase";
    case KillAction::Use:
      return "use";
    case KillAction::WonLevel:
      return "won";
  }
  return "?";
}

int RunActionKills(const fs::path& folder, long kills, long seed, KillAction action) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  if (!Prepare(folder, action)) {
    std::printf("the game could not start on %s\n", folder.c_str());
    return 1;
  }
  std::mt19937_64 random(static_cast<uint64_t>(seed));
  std::uniform_int_distribution<int> pauseMicros(0, 30000);
  long done = 0, notDone = 0, groupsCut = 0;
  for (long kill = 1; kill <= kills; ++kill) {
    // Each kill starts from what the last one left.
    int fds[2];
    if (::pipe(fds) != 0) return 1;
    const pid_t child = ::fork();
    if (child < 0) return 1;
    if (child == 0) {
      ::close(fds[0]);
      Play(folder, action, kill, fds[1]);
    }
    ::close(fds[1]);
    char ok = 0;
    const bool said = ::read(fds[0], &ok, 1) == 1;
    ::close(fds[0]);
    if (said) ::usleep(static_cast<useconds_t>(pauseMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!said) {
      std::printf("kill %ld: the game never reached the OK (status %d)\n", kill, status);
      return 1;
    }
    // A group the kill cut short: its intent is on disk, for the next start to finish.
    std::error_code ec;
    groupsCut += fs::exists(engine::RecordGroup::IntentPathFor(folder / "save"), ec);
    // The next start, in a child of its own.
    const fs::path finding = folder / "finding.txt";
    const pid_t next = ::fork();
    if (next == 0) {
      engine::Log::SetLevel(3);
      std::ofstream(finding) << Check(folder, action) << "\n";
      ::_exit(0);
    }
    ::waitpid(next, &status, 0);
    std::string found;
    std::getline(std::ifstream(finding), found);
    if (found == "done") {
      ++done;
    } else if (found == "not done") {
      ++notDone;
    } else {
      std::printf("kill %ld (%s): half done on the next start: %s\n", kill, KillActionName(action),
                  found.c_str());
      return 1;
    }
    // A fresh player now and then, so the store always has looks to buy and levels to win.
    const long freshEvery = action == KillAction::Purchase ? 8
                            : action == KillAction::Use    ? 50
                                                           : 20;
    if (kill % freshEvery == 0) {
      fs::remove_all(folder);
      fs::create_directories(folder);
      if (!Prepare(folder, action)) return 1;
    }
  }
  std::printf(
      "%s: kills %ld, found done %ld, not done %ld, half done 0; %ld kills cut a group short "
      "(finished by the next start)\n",
      KillActionName(action), kills, done, notDone, groupsCut);
  return 0;
}
