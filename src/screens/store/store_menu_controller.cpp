#include "screens/store/store_menu_controller.h"

#include <fmt/format.h>

#include "core/game_constants.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "core/utils.h"
#include "data/level_manager.h"
#include "data/player_controller.h"
#include "data/store_controller.h"
#include "engine/core/scene_object.h"
#include "engine/ui/page_scroller.h"
#include "gameplay/level_controller.h"
#include "screens/framework/ui_manager.h"
#include "screens/popup/popup_controller.h"
#include "screens/store/store_item_view.h"
#include "screens/store/store_menu_view.h"
#include "ui/number_format.h"

void StoreMenuController::OnCreate() {
  UIManager.Reset(UIManager::instance());
  storeMenuView.Reset(object().Get<StoreMenuView>());
}

void StoreMenuController::OnFirstFrame() { poolManager.Reset(PoolManager::instance()); }

void StoreMenuController::OnEnter() {
  BasicController::OnEnter();
  _shown = true;
  AddListener();
  Initialize();
}

void StoreMenuController::Initialize() {
  if (gameManager) {
    if (!storeController) storeController = gameManager->storeController;
    if (!playerController) playerController = gameManager->playerController;
  }
  if (StoreMenuView* view = storeMenuView.get()) view->Show(nullptr);
  if (!poolManager) poolManager.Reset(PoolManager::instance());
  if (PoolManager* pools = poolManager.get())
    pools->ResetAllObjectList(GameConstants::UI_STORE_ITEM);
  // The tiles just went back to the pool: the list keeps only those bound from now on, so a
  // tile that shows another item on this entry is never redrawn for an earlier one.
  viewList.clear();
  CreateItems();
}

void StoreMenuController::OnExit() {
  _shown = false;
  RemoveListener();
  if (StoreMenuView* view = storeMenuView.get()) view->Hide([this] { ShowNextMenu(); });
}

void StoreMenuController::AddListener() {
  StoreMenuView* view = storeMenuView.get();
  if (!view) return;
  _bindings.Add(view->btnClose, [this] { OnClickClose(); });
  if (engine::PageScroller* scroller = view->scrollSnap.get())
    scroller->onPageSelected.Add(this, [this](int) { OnPanelSelected(); });
}

void StoreMenuController::RemoveListener() {
  for (const auto& tile : viewList)
    if (StoreItemView* view = tile.get()) view->RemoveListener();
  _bindings.RemoveAll();
  if (StoreMenuView* view = storeMenuView.get())
    if (engine::PageScroller* scroller = view->scrollSnap.get())
      scroller->onPageSelected.RemoveAll(this);
}

void StoreMenuController::OnClickClose() { OnClickDefault(GameState::MainMenu, 0.2f); }

void StoreMenuController::OnPanelSelected() {
  StoreMenuView* view = storeMenuView.get();
  engine::PageScroller* scroller = view ? view->scrollSnap.get() : nullptr;
  if (scroller) view->SetPanelType(static_cast<ItemType>(scroller->currentPage()));
}

int StoreMenuController::coins() const {
  PlayerController* player = playerController.get();
  return player && player->playerData() ? player->playerData()->coins : 0;
}

void StoreMenuController::CreateItems() {
  StoreMenuView* view = storeMenuView.get();
  StoreController* store = storeController.get();
  PoolManager* pools = poolManager.get();
  if (!view || !store || !pools) return;
  view->SetCoins(coins());
  const auto& colors = LevelManager::instance()->levelColor;
  const auto& items = store->itemDictionary();
  const int kinds = static_cast<int>(items.size());
  for (int k = 0; k < kinds; ++k) {
    auto list = items.find(static_cast<ItemType>(k));
    engine::Transform* page =
        static_cast<size_t>(k) < view->panels.size() ? view->panels[k].get() : nullptr;
    if (list == items.end() || !page) continue;
    for (const ItemPtr& item : list->second) {
      engine::SceneObject* copy = pools->GetObject(GameConstants::UI_STORE_ITEM);
      StoreItemView* tile = copy ? copy->Get<StoreItemView>() : nullptr;
      if (!tile) continue;
      copy->SetParent(&page->object(), true);
      copy->transform().SetLocalScale({1, 1, 1});
      tile->UpdateStoreItemView(*item);
      if (static_cast<size_t>(k) < colors.size()) tile->SetColor(colors[k]);
      tile->AddListener([this](const ItemPtr& tapped) { OnClickStoreItemView(tapped); }, item);
      viewList.emplace_back(tile);
    }
  }
}

