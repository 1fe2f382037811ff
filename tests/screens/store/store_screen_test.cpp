// The store screen on the whole game: a tile per item on its kind's page, the three offers of a
// tapped tile, buying with the balance (whole coins only), the delayed "NOT ENOUGH COINS" popup
// and its way to the coin menu, and putting a look in use (one per kind, saved at once, the
// ball's coin chance handed to the level). Items are picked by their state, not their names, so
// the tests hold for any catalogue with a locked item of each kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/game_constants.h"
#include "core/utils.h"
#include "data/item.h"
#include "data/item_look.h"
#include "data/level_manager.h"
#include "data/player_controller.h"
#include "data/player_data.h"
#include "data/store_controller.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/page_scroller.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gameplay/ball.h"
#include "gameplay/level_controller.h"
#include "screens/popup/popup_controller.h"
#include "screens/screen_fixture.h"
#include "screens/store/store_item_view.h"
#include "screens/store/store_menu_controller.h"
#include "screens/store/store_menu_view.h"
#include "ui/number_format.h"

namespace {

// Tests act by tapping and then compare up to three records of the same fact: the widgets on
// screen, the live item and player objects, and the saved files. GoToStore comes before any helper
// that looks for tiles or taps them. TapItem leaves the popup open, PressPopup answers it, and the
// time to wait after that is up to the caller.
class StoreScreenTest : public ScreenFixture {
 protected:
  StoreMenuController& store() { return *manager().storeMenuController; }
  StoreMenuView& view() { return *store().storeMenuView; }
  StoreController& items() { return *manager().storeController; }
  PlayerController& player() { return *manager().playerController; }
  PopupController& popup() { return *manager().popupController; }
  int coins() { return player().playerData()->coins; }

  /// From the start through the main menu's store button, faded in and taking touches.
  void GoToStore() {
    // A test may already have run a frame of its own to reach the items; one more here does no
    // harm.
    Frames(1);
    Seconds(0.25f);
    Tap(ButtonOf(GameState::MainMenu, "btnStore"));
    Seconds(0.5f);
    // A fatal assertion returns from this helper only, so the calling test still carries on after
    // a failure here.
    ASSERT_EQ(state(), GameState::Store);
  }
  // AddCoin takes a change, not a total, so the difference is passed: with 5 coins and a target of
  // 2 it gets -3.
  void SetCoins(int amount) { player().AddCoin(amount - coins()); }

