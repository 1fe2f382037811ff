#pragma once
// The level catalogue file (assets/levels.json): both modes' bands with their levels.
//
//   { "normalLevelData": [ {"type": "EASY", "levelList": [ {"id": 1, "level": 1,
//       "sceneIndex": 1, "mode": "NORMAL", "type": "EASY", "locked": false, "stars": 0,
//       "totalBalls": 10, "ballsToCollect": 7}, ... ]}, {"type": "NORMAL", ...},
//       {"type": "HARD", ...} ],
//     "reverseLevelData": [ ... ] }
//
// Each mode holds exactly one entry per band, in band order; every level belongs to the mode
// and band of its entry; ids are unique and run on without gaps within a mode; no two levels of
// one mode and band share a level number (they would share a save file).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/level_object_data.h"
#include "engine/core/status.h"

class LevelManager;

class LevelCatalogue {
 public:
  std::vector<LevelObjectData> normalLevelData;
  std::vector<LevelObjectData> reverseLevelData;

  /// The catalogue's file name under the assets root.
  static constexpr const char* FILE_NAME = "levels.json";

  /// Reads and checks the file; a failure names the file and the problem.
  static engine::Expected<LevelCatalogue> Load(const std::filesystem::path& file);
  /// Load of FILE_NAME under the shared assets root (the build's assets or --assets).
  static engine::Expected<LevelCatalogue> LoadFromAssets();
  /// The same from text; origin names it in messages.
  static engine::Expected<LevelCatalogue> Parse(std::string_view text, const std::string& origin);

  /// Hands both modes' bands to the catalogue singleton.
  void ApplyTo(LevelManager& manager) const;
};
