// The save folder across two runs of the data side of start-up: settings, level progress, the
// player profile and the store items, loaded from the shipped catalogues.

#include <gtest/gtest.h>

#include "core/game_constants.h"
#include "core/game_settings_data.h"
#include "core/utils.h"
#include "data/level_catalogue.h"
#include "data/level_manager.h"
#include "data/player_controller.h"
#include "data/store_catalogue.h"
#include "data/store_controller.h"
#include "data/temp_data_folder.h"
#include "engine/core/engine.h"
#include "engine/io/assets.h"

namespace {

using Common::Utils;
namespace fs = std::filesystem;

class FirstStartTest : public TempDataFolderTest {
 protected:
  /// One run's loads, in start-up order; every Load's answer is recorded.
  struct Run {
    // False means the load found no stored record to read. On an empty folder every answer is
    // false, though the files exist afterwards.
    bool settingsRead = false;
    std::vector<bool> levelsRead, itemsRead;
    bool profileRead = false;
  };

  Run StartOnce() {
    Run run;
    engine::Engine::Get().scenes().DestroyEverything();
    GameSettingsData settings;
    run.settingsRead = Utils::Load("GameSettings", GameConstants::DATA_DIRECTORY(), settings);

    auto levels = LevelCatalogue::LoadFromAssets(eng.assets());
    EXPECT_TRUE(levels.ok()) << levels.message();
    for (auto* mode : {&levels->normalLevelData, &levels->reverseLevelData})
      for (auto& band : *mode)
        for (auto& level : band.levelList) {
          LeveLData data{level->id, level->locked, level->stars};
          run.levelsRead.push_back(Utils::Load(level->FileName(), level->Folder(), data));
          level->levelData = data;
        }
    levels->ApplyTo(*LevelManager::instance());

    run.profileRead = Utils::IsFileExisting(PlayerController::PLAYER_DATA);
    player = &eng.scenes().CreateObject("Player").Add<PlayerController>();
    player->Init();

    auto items = StoreCatalogue::LoadFromAssets(eng.assets());
    EXPECT_TRUE(items.ok()) << items.message();
    for (auto* kind : {&items->bucketItems, &items->ballItems, &items->wallItems})
      for (auto& item : *kind) {
        ItemData data{item->isLocked, item->isUsed};
        run.itemsRead.push_back(Utils::Load(item->FileName(), item->Folder(), data));
      }
    store = &eng.scenes().CreateObject("Store").Add<StoreController>();
    items->ApplyTo(*store);
    store->Init();
    return run;
  }

  // Both point to the objects of the latest start.
  PlayerController* player = nullptr;
  StoreController* store = nullptr;
};

TEST_F(FirstStartTest, EmptyFolderGetsEveryFileThenTheSecondStartReadsThemAll) {
  Run first = StartOnce();
  EXPECT_FALSE(first.settingsRead);
  EXPECT_FALSE(first.profileRead);
  for (bool read : first.levelsRead) EXPECT_FALSE(read);
  for (bool read : first.itemsRead) EXPECT_FALSE(read);
  EXPECT_TRUE(fs::exists(At("Data/GameSettings.dat")));
  EXPECT_TRUE(fs::exists(At("Data/PlayerData.dat")));
  EXPECT_TRUE(fs::exists(At("Data/NORMAL/EASY/Level-1.dat")));
  EXPECT_TRUE(fs::exists(At("Data/REVERSE/HARD/Level-6.dat")));
  EXPECT_TRUE(fs::exists(At("Data/Item/BUCKET/Item-0.dat")));
  EXPECT_TRUE(fs::exists(At("Data/Item/WALL/Item-0.dat")));
  ASSERT_NE(store->currentBall(), nullptr);
  ASSERT_NE(store->currentBucket(), nullptr);
  // Changes the profile between the starts, so the 40 coins found later prove that the file was
  // read and not merely present.
  player->AddCoin(40);

  Run second = StartOnce();
  EXPECT_TRUE(second.settingsRead);
  EXPECT_TRUE(second.profileRead);
  for (bool read : second.levelsRead) EXPECT_TRUE(read);
  for (bool read : second.itemsRead) EXPECT_TRUE(read);
  EXPECT_EQ(first.levelsRead.size(), second.levelsRead.size());
  EXPECT_EQ(player->playerData()->coins, 40);
}

TEST_F(FirstStartTest, ADamagedProfileIsKeptAsideAndPlayGoesOn) {
  StartOnce();
  player->AddCoin(40);
  const std::string good = ReadAll(At("Data/PlayerData.dat"));
  // Half a record can't be read as a profile. The next start has to move these bytes to the
  // .damaged file unchanged and begin again with 0 coins, so adding 5 leaves 5 on disk and not 45.
  WriteAll(At("Data/PlayerData.dat"), good.substr(0, good.size() / 2));

  StartOnce();
  EXPECT_EQ(player->playerData()->coins, 0);
  EXPECT_EQ(ReadAll(At("Data/PlayerData.dat.damaged")), good.substr(0, good.size() / 2));
  player->AddCoin(5);
  PlayerData onDisk;
  EXPECT_TRUE(Utils::Load(PlayerController::PLAYER_DATA, onDisk));
  EXPECT_EQ(onDisk.coins, 5);
}

}  // namespace