  const std::vector<ItemPtr>& Kind(ItemType type) { return items().itemDictionary().at(type); }
  /// The first item of a kind in that state.
  ItemPtr First(ItemType type, bool locked, bool used = false) {
    // Both flags must match, and the first hit in catalogue order wins. Without the third argument
    // the item in use is passed over, so asking for an unlocked item gives one that can still be
    // put in use.
    for (const ItemPtr& item : Kind(type))
      if (item->itemData.isLocked == locked && item->itemData.isUsed == used) return item;
    // This records a failure without stopping the test, and the result is null. Callers therefore
    // assert on the item before they read from it.
    ADD_FAILURE() << "no item of kind " << ItemTypeName(type) << " locked " << locked;
    return nullptr;
  }
  /// The tiles on a page, in page order.
  std::vector<StoreItemView*> Tiles(ItemType type) {
    std::vector<StoreItemView*> tiles;
    // The numeric value of the kind is the index of its panel, so the order of ItemType and the
    // order of the panels have to agree. Inactive children and children without a StoreItemView
    // are not counted.
    for (engine::SceneObject* child :
         view().panels.at(static_cast<size_t>(type))->object().children())
      if (auto* tile = child->Get<StoreItemView>(); tile && child->activeSelf())
        tiles.push_back(tile);
    return tiles;
  }
  StoreItemView& TileOf(const ItemPtr& item) {
    // Ids are unique only within a kind, so the search stays on the page of the item's own kind.
    for (StoreItemView* tile : Tiles(item->type))
      if (tile->id == item->id) return *tile;
    ADD_FAILURE() << "no tile for " << item->itemName;
    // A reference has to be returned even after the failure, so the first tile stands in. On an
    // empty page at(0) throws instead.
    return *Tiles(item->type).at(0);
  }
  /// Shows the item's page, then taps its tile and waits for the popup to open.
  void TapItem(const ItemPtr& item) {
    // The tap goes to the tile's place on screen, so its page has to be showing. Only one frame
    // follows the page change, which is too short for a scroll to play out.
    view().scrollSnap->GoToPage(static_cast<int>(item->type), false);
    Frames(1);
    Tap(*TileOf(item).btnItem);
    Seconds(0.3f);
  }
  // Returns without waiting, so a test can look at the state directly after the press, before the
  // popup's delayed effects. Callers that need those effects add their own Seconds.
  void PressPopup(const char* button) {
    Tap(ButtonOf(*engine::Scenes().FindObject("Popup"), button));
  }
  std::string Title() { return popup().txtTitle->text; }
  std::string Description() { return popup().txtDescription->text; }
  std::string OkText() { return popup().txtOk->text; }
  /// The item's saved state as a fresh start reads it.
  static ItemData Saved(const Item& item) {
    // Loading into a copy leaves the live item, which the game goes on using, as it is.
    Item copy = item;
    // Cleared first, so that what comes back is not simply the live state carried over by the
    // copy.
    copy.itemData = {};
    copy.Load();
    return copy.itemData;
  }
  /// The profile's balance as a fresh start reads it.
  static int SavedCoins() {
    PlayerData data;
    // A load that fails is reported here, and the balance returned is then just the default of a
    // new PlayerData.
    EXPECT_TRUE(
        Common::Utils::Load(PlayerController::PLAYER_DATA, GameConstants::DATA_DIRECTORY(), data));
    return data.coins;
  }
  /// Buys (with just enough coins) and puts in use, through the popups.
  void BuyAndUse(const ItemPtr& item) {
    // Enough only when the price is whole. The cast turns 2.5 into 2 coins, and a price of 2.5 is
    // refused at 2 coins, so items with a fraction in their price can't be bought through this
    // helper.
    SetCoins(static_cast<int>(item->itemPrice));
    TapItem(item);
    PressPopup("okButton");
    Seconds(0.5f);
    // Stops before Use when the purchase failed, since a locked item would bring up the wrong
    // offer.
    ASSERT_FALSE(item->itemData.isLocked) << item->itemName;
    Use(item);
  }
  // The item must be unlocked and not yet in use, because the other two states open popups with
  // other titles.
  void Use(const ItemPtr& item) {
    TapItem(item);
    // Checked before the press, as okButton is shared by the offers and would otherwise confirm a
    // different one.
    ASSERT_EQ(Title(), "USE ITEM");
    PressPopup("okButton");
    Seconds(0.5f);
  }
};

TEST_F(StoreScreenTest, EveryItemHasATileOnItsKindsPageInStoreOrderInItsBandColour) {
  GoToStore();
  const auto& colors = LevelManager::instance()->levelColor;
  for (ItemType type : {ItemType::BUCKET, ItemType::BALL, ItemType::WALL}) {
    const std::vector<ItemPtr>& kind = Kind(type);
    std::vector<StoreItemView*> tiles = Tiles(type);
    // Fatal, because the loop below uses one index for both lists and would run past the end of
    // the shorter one.
    ASSERT_EQ(tiles.size(), kind.size()) << ItemTypeName(type);
    for (size_t i = 0; i < kind.size(); ++i) {
      const Item& item = *kind[i];
      StoreItemView& tile = *tiles[i];
      EXPECT_EQ(tile.id, item.id) << item.itemName;
      EXPECT_EQ(tile.txtName->text, item.itemName);
      EXPECT_EQ(tile.txtPrice->text, FormatGeneral(item.itemPrice)) << item.itemName;
      EXPECT_EQ(tile.goLocked->activeSelf(), item.itemData.isLocked) << item.itemName;
      EXPECT_EQ(tile.goUsed->activeSelf(), item.itemData.isUsed) << item.itemName;
      // The frame's colour depends on the kind alone, with the kind's number as index into
      // levelColor, while the icon's colour comes from the item's own look.
      EXPECT_EQ(tile.imgRect->color, colors.at(static_cast<size_t>(type))) << item.itemName;
      EXPECT_EQ(tile.imgIcon->color, ItemLook::Resolve(item.icon).color) << item.itemName;
      // A ball's tile draws the balls' outline over it, so it stands out on the tile; the
      // other kinds have none.
      const bool ball = type == ItemType::BALL;
      EXPECT_EQ(tile.imgIconOverlay->object().activeSelf(), ball) << item.itemName;
    }
  }
  // No coins have been given to the profile at this point.
  EXPECT_EQ(view().txtCoins->text, "0");
}

TEST_F(StoreScreenTest, TheIconFrameTakesThePicturesProportionsUpToOneToThree) {
  GoToStore();
  for (ItemType type : {ItemType::BUCKET, ItemType::BALL, ItemType::WALL}) {
    for (const ItemPtr& item : Kind(type)) {
      const engine::Rect size = ItemLook::Resolve(item->icon).WorldSprite(0).pixelRect();
      // Width over height, so tall pictures are below 1. A wall forty times as tall as wide gives
      // 0.025, which the clamp raises to one third; a picture of 2:1 stays at 2.
      const float aspect = size.width / size.height;
      // Pictures beyond 1:3 (the walls are forty times as tall as wide) show a part of them.
      const float shown = std::clamp(aspect, 1.0f / 3, 3.0f);
      EXPECT_FLOAT_EQ(TileOf(item).arfIcon->aspectRatio, shown) << item->itemName;
    }
  }
}

TEST_F(StoreScreenTest, ThePageLabelNamesThePageTheScrollerSettlesOn) {
  GoToStore();
  EXPECT_EQ(view().txtStoreType->text, "BUCKETS");
  EXPECT_FALSE(view().btnPreviousPage->interactable) << "no page before the first";
  Tap(*view().btnNextPage);
  // The label is read only after the scroll has had time to settle, here and after the later page
  // turns.
  Seconds(0.4f);
  EXPECT_EQ(view().scrollSnap->currentPage(), 1);
  EXPECT_EQ(view().txtStoreType->text, "BALLS");
  Tap(*view().btnNextPage);
  Seconds(0.4f);
  EXPECT_EQ(view().txtStoreType->text, "WALLS");
  EXPECT_FALSE(view().btnNextPage->interactable) << "no page after the last";
  EXPECT_TRUE(view().btnPreviousPage->interactable);
  Tap(*view().btnPreviousPage);
  Seconds(0.4f);
  EXPECT_EQ(view().txtStoreType->text, "BALLS");
}

TEST_F(StoreScreenTest, ASwipeAnywhereOnThePagesTurnsThemAndTheLabelFollows) {
  GoToStore();
  const engine::Rect area =
      view().scrollSnap->object().Get<engine::RectTransform>()->GetScreenRect();
  // The second bucket tile is used, so the catalogue needs at least two buckets. Only the height
  // of its centre matters below; the swipe itself runs across the whole page.
  const engine::Rect tile = Tiles(ItemType::BUCKET)
                                .at(1)
                                ->btnItem->object()
                                .Get<engine::RectTransform>()
                                ->GetScreenRect();
  struct Case {
    const char* from;
    float y;
  };
  // Below the tiles (the page's empty part), and across a tile's button.
  for (Case c : {Case{"between the tiles", area.y + area.height * 0.1f},
                 Case{"on a tile", tile.center().y}}) {
    // The first case ends on page 1, so each case has to start again from the first page.
    view().scrollSnap->GoToPage(0, false);
    Frames(1);
    // From 90% to 10% of the page's width, right to left, which leads to the next page.
    const engine::Vec2 from{area.x + area.width * 0.9f, c.y}, to{area.x + area.width * 0.1f, c.y};
    eng.input().Queue(engine::Input::RawKind::Down, 0, from);
    Frames(1);
    // One move a frame, as a finger would do it: each step covers a thirtieth of the way, and the
    // last one, with i at 30, lands exactly on the end point where the finger is lifted.
    for (int i = 1; i <= 30; ++i) {
      eng.input().Queue(engine::Input::RawKind::Move, 0, from + (to - from) * (i / 30.0f));
      Frames(1);
    }
    eng.input().Queue(engine::Input::RawKind::Up, 0, to);
    Seconds(0.5f);
    EXPECT_EQ(view().scrollSnap->currentPage(), 1) << c.from;
    EXPECT_EQ(view().txtStoreType->text, "BALLS") << c.from;
    // In the second case the finger passes over a tile's button, so a press that isn't cancelled
    // by the drag would open an offer here.
    EXPECT_FALSE(popup().isOpen()) << c.from << ": a swipe is not a tap on a tile";
  }
}

TEST_F(StoreScreenTest, TheLockedOfferNamesThePriceAndTheDescriptionExceptForWalls) {
  GoToStore();
  struct Case {
    ItemType type;
    bool described;
  };
  for (Case c :
       {Case{ItemType::BUCKET, true}, Case{ItemType::BALL, true}, Case{ItemType::WALL, false}}) {
    ItemPtr item = First(c.type, true);
    ASSERT_TRUE(item);
    TapItem(item);
    // The price goes through the same formatting as on the tile, so a fraction would show in both.
    std::string expected = "UNLOCKED ITEM FOR " + FormatGeneral(item->itemPrice) + " COINS!";
    if (c.described) expected += "\n" + item->description;
    EXPECT_TRUE(popup().isOpen());
    EXPECT_EQ(Title(), "ITEM LOCKED");
    EXPECT_EQ(Description(), expected);
    EXPECT_EQ(OkText(), "OK");
    EXPECT_EQ(popup().shownButtons(), (std::vector<std::string>{"okButton", "closeButton"}));
    PressPopup("closeButton");
    // The popup has to be gone before the next round taps a tile beneath it.
    Seconds(0.4f);
    EXPECT_TRUE(item->itemData.isLocked) << "closing buys nothing";
  }
}

TEST_F(StoreScreenTest, ExactlyThePriceUnlocksTheItemLeavesNoCoinAndSavesBoth) {
  GoToStore();
  ItemPtr item = First(ItemType::BUCKET, true);
  ASSERT_TRUE(item);
  const int price = static_cast<int>(item->itemPrice);
  // With a free item, a balance of 0 afterwards would say nothing about the payment.
  ASSERT_GT(price, 0);
  // The price must be whole for this to be exact, since the cast above drops any fraction.
  SetCoins(price);
  TapItem(item);
  PressPopup("okButton");
  Seconds(0.5f);
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(SavedCoins(), 0);
  EXPECT_FALSE(item->itemData.isLocked);
  EXPECT_FALSE(item->itemData.isUsed) << "bought, not put in use";
  // Read back from storage, so an unlock that changed only the live item fails here.
  EXPECT_FALSE(Saved(*item).isLocked);
  EXPECT_FALSE(TileOf(item).goLocked->activeSelf());
  EXPECT_EQ(view().txtCoins->text, "0");
  EXPECT_FALSE(popup().isOpen()) << "no second popup after a purchase";

  TapItem(item);
  EXPECT_EQ(Title(), "USE ITEM") << "a further tap offers to use it";
  EXPECT_EQ(Description(), "DO YOU WANT TO USE THIS ITEM?");
  EXPECT_EQ(OkText(), "YES");
}

TEST_F(StoreScreenTest, OneCoinLessShowsNotEnoughCoinsAfterTheOfferClosesAndChangesNothing) {
  GoToStore();
  ItemPtr item = First(ItemType::BALL, true);
  ASSERT_TRUE(item);
  SetCoins(static_cast<int>(item->itemPrice) - 1);
  // Read back from the player, so the later comparison rests on the balance the game really held.
  const int before = coins();
  TapItem(item);
  PressPopup("okButton");
  EXPECT_EQ(Title(), "ITEM LOCKED") << "the offer closes first";
  // Directly after the press the popup already counts as closed, though its title still carries
  // the offer's text. The second popup opens only after a delay, which the wait below covers.
  EXPECT_FALSE(popup().isOpen());
  Seconds(0.4f);
  EXPECT_TRUE(popup().isOpen());
  EXPECT_EQ(Title(), "NOT ENOUGH COINS");
  EXPECT_EQ(Description(), "YOU DON'T HAVE ENOUGH COINS TO UNLOCKED THIS ITEM.");
  EXPECT_EQ(OkText(), "BUY COIN");
  EXPECT_EQ(popup().shownButtons(), (std::vector<std::string>{"okButton", "closeButton"}));
  EXPECT_EQ(coins(), before);
  EXPECT_TRUE(item->itemData.isLocked);
  // A refused purchase must not reach the saved state either.
  EXPECT_TRUE(Saved(*item).isLocked);

  PressPopup("closeButton");
  Seconds(0.5f);
  EXPECT_EQ(state(), GameState::Store) << "closing the popup leaves the store as it was";
  EXPECT_FALSE(popup().isOpen());
  EXPECT_TRUE(TileOf(item).goLocked->activeSelf());
}

TEST_F(StoreScreenTest, BuyCoinLeavesTheStoreForTheCoinMenu) {
  GoToStore();
  ItemPtr item = First(ItemType::WALL, true);
  ASSERT_TRUE(item);
  // The balance is still 0, so any locked wall with a price above 0 is refused.
  TapItem(item);
  PressPopup("okButton");
  Seconds(0.4f);
  ASSERT_EQ(Title(), "NOT ENOUGH COINS");
  // The same button as before, but it now carries BUY COIN and leaves the store.
  PressPopup("okButton");
  Seconds(0.5f);
  EXPECT_EQ(state(), GameState::BuyCoin);
  EXPECT_EQ(manager().previousState(), GameState::Store);
  EXPECT_FLOAT_EQ(Group(GameState::Store).alpha, 0) << "the store has faded out";
}

TEST_F(StoreScreenTest, APriceWithAFractionShowsItAndCostsItsWholeCoins) {
  ItemPtr item;
  // Before the store is first entered, so its tiles show the new price.
  Frames(1);
  item = First(ItemType::BUCKET, true);
  ASSERT_TRUE(item);
  // Only the live item changes, and the tiles take the price from it when the store is entered.
  item->itemPrice = 2.5f;
  GoToStore();
  EXPECT_EQ(TileOf(item).txtPrice->text, "2.5");
  struct Case {
    int coins;
    bool unlocked;
    int left;
  };
  // Having enough is judged on the full price, while the charge drops the fraction: 2 coins are
  // below 2.5 and stay 2, and 3 coins pay 2 and leave 1. The refused case has to come first, since
  // the item stays unlocked after the other.
  for (Case c : {Case{2, false, 2}, Case{3, true, 1}}) {
    SetCoins(c.coins);
    TapItem(item);
    // Those 27 characters end with COINS, which leaves out the exclamation mark and the
    // description.
    EXPECT_EQ(Description().substr(0, 27), "UNLOCKED ITEM FOR 2.5 COINS") << c.coins;
    PressPopup("okButton");
    Seconds(0.5f);
    EXPECT_EQ(!item->itemData.isLocked, c.unlocked) << c.coins;
    EXPECT_EQ(coins(), c.left) << c.coins;
    // Only the refused round leaves a popup open, and it has to be closed before the next round
    // can tap the tile.
    if (popup().isOpen()) {
      EXPECT_EQ(Title(), "NOT ENOUGH COINS") << c.coins;
      PressPopup("closeButton");
      Seconds(0.4f);
    }
  }
}

TEST_F(StoreScreenTest, TheItemInUseOffersNothingButItsMark) {
  GoToStore();
  ItemPtr item = First(ItemType::BALL, false, true);
  ASSERT_TRUE(item);
  TapItem(item);
  EXPECT_EQ(Title(), "ITEM USED");
  EXPECT_EQ(Description(), "THE ITEM IS ALREADY IN USE!");
  EXPECT_EQ(OkText(), "OK");
  PressPopup("okButton");
  Seconds(0.5f);
  // OK merely closes this popup; it doesn't take the item out of use.
  EXPECT_TRUE(item->itemData.isUsed);
  EXPECT_EQ(items().currentBall(), item);
  EXPECT_FALSE(popup().isOpen());
}

TEST_F(StoreScreenTest, UsingAnItemMovesTheInUseMarkWithinItsKindOnlyAndSavesIt) {
  GoToStore();
  ItemPtr oldBall = First(ItemType::BALL, false, true);
  ItemPtr oldBucket = items().currentBucket();
  ItemPtr ball = First(ItemType::BALL, true);
  ASSERT_TRUE(oldBall && oldBucket && ball);
  // Every check below compares against the items picked above, so those had to be chosen before
  // the mark moves.
  BuyAndUse(ball);

  EXPECT_TRUE(ball->itemData.isUsed);
  EXPECT_FALSE(oldBall->itemData.isUsed);
  EXPECT_TRUE(Saved(*ball).isUsed);
  EXPECT_FALSE(Saved(*oldBall).isUsed);
  EXPECT_TRUE(TileOf(ball).goUsed->activeSelf());
  EXPECT_FALSE(TileOf(oldBall).goUsed->activeSelf());
  EXPECT_EQ(items().currentBall(), ball);
  int used = 0;
  // Each flag counts as 0 or 1, so the sum is the number of balls in use.
  for (const ItemPtr& each : Kind(ItemType::BALL)) used += each->itemData.isUsed;
  EXPECT_EQ(used, 1) << "one ball in use";
  EXPECT_TRUE(oldBucket->itemData.isUsed) << "another kind keeps its look";
  EXPECT_TRUE(TileOf(oldBucket).goUsed->activeSelf());
  EXPECT_EQ(items().currentBucket(), oldBucket);
  // Ids repeat across kinds: the tile of the bucket with the ball's id shows that bucket still.
  for (const ItemPtr& bucket : Kind(ItemType::BUCKET)) {
    // Only the bucket that shares the new ball's id is of interest. When no bucket has that id,
    // the loop checks nothing.
    if (bucket->id != ball->id) continue;
    EXPECT_EQ(TileOf(bucket).txtName->text, bucket->itemName);
    EXPECT_EQ(TileOf(bucket).goUsed->activeSelf(), bucket->itemData.isUsed);
  }
}

TEST_F(StoreScreenTest, TheBallInUseGivesTheLevelItsCoinChanceAndItsLook) {
  GoToStore();
  ItemPtr ball = First(ItemType::BALL, true);
  ASSERT_TRUE(ball);
  // If the chances were equal, the comparison after the purchase would pass even when nothing had
  // been handed over.
  ASSERT_NE(ball->value, manager().levelController->coinProbability());
  BuyAndUse(ball);
  EXPECT_FLOAT_EQ(manager().levelController->coinProbability(), ball->value);

  // The next released ball wears the look.
  LevelManager& levels = *LevelManager::instance();
  // Mode and level are set directly, without going through the level screens. One hole then
  // replaces the level's own, and SetStartDrop begins the release of balls.
  levels.SetMode(Mode::NORMAL);
  levels.SetLevel(levels.normalLevelData.at(0).levelList.at(0));
  LevelController& level = *manager().levelController;
  level.holePositions = {{0, 4, 0}};
  level.SetStartDrop(true);
  Ball* spawned = nullptr;
  // At most 1200 frames, 20 seconds at 60 frames a second, and the loop ends as soon as a ball is
  // found.
  for (int i = 0; i < 60 * 20 && !spawned; ++i) {
    Frames(1);
    eng.scenes().Visit([&](engine::SceneObject& object) {
      if (!object.activeInHierarchy()) return false;
      // Coins are balls too, but they are passed over here because the check is about a ball that
      // wears the chosen look.
      if (Ball* b = object.Get<Ball>(); b && b->type != BallType::COIN) spawned = b;
      return true;
    });
  }
  ASSERT_NE(spawned, nullptr);
  auto* renderer = spawned->object().GetInChildren<engine::SpriteRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->color(), ItemLook::Resolve(ball->icon).color);
}

