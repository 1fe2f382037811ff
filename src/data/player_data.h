#pragma once
// PlayerData: the saved player profile, in "PlayerData" of the save folder.

#include <cstdint>
#include <string>

struct PlayerData {
  static constexpr const char* kRecordType = "PlayerData";

  int32_t coins = 0;
  bool isBGMOn = true;
  bool isSFXOn = true;
  /// The social-network login reward has been granted.
  bool isLoggedInToFB = false;
  std::string playerName;

  template <typename V>
  void VisitFields(V& v) {
    v(coins);
    v(isBGMOn);
    v(isSFXOn);
    v(isLoggedInToFB);
    v(playerName);
  }
  bool operator==(const PlayerData&) const = default;
};
