/*
 * Derives an item's save path from its id and kind, and moves itemData between memory and that
 * file.
 */
#include "data/item.h"

#include <fmt/format.h>

#include "data/utils.h"

std::string Item::FileName() const { return fmt::format("Item-{}", id); }

std::string Item::Folder() const {
  return Common::Utils::DATA_PATH() + "Item/" + ItemTypeName(type) + "/";
}

void Item::Load() {
  // Unsaved changes are dropped here.
  itemData = ItemData{isLocked, isUsed};
  Common::Utils::Load(FileName(), Folder(), itemData);
}

void Item::Save() { Common::Utils::Save(FileName(), Folder(), itemData); }
