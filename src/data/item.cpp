/*
 * Keeps each store item's state in a file of its own: a BALL with id 3 uses "Item-3" under
 * "Item/BALL/".
 */
#include "data/item.h"

#include <fmt/format.h>

#include "data/save_files.h"

std::string Item::FileName() const { return fmt::format("Item-{}", id); }

std::string Item::Folder() const {
  return Common::SaveFiles::DATA_PATH() + "Item/" + ItemTypeName(type) + "/";
}

void Item::Load() {
  // Set before loading, because a new file is written from these values.
  itemData = ItemData{isLocked, isUsed};
  Common::SaveFiles::Load(FileName(), Folder(), itemData);
}

void Item::Save() { Common::SaveFiles::Save(FileName(), Folder(), itemData); }
