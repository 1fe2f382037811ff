// The store through the executable, on a small store catalogue of the test's own and a save
// folder that the game's own save code prepared with a balance: buying, the way to the coin
// menu, putting looks in use, and what the next start and the next level show of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/game_settings_data.h"
#include "core/utils.h"
#include "data/player_controller.h"
#include "data/player_data.h"
#include "flow_states.h"

namespace catchfall {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::Texts;

json Item(int id, const char* name, const char* type, const char* icon, bool owned, float price,
          const char* description, float value = 0) {
  return {{"id", id},           {"itemName", name},           {"type", type},
          {"icon", icon},       {"isLocked", !owned},         {"isUsed", owned && id == 0},
          {"itemPrice", price}, {"description", description}, {"value", value}};
}

class StoreFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(CATCHFALL_TEST_TMP) / "flows" / "store" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir / "assets");
    const fs::path shipped = CATCHFALL_ASSETS_DIR;
    for (const char* shared : {"Audio", "config.json", "levels.json", "levels"})
      fs::create_directory_symlink(shipped / shared, dir / "assets" / shared);
    json items = {
        {"bucketItems",
         {Item(0, "Classic", "BUCKET", "procedural:bucket-classic", true, 0, "THE FIRST"),
          Item(1, "Golden", "BUCKET", "procedural:bucket-golden", false, 200, "SHINY")}},
        {"ballItems",
         {Item(0, "Red", "BALL", "procedural:ball-red", true, 0, "COIN CHANCE 10%", 10),
          Item(1, "Blue", "BALL", "procedural:ball-blue", false, 150, "COIN CHANCE 15%", 15)}},
        {"wallItems",
         {Item(0, "No Wall", "WALL", "procedural:wall-none", true, 0, ""),
          Item(1, "Brick", "WALL", "procedural:wall-brick", false, 250, "")}}};
    std::ofstream(dir / "assets" / "items.json") << items.dump(1);
    std::ofstream(dir / "config.json") << R"({"reachability": {"address": "http://127.0.0.1:9/"}})";
  }

  /// A save folder of a player with that balance who has seen both first-play helps.
  void Prepare(int coins) {
    const std::string saves = (dir / "save" / "Data").string() + "/";
    PlayerData player;
    player.coins = coins;
    player.playerName = "Player1234";
    ASSERT_TRUE(Common::Utils::Save(PlayerController::PLAYER_DATA, saves, player));
    GameSettingsData seen;
    seen.showTutorial = seen.showNormalModeTutorial = seen.showReverseModeTutorial = false;
    ASSERT_TRUE(Common::Utils::Save(GameManager::GAME_SETTINGS, saves, seen));
  }
  /// Runs the script from the start (or straight into a level) on the test's save folder.
  std::vector<json> Run(const std::string& script, const std::string& level = "") {
    std::vector<std::string> args = {"--script",   "-",
                                     "--seed",     "1",
                                     "--size",     "270x480",
                                     "--assets",   (dir / "assets").string(),
                                     "--config",   (dir / "config.json").string(),
                                     "--data-dir", (dir / "save").string()};
    if (!level.empty()) args.insert(args.end(), {"--level", level});
    return testing::RunStates(args, script);
  }
  /// From the start into the store, faded in.
  static std::string ToStore() { return "wait 0.3\npress btnStore\nwait 0.5\n"; }
  /// Taps the K-th tile of the page shown and waits for the popup to open.
  static std::string Tile(int k) { return "press btnItem#" + std::to_string(k) + "\nwait 0.3\n"; }
  /// The popup's OK, and the popup closed.
  static std::string Ok() { return "press okButton\nwait 0.5\n"; }
  static std::string NextPage() { return "press btnNextPage\nwait 0.4\n"; }

  fs::path dir;
};

