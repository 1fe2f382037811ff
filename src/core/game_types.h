#pragma once
// The enumerations every subsystem shares, with the upper-case names that save-file paths and
// the data assets use.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The screen the game shows; each state has one screen.
enum class GameState : int32_t {
  MainMenu = 0,
  InGame = 1,
  GameOver = 2,
  Pause = 3,
  Store = 4,
  LevelMenu = 5,
  Tutorial = 6,
  Settings = 7,
  BuyCoin = 8,
};

/// Play mode: balls released on a timer (NORMAL) or by the player's taps (REVERSE).
enum class Mode : int32_t {
  NORMAL = 0,
  REVERSE = 1,
};

/// Difficulty band of a level.
enum class LevelType : int32_t {
  EASY = 0,
  NORMAL = 1,
  HARD = 2,
};

/// Kind of a store item.
enum class ItemType : int32_t {
  BUCKET = 0,
  BALL = 1,
  WALL = 2,
};

/// The state's name as written ("MainMenu", ...); values outside the list read "GameState(n)".
std::string GameStateName(GameState state);
/// "NORMAL" or "REVERSE"; values outside the list read "Mode(n)".
std::string ModeName(Mode mode);
/// "EASY", "NORMAL" or "HARD"; values outside the list read "LevelType(n)".
std::string LevelTypeName(LevelType type);
/// "BUCKET", "BALL" or "WALL"; values outside the list read "ItemType(n)".
std::string ItemTypeName(ItemType type);

/// The value of an exact, case-sensitive name; none for any other text.
std::optional<Mode> ParseMode(std::string_view name);
std::optional<LevelType> ParseLevelType(std::string_view name);
std::optional<ItemType> ParseItemType(std::string_view name);
