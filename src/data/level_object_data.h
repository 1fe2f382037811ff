#pragma once
// The levels of one difficulty band, in display order.

#include <vector>

#include "core/game_types.h"
#include "data/level.h"

struct LevelObjectData {
  LevelType type = LevelType::EASY;
  std::vector<LevelPtr> levelList;
};
