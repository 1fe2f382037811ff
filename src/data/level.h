#pragma once
// One level of the catalogue: its authored values and its live, saved progress.

#include <cstdint>
#include <memory>
#include <string>

#include "core/game_types.h"
#include "data/level_data.h"

class Level {
 public:
  /// Identity within its mode; the next level is id + 1 in the same mode, whatever its band.
  int32_t id = 0;
  /// Number shown on its button and used in its save-file name.
  int32_t level = 0;
  /// Build index of the level scene with its obstacles.
  int32_t sceneIndex = 0;
  Mode mode = Mode::NORMAL;
  LevelType type = LevelType::EASY;
  /// Starting values of a new save file.
  bool locked = true;
  int32_t stars = 0;
  /// Balls the level drops or lets the player drop.
  int32_t totalBalls = 0;
  /// Authored with the level; no rule reads it.
  int32_t ballsToCollect = 0;
  /// The live progress; screens read this, never locked and stars.
  LeveLData levelData;

  /// Fills levelData from the level's save file; a missing or unreadable file is (re)written
  /// with the authored starting values.
  void Load();
  /// Writes levelData to the level's save file.
  void Save();

  /// "Level-" followed by the level number.
  std::string FileName() const;
  /// The save folder + mode name + "/" + band name + "/".
  std::string Folder() const;
};

using LevelPtr = std::shared_ptr<Level>;
