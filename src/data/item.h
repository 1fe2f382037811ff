#pragma once
// One store item: a look for the bucket, the balls or the side walls, with its saved state.

#include <cstdint>
#include <memory>
#include <string>

#include "core/game_types.h"
#include "data/item_data.h"

class Item {
 public:
  /// The wall item that stands for no walls.
  static constexpr const char* NO_WALL = "No Wall";

  /// Unique within its kind; names its save file.
  int32_t id = 0;
  /// Shown in the store; for buckets and walls also the object template's name.
  std::string itemName;
  ItemType type = ItemType::BUCKET;
  /// Sprite name of the picture ("procedural:ball-red" or an image path); for balls also the
  /// picture of every spawned ball.
  std::string icon;
  /// Starting values of a new save file.
  bool isLocked = true;
  bool isUsed = false;
  /// Price in coins.
  float itemPrice = 0;
  /// The saved state; all logic reads this.
  ItemData itemData;
  /// Shown with the price when a locked item is offered (not for walls).
  std::string description;
  /// For balls: the coin-ball probability while this ball is in use.
  float value = 0;

  /// Fills itemData from the item's save file; a missing or unreadable file is (re)written with
  /// the starting values.
  void Load();
  /// Writes itemData to the item's save file.
  void Save();

  /// "Item-" followed by the id.
  std::string FileName() const;
  /// The save folder + "Item/" + kind name + "/".
  std::string Folder() const;
};

using ItemPtr = std::shared_ptr<Item>;
