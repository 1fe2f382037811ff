// The player actions that save several files, stopped right after each of their records in
// turn (the game's process ends there, as a kill would end it), then the game started again on
// what is on disk: the player finds each action done or not done, never half done. Every case
// runs in child processes of its own: one plays the action and is stopped, the next start is a
// second one, so no case sees another's game.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/game_constants.h"
#include "core/game_manager.h"
#include "core/game_settings_data.h"
#include "core/utils.h"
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
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "screens/framework/ui_manager.h"
#include "screens/store/store_menu_controller.h"
#include "setup/game_setup.h"
#include "ui/ui_helper.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCoins = 1000;

/// The whole game on an engine of its own over an existing data folder, with a finger.
class Game {
 public:
  Game(const fs::path& folder, bool inBackground) {
    const fs::path config = folder / "test-config.json";
    std::ofstream(config) << R"({"reachability": {"address": "http://127.0.0.1:9/",
                                "timeoutSeconds": 2}})";
    content::GameStartOptions options;
    options.dataDir = (folder / "save").string();
    options.configFile = config.string();
    started = content::SetUpGame(eng, options).ok();
    eng.dataFolder().saves().SetInBackground(inBackground);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(1.0f / 60);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  /// A finger down on the button's centre in one frame and up in the next.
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

  /// Into the store from the main menu, then the offer of the item and its OK.
  void OkInStore(const ItemPtr& item) {
    Seconds(0.25f);
    Tap(ButtonOf(UIManager::instance()->uiDictionary.at(GameState::MainMenu).get(), "btnStore"));
    Seconds(0.5f);
    manager().storeMenuController->OnClickStoreItemView(item);
    Seconds(0.3f);
    Tap(ButtonOf(engine::Scenes().FindObject("Popup"), "okButton"));
    Seconds(0.5f);
  }

  bool started = false;
  engine::Engine eng;
};

/// What one action does in the game, and what the next start must find of it.
struct Action {
  const char* name;
  /// Plays the action (its records are then saved); the game has just started.
  std::function<void(Game&)> play;
  /// On the next start: "done", "not done", or what was found of a half-done action.
  std::function<std::string(Game&)> check;
};

// The save folder holds a player with coins who has seen every first-play help, a second bucket
// and a second ball bought but not in use, and the levels of the first start.
void Prepare(const fs::path& folder) {
  { Game first(folder, false); }
  const fs::path data = folder / "save" / "Data";
  PlayerData player;
  ASSERT_EQ(engine::RecordFile::Read(data / "PlayerData.dat", player), engine::RecordStatus::Ok);
  player.coins = kCoins;
  ASSERT_TRUE(engine::RecordFile::Write(data / "PlayerData.dat", player));
  GameSettingsData settings;
  settings.showTutorial = settings.showNormalModeTutorial = settings.showReverseModeTutorial =
      false;
  ASSERT_TRUE(engine::RecordFile::Write(data / "GameSettings.dat", settings));
  for (const char* kind : {"BUCKET", "BALL"}) {
    ItemData bought{false, false};
    ASSERT_TRUE(engine::RecordFile::Write(data / "Item" / kind / "Item-1.dat", bought));
  }
}

/// How many looks of the kind are marked in use, and the current one's name.
std::string InUse(Game& game, ItemType type) {
  int used = 0;
  for (const ItemPtr& item : game.Kind(type)) used += item->itemData.isUsed;
  const ItemPtr& current =
      type == ItemType::BUCKET ? game.store().currentBucket() : game.store().currentBall();
  return std::to_string(used) + " " + ItemTypeName(type) + " in use, current " +
         (current ? current->itemName : "none");
}

/// The look in use moved from the kind's first look to `chosen`, or stayed.
std::string CheckOneInUse(Game& game, ItemType type, size_t chosen) {
  const std::vector<ItemPtr>& items = game.Kind(type);
  int used = 0;
  for (const ItemPtr& item : items) used += item->itemData.isUsed;
  const ItemPtr& current =
      type == ItemType::BUCKET ? game.store().currentBucket() : game.store().currentBall();
  if (used == 1 && current && current->itemData.isUsed) {
    if (current == items.at(chosen)) return "done";
    if (current == items.at(0)) return "not done";
  }
  return InUse(game, type);
}

