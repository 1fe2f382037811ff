#include "data/store_controller.h"

#include "engine/core/log.h"

void StoreController::Init() {
  AddItemToDictionary(ItemType::BUCKET);
  AddItemToDictionary(ItemType::BALL);
  AddItemToDictionary(ItemType::WALL);
}

void StoreController::AddItemToDictionary(ItemType type) {
  if (_itemDictionary.count(type)) {
    engine::Log::Warning("Store items of kind {} are loaded already", ItemTypeName(type));
    return;
  }
  const std::vector<ItemPtr>& source = type == ItemType::BUCKET ? bucketItems
                                       : type == ItemType::BALL ? ballItems
                                                                : wallItems;
  std::vector<ItemPtr> list;
  bool anyUsed = false;
  for (const ItemPtr& item : source) {
    if (!item) continue;
    item->Load();
    list.push_back(item);
    if (item->itemData.isUsed) {
      SetUseItem(item);
      anyUsed = true;
    }
  }
  if (!anyUsed) TakeALookInUse(list);
  _itemDictionary.emplace(type, std::move(list));
}

void StoreController::TakeALookInUse(const std::vector<ItemPtr>& list) {
  // A kind whose look in use was lost (a save from before looks were changed whole, a file
  // damaged with no previous copy) takes its first unlocked look, so a level always has a
  // bucket and balls to show.
  for (const ItemPtr& item : list) {
    if (item->itemData.isLocked) continue;
    engine::Log::Warning("No {} look was in use; {} is in use again", ItemTypeName(item->type),
                         item->itemName);
    item->itemData.isUsed = true;
    item->Save();
    SetUseItem(item);
    return;
  }
}

void StoreController::SetUseItem(const ItemPtr& item) {
  if (!item) return;
  switch (item->type) {
    case ItemType::WALL:
      SetWall(item->itemName == Item::NO_WALL ? nullptr : item);
      break;
    case ItemType::BALL:
      SetBall(item);
      break;
    case ItemType::BUCKET:
      SetBucket(item);
      break;
  }
}
