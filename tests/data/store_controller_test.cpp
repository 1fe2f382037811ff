/*
 * Fills a StoreController with buckets, balls and walls and checks which look of each kind is
 * current after Init and after a choice. Init takes each item's saved state, or writes its
 * starting state when there is no file, and groups the items by type. Tests stage an earlier run
 * by changing an item's itemData and saving it before Init. An item's state lives in its own file,
 * so saving one does not by itself change what the store holds as current.
 */
#include "data/store_controller.h"

#include <gtest/gtest.h>

#include "core/utils.h"
#include "data/temp_data_folder.h"

namespace {

// locked and used are the starting state, which reaches disk as ItemData{locked, used} when the
// item has no file yet. The price follows the id: item 3 costs 13.
ItemPtr MakeItem(int id, ItemType type, std::string name, bool locked, bool used) {
  auto item = std::make_shared<Item>();
  item->id = id;
  item->type = type;
  item->itemName = std::move(name);
  item->icon = "procedural:test";
  item->isLocked = locked;
  item->isUsed = used;
  item->value = 10.0f + static_cast<float>(id);
  return item;
}

class StoreControllerTest : public TempDataFolderTest {
 protected:
  void SetUp() override {
    // The base goes first because it sets up the empty data folder that the items are later saved
    // in.
    TempDataFolderTest::SetUp();
    store.bucketItems = {MakeItem(0, ItemType::BUCKET, "Classic", false, true),
                         MakeItem(1, ItemType::BUCKET, "Golden", true, false)};
    // The ids skip 2, so the ball at index 2 is saved as Item-3; index and id must not be mixed
    // up.
    store.ballItems = {MakeItem(0, ItemType::BALL, "Red", false, true),
                       MakeItem(1, ItemType::BALL, "Blue", true, false),
                       MakeItem(3, ItemType::BALL, "Gold", true, false)};
    store.wallItems = {MakeItem(0, ItemType::WALL, "No Wall", false, true),
                       MakeItem(1, ItemType::WALL, "Brick", false, false)};
  }
  StoreController& store = eng.scenes().CreateObject("Store").Add<StoreController>();
};

TEST_F(StoreControllerTest, FirstRunWritesEveryItemWithItsStartingState) {
  store.Init();
  for (const char* path :
       {"Data/Item/BUCKET/Item-0.dat", "Data/Item/BUCKET/Item-1.dat", "Data/Item/BALL/Item-0.dat",
        "Data/Item/BALL/Item-1.dat", "Data/Item/BALL/Item-3.dat", "Data/Item/WALL/Item-0.dat",
        "Data/Item/WALL/Item-1.dat"})
    EXPECT_TRUE(std::filesystem::exists(At(path))) << path;
  ItemData golden;
  EXPECT_TRUE(Common::Utils::Load("Item-1", Common::Utils::DATA_PATH() + "Item/BUCKET/", golden));
  EXPECT_EQ(golden, (ItemData{true, false}));
  EXPECT_EQ(store.currentBucket(), store.bucketItems[0]);
  EXPECT_EQ(store.currentBall(), store.ballItems[0]);
  EXPECT_EQ(store.currentWall(), nullptr);  // "No Wall" is in use
  ASSERT_EQ(store.itemDictionary().at(ItemType::BALL).size(), 3u);
  EXPECT_EQ(store.itemDictionary().at(ItemType::BALL)[2], store.ballItems[2]);
}

TEST_F(StoreControllerTest, TheLastItemSavedInUseBecomesCurrent) {
  // The record says unlocked and in use. Red at index 0 also starts in use, so two balls carry the
  // mark: the later one wins, and Red's mark is not cleared.
  store.ballItems[2]->itemData = {false, true};
  store.ballItems[2]->Save();
  store.Init();
  EXPECT_EQ(store.currentBall(), store.ballItems[2]);
  EXPECT_TRUE(store.ballItems[0]->itemData.isUsed);
}

TEST_F(StoreControllerTest, ChoosingWallsAndBuyingWithoutChoosing) {
  store.Init();
  store.SetUseItem(store.wallItems[1]);
  EXPECT_EQ(store.currentWall(), store.wallItems[1]);
  store.SetUseItem(store.wallItems[0]);
  EXPECT_EQ(store.currentWall(), nullptr);

  // Bought but not chosen: unlocked, not in use, and the current ball stays.
  ItemPtr blue = store.ballItems[1];
  blue->itemData.isLocked = false;
  blue->Save();
  EXPECT_EQ(store.currentBall(), store.ballItems[0]);
  // Reads the state back from the file, so the comparison covers what was saved and not just the
  // value set above.
  blue->Load();
  EXPECT_EQ(blue->itemData, (ItemData{false, false}));
}

TEST_F(StoreControllerTest, ASecondInitIsRefused) {
  store.Init();
  // Marked in use on purpose: a second Init that did its work would grow the list to 4 and make
  // this ball current.
  store.ballItems.push_back(MakeItem(4, ItemType::BALL, "Extra", false, true));
  store.Init();
  EXPECT_EQ(store.itemDictionary().at(ItemType::BALL).size(), 3u);
  EXPECT_EQ(store.currentBall(), store.ballItems[0]);
}

}  // namespace

namespace {

// A kind loaded with no look in use (its mark lost) takes its first unlocked look, marked and
// saved; a kind whose looks are all locked keeps none.
TEST_F(StoreControllerTest, AKindWithNoLookInUseTakesItsFirstUnlockedLook) {
  // Saved before Init, because without a file the bucket would begin with its starting state,
  // which is in use.
  store.bucketItems[0]->itemData = {false, false};
  store.bucketItems[0]->Save();
  // With Red locked here and Blue locked from the start, Gold is the first ball that can be taken.
  store.ballItems[0]->itemData = {true, false};
  store.ballItems[0]->Save();
  store.ballItems[2]->itemData = {false, false};
  store.ballItems[2]->Save();
  // The only wall is locked, so the null current wall below means that nothing could be taken, not
  // that "No Wall" was chosen.
  store.wallItems = {MakeItem(1, ItemType::WALL, "Brick", true, false)};
  store.Init();
  EXPECT_EQ(store.currentBucket(), store.bucketItems[0]);
  EXPECT_EQ(store.currentBall(), store.ballItems[2]) << "the first unlocked ball";
  EXPECT_EQ(store.currentWall(), nullptr);
  ItemData saved;
  // Read from disk to show that the new mark was saved; the locked wall's record below must stay
  // unmarked.
  ASSERT_TRUE(Common::Utils::Load("Item-3", Common::Utils::DATA_PATH() + "Item/BALL/", saved));
  EXPECT_EQ(saved, (ItemData{false, true}));
  ASSERT_TRUE(Common::Utils::Load("Item-1", Common::Utils::DATA_PATH() + "Item/WALL/", saved));
  EXPECT_EQ(saved, (ItemData{true, false}));
}

}  // namespace