void StoreMenuController::UpdateStoreView(const ItemPtr& item) {
  if (!item) return;
  // Ids are unique within a kind only: the tile is the one on the item's own page.
  for (const auto& tile : viewList) {
    StoreItemView* view = tile.get();
    if (!view || view->id != item->id) continue;
    const engine::SceneObject* parent = view->object().parent();
    StoreMenuView* menu = storeMenuView.get();
    const auto kind = static_cast<size_t>(item->type);
    if (menu && kind < menu->panels.size() && menu->panels[kind] &&
        parent != &menu->panels[kind]->object())
      continue;
    view->UpdateStoreItemView(*item);
    break;
  }
  if (StoreMenuView* view = storeMenuView.get()) view->SetCoins(coins());
}

void StoreMenuController::OnClickStoreItemView(const ItemPtr& item) {
  if (!item) return;
  engine::Weak<StoreMenuController> self(this);
  if (item->itemData.isLocked) {
    std::string description =
        fmt::format("UNLOCKED ITEM FOR {} COINS!", FormatGeneral(item->itemPrice));
    if (item->type != ItemType::WALL) description += "\n" + item->description;
    PopupController::ShowPopup(
        "ITEM LOCKED", description, "OK", "", true, false, true,
        [self, item] {
          if (StoreMenuController* store = self.get()) store->Unlock(item);
        },
        nullptr, nullptr);
  } else if (item->itemData.isUsed) {
    PopupController::ShowPopup("ITEM USED", "THE ITEM IS ALREADY IN USE!", "OK", "", true, false,
                               true, nullptr, nullptr, nullptr);
  } else {
    PopupController::ShowPopup(
        "USE ITEM", "DO YOU WANT TO USE THIS ITEM?", "YES", "", true, false, true,
        [self, item] {
          if (StoreMenuController* store = self.get()) store->Use(item);
        },
        nullptr, nullptr);
  }
}

void StoreMenuController::Unlock(const ItemPtr& item) {
  PlayerController* player = playerController.get();
  if (!player) return;
  if (item->itemPrice > static_cast<float>(coins())) {
    engine::Weak<StoreMenuController> self(this);
    Common::Utils::CallNextMethodOnDelay(
        [self] {
          // Left in the meantime (home pressed as the offer closed): the store's popup and its
          // way out of the store would come up over another screen.
          if (StoreMenuController* store = self.get(); !store || !store->_shown) return;
          PopupController::ShowPopup(
              "NOT ENOUGH COINS", "YOU DON'T HAVE ENOUGH COINS TO UNLOCKED THIS ITEM.", "BUY COIN",
              "CANCEL", true, false, true,
              [self] {
                if (StoreMenuController* store = self.get())
                  store->OnClickDefault(GameState::BuyCoin, 0.2f);
              },
              nullptr, nullptr);
        },
        kNotEnoughCoinsDelay);
    return;
  }
  {
    // One purchase on disk, whole: the item first, then the coins it cost.
    Common::SaveFiles::Group purchase;
    item->itemData.isLocked = false;
    item->Save();
    player->AddCoin(-static_cast<int32_t>(item->itemPrice));
  }
  UpdateStoreView(item);
}

void StoreMenuController::Use(const ItemPtr& item) {
  StoreController* store = storeController.get();
  if (!store) return;
  std::vector<ItemPtr> cleared;
  {
    // One change of look on disk, whole: the new look marked first, then the old ones cleared.
    Common::SaveFiles::Group use;
    item->itemData.isUsed = true;
    item->Save();
    auto list = store->itemDictionary().find(item->type);
    if (list != store->itemDictionary().end()) {
      for (const ItemPtr& other : list->second) {
        if (!other || other == item || !other->itemData.isUsed) continue;
        other->itemData.isUsed = false;
        other->Save();
        cleared.push_back(other);
      }
    }
  }
  for (const ItemPtr& other : cleared) UpdateStoreView(other);
  UpdateStoreView(item);
  store->SetUseItem(item);
  if (item->type != ItemType::BALL || !store->currentBall()) return;
  if (gameManager && gameManager->levelController)
    gameManager->levelController->SetCoinProbability(store->currentBall()->value);
}
