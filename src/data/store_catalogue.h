#pragma once
// The store catalogue file (assets/items.json): the items of each kind in store order.
//
//   { "bucketItems": [ {"id": 0, "itemName": "Classic", "type": "BUCKET",
//       "icon": "procedural:bucket-classic", "isLocked": false, "isUsed": true,
//       "itemPrice": 0, "description": "...", "value": 0}, ... ],
//     "ballItems": [ ... ], "wallItems": [ ... ] }
//
// Every item is of its list's kind, ids are unique within a kind, an item in use is unlocked,
// at most one item of a kind starts in use, and one bucket and one ball start in use (the game
// reads both for every level).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/item.h"
#include "engine/core/status.h"

class StoreController;

class StoreCatalogue {
 public:
  std::vector<ItemPtr> bucketItems;
  std::vector<ItemPtr> ballItems;
  std::vector<ItemPtr> wallItems;

  /// The catalogue's file name under the assets root.
  static constexpr const char* FILE_NAME = "items.json";

  /// Reads and checks the file; a failure names the file and the problem.
  static engine::Expected<StoreCatalogue> Load(const std::filesystem::path& file);
  /// Load of FILE_NAME under the shared assets root (the build's assets or --assets).
  static engine::Expected<StoreCatalogue> LoadFromAssets();
  /// The same from text; origin names it in messages.
  static engine::Expected<StoreCatalogue> Parse(std::string_view text, const std::string& origin);

  /// Hands the three lists to the store.
  void ApplyTo(StoreController& store) const;
};