TEST_F(StoreScreenTest, NoWallLeavesNoCurrentWallAndAnotherWallBecomesIt) {
  GoToStore();
  ItemPtr noWall;
  for (const ItemPtr& wall : Kind(ItemType::WALL))
    if (wall->itemName == Item::NO_WALL) noWall = wall;
  // Buying this wall also takes the mark off whichever wall had it. Only then is the no-wall item
  // sure to be out of use, which Use requires.
  ItemPtr brick = First(ItemType::WALL, true);
  ASSERT_TRUE(noWall && brick);
  BuyAndUse(brick);
  EXPECT_EQ(items().currentWall(), brick);
  Use(noWall);
  // The no-wall item carries the in-use mark like any other wall, yet the store reports null for
  // it, so code that reads the current wall has to expect null.
  EXPECT_EQ(items().currentWall(), nullptr);
  EXPECT_TRUE(noWall->itemData.isUsed);
  EXPECT_FALSE(brick->itemData.isUsed);
  EXPECT_FALSE(Saved(*brick).isUsed);
}

TEST_F(StoreScreenTest, AnotherEntryRebuildsTheTilesWithOneHandlerEach) {
  GoToStore();
  Tap(*view().btnClose);
  Seconds(0.5f);
  ASSERT_EQ(state(), GameState::MainMenu);
  Tap(ButtonOf(GameState::MainMenu, "btnStore"));
  Seconds(0.5f);
  ASSERT_EQ(state(), GameState::Store);
  EXPECT_EQ(Tiles(ItemType::BUCKET).size(), Kind(ItemType::BUCKET).size());
  // The list spans all three kinds, so views left over from the first visit would make it too
  // long.
  EXPECT_EQ(store().viewList.size(), Kind(ItemType::BUCKET).size() + Kind(ItemType::BALL).size() +
                                         Kind(ItemType::WALL).size());

  // One tap buys once: a second handler would charge twice or open a second popup.
  ItemPtr item = First(ItemType::BUCKET, true);
  ASSERT_TRUE(item);
  // Twice the price leaves room for a second charge to show: at a price of 100, one purchase
  // leaves 100 of the 200 coins and two would leave 0.
  SetCoins(static_cast<int>(item->itemPrice) * 2);
  TapItem(item);
  PressPopup("okButton");
  Seconds(0.5f);
  EXPECT_EQ(coins(), static_cast<int>(item->itemPrice));
  EXPECT_FALSE(popup().isOpen());
}