TEST_F(StoreFlowTest, BuyingWithExactlyThePriceLeavesNoCoinAndTheNextStartKeepsIt) {
  Prepare(200);
  auto states = Run(ToStore() + "state\n" + Tile(2) + "state\n" + Ok() + "state\n");
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0]["state"], "Store");
  EXPECT_EQ(states[0]["coins"], 200);
  for (const char* text : {"BUCKETS", "200", "Classic", "Golden"})
    EXPECT_TRUE(std::ranges::count(Texts(states[0]), text) > 0) << text;
  EXPECT_EQ(states[1]["popup"]["title"], "ITEM LOCKED");
  EXPECT_EQ(states[1]["popup"]["description"], "UNLOCKED ITEM FOR 200 COINS!\nSHINY");
  EXPECT_EQ(states[2]["coins"], 0);
  EXPECT_EQ(states[2]["store"]["bucket"], "Classic") << "bought, not yet in use";

  auto again = Run(ToStore() + "state\n" + Tile(2) + "state\n");
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0]["coins"], 0);
  EXPECT_EQ(again[1]["popup"]["title"], "USE ITEM") << "the purchase was saved";
}

TEST_F(StoreFlowTest, OneCoinLessShowsNotEnoughCoinsAndBuyCoinOpensTheCoinMenu) {
  Prepare(199);
  auto states = Run(ToStore() + Tile(2) + "press okButton\nwait 0.1\nstate\nwait 0.3\nstate\n" +
                    Ok() + "state\n");
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0]["popup"]["open"], false) << "the offer has closed, the next not yet open";
  EXPECT_EQ(states[1]["popup"]["open"], true);
  EXPECT_EQ(states[1]["popup"]["title"], "NOT ENOUGH COINS");
  EXPECT_EQ(states[1]["popup"]["description"],
            "YOU DON'T HAVE ENOUGH COINS TO UNLOCKED THIS ITEM.");
  EXPECT_TRUE(std::ranges::count(Texts(states[1]), "BUY COIN") > 0);
  EXPECT_EQ(states[1]["coins"], 199);
  EXPECT_EQ(states[2]["state"], "BuyCoin");
  EXPECT_EQ(states[2]["previousState"], "Store");
  EXPECT_EQ(states[2]["coins"], 199);
}

TEST_F(StoreFlowTest, TheLooksPutInUseShowInTheNextLevelAndNoWallRemovesTheWalls) {
  Prepare(600);
  auto before = Run("wait 1\nstate\n", "NORMAL:1");
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0]["bucket"]["look"], "Classic");
  EXPECT_EQ(before[0]["walls"], nullptr);
  EXPECT_EQ(before[0]["store"]["coinProbability"], 10);

  // Golden bucket, Blue ball and Brick walls, each bought and put in use.
  const std::string buyAndUse = Tile(2) + Ok() + Tile(2) + Ok();
  auto store =
      Run(ToStore() + buyAndUse + NextPage() + buyAndUse + NextPage() + buyAndUse + "state\n");
  ASSERT_EQ(store.size(), 1u);
  EXPECT_EQ(store[0]["coins"], 0);
  EXPECT_EQ(
      store[0]["store"],
      (json{{"bucket", "Golden"}, {"ball", "Blue"}, {"wall", "Brick"}, {"coinProbability", 15}}));

  auto level = Run("wait 1\nstate\n", "NORMAL:1");
  ASSERT_EQ(level.size(), 1u);
  EXPECT_EQ(level[0]["bucket"]["look"], "Golden");
  EXPECT_EQ(level[0]["walls"], "Brick");
  EXPECT_EQ(level[0]["store"]["coinProbability"], 15) << "the ball's coin chance, after a restart";

  // "No Wall" again: its tile is the first of the wall page; the mark moves back to it.
  auto noWall =
      Run(ToStore() + NextPage() + NextPage() + Tile(1) + "state\n" + Ok() + Tile(2) + "state\n");
  ASSERT_EQ(noWall.size(), 2u);
  EXPECT_EQ(noWall[0]["popup"]["title"], "USE ITEM");
  EXPECT_EQ(noWall[1]["popup"]["title"], "USE ITEM") << "Brick is no longer in use";
  auto bare = Run("wait 1\nstate\n", "NORMAL:1");
  ASSERT_EQ(bare.size(), 1u);
  EXPECT_EQ(bare[0]["walls"], nullptr);
  EXPECT_EQ(bare[0]["store"]["wall"], nullptr);
  EXPECT_EQ(bare[0]["bucket"]["look"], "Golden") << "the other kinds keep their looks";
}

}  // namespace
}  // namespace catchfall