std::vector<Action> Actions() {
  auto use = [](ItemType type) {
    return [type](Game& game) { game.OkInStore(game.Kind(type).at(1)); };
  };
  return {
      {"Purchase",
       [](Game& game) {
         // The first look locked at the start: the third bucket.
         game.OkInStore(game.Kind(ItemType::BUCKET).at(2));
       },
       [](Game& game) -> std::string {
         const ItemPtr& item = game.Kind(ItemType::BUCKET).at(2);
         const int coins = game.player().playerData()->coins;
         if (coins == kCoins && item->itemData.isLocked) return "not done";
         if (coins == kCoins - static_cast<int>(item->itemPrice) && !item->itemData.isLocked)
           return "done";
         return std::to_string(coins) + " coins, " + item->itemName +
                (item->itemData.isLocked ? " locked" : " unlocked");
       }},
      {"UseBucket", use(ItemType::BUCKET),
       [](Game& game) { return CheckOneInUse(game, ItemType::BUCKET, 1); }},
      {"UseBall", use(ItemType::BALL),
       [](Game& game) { return CheckOneInUse(game, ItemType::BALL, 1); }},
      {"WonLevel",
       [](Game& game) {
         LevelManager& levels = *LevelManager::instance();
         LevelPtr level = levels.GetLevel(Mode::NORMAL, 1);
         levels.SetMode(Mode::NORMAL);
         levels.SetLevelType(level->type);
         levels.SetLevel(level);
         game.player().ResetLocalPlayerData();
         game.player().SetLevelPercentage(100);
         UIManager::instance()->Show(GameState::GameOver);
         game.Seconds(0.5f);
       },
       [](Game&) -> std::string {
         LevelManager& levels = *LevelManager::instance();
         LevelPtr level = levels.GetLevel(Mode::NORMAL, 1), next = levels.GetLevel(Mode::NORMAL, 2);
         if (level->levelData.stars == 3 && !next->levelData.locked) return "done";
         if (level->levelData.stars == 0 && next->levelData.locked) return "not done";
         return "level 1 with " + std::to_string(level->levelData.stars) + " stars, level 2 " +
                (next->levelData.locked ? "locked" : "unlocked");
       }},
  };
}

/// Runs `body` in a child process and answers its exit status (-1 when it did not exit, or
/// ran past a minute and was killed: a game stuck in a case fails it instead of hanging it).
int InChild(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    engine::Log::SetLevel(3);
    ::_exit(body());
  }
  if (child < 0) return -1;
  int status = 0;
  for (int waited = 0; ::waitpid(child, &status, WNOHANG) == 0; ++waited) {
    if (waited == 6000) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return -1;
    }
    ::usleep(10000);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// What the next start found, written by a child for the test to read.
std::string ReadFinding(const fs::path& file) {
  std::ifstream in(file);
  std::string text;
  std::getline(in, text);
  return text;
}

/// How the stopped game writes its saves: at once, or on the save writer's thread as the game's
/// host has it.
struct Writer {
  const char* name;
  bool inBackground;
};

void PrintTo(const Action& action, std::ostream* os) { *os << action.name; }
void PrintTo(const Writer& writer, std::ostream* os) { *os << writer.name; }

class WholeActionTest : public ::testing::TestWithParam<std::tuple<Action, Writer>> {};

TEST_P(WholeActionTest, StoppedAfterAnyRecordTheNextStartFindsItDoneOrNotDone) {
  const auto& [action, writer] = GetParam();
  const fs::path root = fs::path(CATCHFALL_TEST_TMP) / "whole-actions" /
                        (std::string(action.name) + "-" + writer.name);
  const fs::path prepared = root / "prepared", folder = root / "run";
  fs::remove_all(root);
  fs::create_directories(prepared);
  ASSERT_EQ(InChild([&] {
              Prepare(prepared);
              return ::testing::Test::HasFailure() ? 1 : 0;
            }),
            0);

  // Stopped after the first record, then the second, ... until the action ends by itself.
  int cases = 0;
  for (int stopAfter = 1;; ++stopAfter) {
    SCOPED_TRACE("stopped after record " + std::to_string(stopAfter));
    ASSERT_LT(stopAfter, 20) << "the action never ended";
    fs::remove_all(folder);
    fs::copy(prepared, folder, fs::copy_options::recursive);
    const int played = InChild([&] {
      Game game(folder, writer.inBackground);
      if (!game.started) return 2;
      engine::RecordFile::KillAfterWritesForTesting(stopAfter);
      action.play(game);
      game.eng.dataFolder().saves().Flush();
      return 0;
    });
    ASSERT_TRUE(played == engine::RecordFile::kKilledForTesting || played == 0) << played;
    const fs::path finding = root / "finding.txt";
    ASSERT_EQ(InChild([&] {
                Game next(folder, false);
                std::ofstream(finding) << (next.started ? action.check(next) : "no start") << "\n";
                return 0;
              }),
              0);
    const std::string found = ReadFinding(finding);
    ++cases;
    if (played == 0) {
      EXPECT_EQ(found, "done") << "the action ended by itself";
      break;
    }
    EXPECT_TRUE(found == "done" || found == "not done") << "half done on the next start: " << found;
  }
  // Each of these actions saves at least two files: stopped after each, and once not stopped.
  EXPECT_GE(cases, 3);
}

INSTANTIATE_TEST_SUITE_P(Actions, WholeActionTest,
                         ::testing::Combine(::testing::ValuesIn(Actions()),
                                            ::testing::Values(Writer{"AtOnce", false},
                                                              Writer{"InTheBackground", true})),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
