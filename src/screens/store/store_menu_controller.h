#pragma once
// The screen of Store: the looks for the bucket, the balls and the walls as tiles on three
// pages, with the player's coin balance. Tapping a tile offers to unlock a locked item for its
// price (the whole coins of it are taken), or to put an unlocked item in use; a ball put in
// use also sets how likely a released ball is a coin ball. Too few coins for an item lead, a
// moment after the offer closes, to a popup whose "BUY COIN" opens the coin menu.
// Every entry rebuilds the tiles from the pool out of the items' saved state. Main thread only.

#include <string>
#include <vector>

#include "data/item.h"
#include "engine/core/component.h"
#include "screens/framework/basic_controller.h"
#include "screens/framework/button_bindings.h"

class PlayerController;
class PoolManager;
class StoreController;
class StoreItemView;
class StoreMenuView;

class StoreMenuController : public BasicController {
 public:
  /// Game-time seconds between the offer's OK and the "NOT ENOUGH COINS" popup: the offer
  /// has closed by then, so the new popup's buttons are not unbound by that closing.
  static constexpr float kNotEnoughCoinsDelay = 0.2f;

  engine::Weak<StoreMenuView> storeMenuView;
  engine::Weak<StoreController> storeController;
  engine::Weak<PlayerController> playerController;
  engine::Weak<PoolManager> poolManager;
  /// The tiles bound on this entry, in the order they were made.
  std::vector<engine::Weak<StoreItemView>> viewList;

  /// Takes the registry and the view.
  void OnCreate() override;
  /// Takes the pool manager.
  void OnFirstFrame() override;
  /// Takes the store and the profile (first time), fades the view in and rebuilds the tiles.
  void Initialize() override;
  /// The state switch to Store, the listeners bound, then Initialize().
  void OnEnter() override;
  /// Unbinds every listener and fades out towards UIType.
  void OnExit() override;

  void AddListener();
  void RemoveListener();
  /// Back to the main menu.
  void OnClickClose();
  /// The label names the page the scroller shows or settles on.
  void OnPanelSelected();
  /// The balance, then one tile per item, page by page in ItemType order, item by item.
  void CreateItems();
  /// The popup of the tapped item: the unlock offer, "ITEM USED" or the use offer.
  void OnClickStoreItemView(const ItemPtr& item);
  /// Redraws the tile of that item and the balance.
  void UpdateStoreView(const ItemPtr& item);

  std::string className() const override { return "StoreMenuController"; }

 private:
  /// The unlock offer's OK: the item for its price, or the "NOT ENOUGH COINS" popup.
  void Unlock(const ItemPtr& item);
  /// The use offer's OK: the item becomes the one of its kind in use.
  void Use(const ItemPtr& item);
  int coins() const;

  ButtonBindings _bindings;
  /// Entered and not yet leaving.
  bool _shown = false;
};
