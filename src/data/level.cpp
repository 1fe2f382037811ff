/*
 * Maps a level to its save file through mode, band and number; Load seeds levelData first, so the
 * authored values remain when nothing is read.
 */
#include "data/level.h"

#include <fmt/format.h>

#include "data/save_files.h"

std::string Level::FileName() const { return fmt::format("Level-{}", level); }

std::string Level::Folder() const {
  return Common::SaveFiles::DATA_PATH() + ModeName(mode) + "/" + LevelTypeName(type) + "/";
}

void Level::Load() {
  levelData = LeveLData{id, locked, stars};
  Common::SaveFiles::Load(FileName(), Folder(), levelData);
}

void Level::Save() { Common::SaveFiles::Save(FileName(), Folder(), levelData); }