TEST_F(StoreScreenTest, AStoreLeftBeforeTheNotEnoughPopupShowsNoneOverTheNextScreen) {
  GoToStore();
  ItemPtr item = First(ItemType::BUCKET, true);
  ASSERT_TRUE(item);
  // With a balance of 0 the press below leads to the delayed popup, provided the bucket costs
  // something.
  TapItem(item);
  PressPopup("okButton");
  Seconds(0.1f);  // the offer has shrunk and takes no more touches
  Tap(*view().btnClose);
  // Longer than the 0.4 seconds in which the popup appears when the store stays open, so a late
  // one would be seen.
  Seconds(0.6f);
  EXPECT_EQ(state(), GameState::MainMenu);
  EXPECT_FALSE(popup().isOpen()) << "no store popup over the main menu";
}

TEST_F(StoreScreenTest, ALeavingStoreTakesNoMoreTaps) {
  GoToStore();
  ItemPtr item = First(ItemType::BUCKET, true);
  ASSERT_TRUE(item);
  Tap(*view().btnClose);
  // No wait separates the two taps, so this one arrives while the store is still fading out.
  Tap(*TileOf(item).btnItem);
  Seconds(0.5f);
  EXPECT_EQ(state(), GameState::MainMenu);
  EXPECT_FALSE(popup().isOpen());
}

}  // namespace

