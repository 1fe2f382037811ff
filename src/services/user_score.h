#pragma once
// One entry of the online leaderboard: a player's name and score.

#include <cstdint>
#include <string>

struct UserScore {
  std::string name;
  int32_t score = 0;

  bool operator==(const UserScore&) const = default;
};
