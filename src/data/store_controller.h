#pragma once
// Owns the store items, loads their saved state at start-up and knows the look in use of each
// kind: one per kind once loaded, when the kind has an unlocked look.

#include <map>
#include <vector>

#include "core/game_types.h"
#include "data/item.h"
#include "engine/core/behaviour.h"

class StoreController : public engine::Behaviour {
 public:
  /// Items of each kind in store order; set by the scene from the store catalogue file.
  std::vector<ItemPtr> bucketItems;
  std::vector<ItemPtr> ballItems;
  std::vector<ItemPtr> wallItems;

  /// Loads every item (buckets, balls, walls) and takes the in-use ones as current. Runs once;
  /// a second call is refused with a warning.
  void Init();
  /// Makes the item the current one of its kind; "No Wall" clears the current wall. Does not
  /// change any itemData.
  void SetUseItem(const ItemPtr& item);

  const std::map<ItemType, std::vector<ItemPtr>>& itemDictionary() const { return _itemDictionary; }
  const ItemPtr& currentBucket() const { return _currentBucket; }
  const ItemPtr& currentBall() const { return _currentBall; }
  /// Null when "No Wall" is chosen (no walls are built).
  const ItemPtr& currentWall() const { return _currentWall; }

 private:
  void AddItemToDictionary(ItemType type);
  /// A kind loaded with no look in use takes its first unlocked one (marked and saved); none
  /// when every look of the kind is locked.
  void TakeALookInUse(const std::vector<ItemPtr>& list);
  void SetBucket(const ItemPtr& item) { _currentBucket = item; }
  void SetBall(const ItemPtr& item) { _currentBall = item; }
  void SetWall(const ItemPtr& item) { _currentWall = item; }

  std::map<ItemType, std::vector<ItemPtr>> _itemDictionary;
  ItemPtr _currentBucket;
  ItemPtr _currentBall;
  ItemPtr _currentWall;
};