namespace {

namespace fs = std::filesystem;

/// The store with a catalogue of the test's own: kBuckets buckets, made from the shipped ones.
class CrowdedStoreTest : public StoreScreenTest {
 protected:
  static constexpr int kBuckets = 11;

  // Builds an assets folder inside the test's own folder: links to the shipped entries plus a
  // catalogue written here. It has to be finished before the game starts, because startOptions
  // tells the game where to read its assets.
  void BeforeStart() override {
    const fs::path assets = folder / "assets";
    fs::create_directories(assets);
    const fs::path shipped = CATCHFALL_ASSETS_DIR;
    // The catalogue must not be linked. Writing items.json below would follow the link and
    // overwrite the shipped file.
    for (const auto& entry : fs::directory_iterator(shipped))
      if (entry.path().filename() != "items.json")
        fs::create_symlink(entry.path(), assets / entry.path().filename());
    nlohmann::json items;
    std::ifstream(shipped / "items.json") >> items;
    nlohmann::json buckets = nlohmann::json::array();
    for (int i = 0; i < kBuckets; ++i) {
      // The shipped buckets are reused in turn: with 4 of them, number 5 is made from entry 1. At
      // least one must exist, or the remainder would divide by zero.
      nlohmann::json bucket =
          items["bucketItems"][static_cast<size_t>(i) % items["bucketItems"].size()];
      bucket["id"] = i;
      bucket["itemName"] =
          i == 0 ? bucket["itemName"].get<std::string>() : "Bucket number " + std::to_string(i);
      // Exactly one bucket starts in use, and it is also the only one unlocked.
      bucket["isUsed"] = i == 0;
      bucket["isLocked"] = i != 0;
      // Prices run from 0.5 to 10000.5, which gives long labels for the fit check and a half coin
      // for the purchase at the end.
      bucket["itemPrice"] = 1000 * i + 0.5;
      buckets.push_back(bucket);
    }
    items["bucketItems"] = buckets;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game opens it.
    std::ofstream(assets / "items.json") << items.dump();
    startOptions.assetsDir = assets.string();
  }
};

TEST_F(CrowdedStoreTest, ElevenTilesFitTheirPageWithoutTouchingEachOther) {
  GoToStore();
  std::vector<StoreItemView*> tiles = Tiles(ItemType::BUCKET);
  ASSERT_EQ(tiles.size(), static_cast<size_t>(kBuckets));
  const engine::Rect page =
      view().scrollSnap->object().Get<engine::RectTransform>()->GetScreenRect();
  std::vector<engine::Rect> rects;
  for (StoreItemView* tile : tiles) {
    const engine::Rect r = tile->btnItem->object().Get<engine::RectTransform>()->GetScreenRect();
    EXPECT_GE(r.x, page.x);
    EXPECT_GE(r.y, page.y);
    EXPECT_LE(r.xMax(), page.xMax());
    EXPECT_LE(r.yMax(), page.yMax());
    // Tiles squashed to no height would pass the overlap check below without being usable.
    EXPECT_GT(r.height, 0);
    // Each tile is compared with those before it, so every pair is checked once: 55 pairs for 11
    // tiles.
    for (const engine::Rect& other : rects) {
      // One gap in either direction is enough, and sharing an edge still counts as apart.
      const bool apart =
          r.xMax() <= other.x || other.xMax() <= r.x || r.yMax() <= other.y || other.yMax() <= r.y;
      EXPECT_TRUE(apart) << "tiles overlap";
    }
    rects.push_back(r);
    EXPECT_FALSE(tile->txtName->overflowing()) << tile->txtName->text;
    EXPECT_FALSE(tile->txtPrice->overflowing()) << tile->txtPrice->text;
  }
  // Every tile can be bought from its place.
  const ItemPtr last = Kind(ItemType::BUCKET).back();
  // The last bucket costs 10000.5, so this gives 10001 coins: enough for the full price, of which
  // 10000 are charged and 1 stays.
  SetCoins(static_cast<int>(last->itemPrice) + 1);
  TapItem(last);
  EXPECT_EQ(Title(), "ITEM LOCKED");
  PressPopup("okButton");
  Seconds(0.5f);
  EXPECT_FALSE(last->itemData.isLocked);
  EXPECT_EQ(coins(), 1) << "the half coin of the price is not taken";
}

}  // namespace
