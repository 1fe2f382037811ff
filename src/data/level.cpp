/*
 * Derives a level's save path from its mode, band and number, and moves levelData between memory
 * and that file.
 */
#include "data/level.h"

#include <fmt/format.h>

#include "data/utils.h"

std::string Level::FileName() const { return fmt::format("Level-{}", level); }

std::string Level::Folder() const {
  return Common::Utils::DATA_PATH() + ModeName(mode) + "/" + LevelTypeName(type) + "/";
}

void Level::Load() {
  // Unsaved progress is dropped here.
  levelData = LeveLData{id, locked, stars};
  Common::Utils::Load(FileName(), Folder(), levelData);
}

void Level::Save() { Common::Utils::Save(FileName(), Folder(), levelData); }
