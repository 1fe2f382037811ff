/*
 * Converts the shared enumerations to text and back through one name table per enumeration. A
 * value's number is its index in the table, so both directions need enumerators that run from 0
 * without gaps, in table order.
 */
#include "core/game_types.h"

#include <array>

namespace {

template <typename E, size_t N>
std::string NameOf(E value, const std::array<const char*, N>& names, const char* typeName) {
  auto raw = static_cast<int32_t>(value);
  if (raw >= 0 && static_cast<size_t>(raw) < N) return names[static_cast<size_t>(raw)];
  // GameState 9 is one past its nine names, so it reads "GameState(9)" instead of indexing outside
  // the table.
  return std::string(typeName) + "(" + std::to_string(raw) + ")";
}

template <typename E, size_t N>
std::optional<E> ValueOf(std::string_view name, const std::array<const char*, N>& names) {
  // Compares the text itself, so "HARD" in the level table matches at i = 2, which is
  // LevelType::HARD.
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<E>(i);
  return std::nullopt;
}

// The size must equal the number of names: a missing one would leave a null pointer, which NameOf
// cannot turn into a string.
constexpr std::array<const char*, 9> kGameStateNames = {"MainMenu", "InGame",   "GameOver",
                                                        "Pause",    "Store",    "LevelMenu",
                                                        "Tutorial", "Settings", "BuyCoin"};
constexpr std::array<const char*, 2> kModeNames = {"NORMAL", "REVERSE"};
constexpr std::array<const char*, 3> kLevelTypeNames = {"EASY", "NORMAL", "HARD"};
constexpr std::array<const char*, 3> kItemTypeNames = {"BUCKET", "BALL", "WALL"};

}  // namespace

std::string GameStateName(GameState state) { return NameOf(state, kGameStateNames, "GameState"); }
std::string ModeName(Mode mode) { return NameOf(mode, kModeNames, "Mode"); }
std::string LevelTypeName(LevelType type) { return NameOf(type, kLevelTypeNames, "LevelType"); }
std::string ItemTypeName(ItemType type) { return NameOf(type, kItemTypeNames, "ItemType"); }

std::optional<Mode> ParseMode(std::string_view name) { return ValueOf<Mode>(name, kModeNames); }
std::optional<LevelType> ParseLevelType(std::string_view name) {
  return ValueOf<LevelType>(name, kLevelTypeNames);
}
std::optional<ItemType> ParseItemType(std::string_view name) {
  return ValueOf<ItemType>(name, kItemTypeNames);
}
