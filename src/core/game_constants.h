#pragma once
// The game's fixed values: save folder and extension, pool names, star colours.

#include <string>

#include "engine/core/math.h"

class GameConstants {
 public:
  /// The app's persistent data folder (no trailing "/"); empty when the platform has none, in
  /// which case nothing is saved.
  static std::string DATA_PATH();
  /// DATA_PATH() + "/Data/": the folder of the save files; empty with DATA_PATH().
  static std::string DATA_DIRECTORY();
  static constexpr const char* DATA_EXTENSION = ".dat";

  static constexpr const char* UI_LEVEL_SELECT = "LevelSelect";
  static constexpr const char* UI_STORE_ITEM = "StoreItem";
  static constexpr const char* OBJ_BALL = "Ball";
  static constexpr const char* OBJ_BALL_HOLE = "BallHole";
  static constexpr const char* OBJ_COIN = "Coin";
  static constexpr const char* HIT_EFFECT = "HitEffect";

  /// Tint of stars not earned: 221/255 grey, opaque.
  static constexpr engine::Color DISABLE_COLOR{0.8666667f, 0.8666667f, 0.8666667f, 1};
  /// Tint of earned stars.
  static constexpr engine::Color COLOR_YELLOW{1, 0.92156863f, 0.015686275f, 1};
};
