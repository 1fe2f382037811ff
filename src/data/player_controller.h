#pragma once
// The player profile (coin balance, generated name, reward flag, audio flags) and the counters
// of the level being played. Every change of the coin balance is saved at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/player_data.h"
#include "engine/core/behaviour.h"

class PlayerController : public engine::Behaviour {
 public:
  static constexpr const char* PLAYER_DATA = "PlayerData";
  static constexpr int32_t INGAME_REWARD_COIN = 50;
  static constexpr int32_t LOGGEDINFB_REWARD_COIN = 50;
  static constexpr int32_t SHAREFB_REWARD_COIN = 75;
  static constexpr int32_t REWARDANDCOINS_COIN = 30;

  /// Where the loaded profile's audio flags go: the audio manager's sound-effect flag and its
  /// music switch. Connected by the game's start-up; nothing is applied while it is unset.
  std::function<void(bool isSFXOn, bool isBGMOn)> applyAudioFlags;

  /// Load(), then the four per-level values are zeroed.
  void Init();
  /// Reads the profile, or creates a new one (0 coins, a name "Player" + four digits 0 to 8)
  /// and writes it; then hands its audio flags on.
  void Load();
  /// Writes the profile to "PlayerData" of the save folder.
  void Save();
  /// Zeroes balls caught, balls missed, coins caught and the level percentage.
  void ResetLocalPlayerData();

  /// Adds coins (negative to spend; callers check the balance first), then saves. The balance
  /// saturates: it never goes below 0 nor above the largest 32-bit number (a warning says so).
  void AddCoin(int32_t coin);
  /// balance + change, kept from 0 to the largest 32-bit number.
  static int32_t SaturatingAdd(int32_t balance, int32_t change);
  void AddBallCollected(int32_t ballCount) { _ballCollected += ballCount; }
  void AddBallMissed(int32_t ballMissCount) { _ballMissed += ballMissCount; }
  /// Adds to the level's coins and to the balance (which is saved).
  void AddCoinsCollected(int32_t coinsCount);
  void RewardVideoIngameCoin() { AddCoin(INGAME_REWARD_COIN); }
  void RewardLoggedInFBCoin();
  void RewardShareFBCoin() { AddCoin(SHAREFB_REWARD_COIN); }
  void RewardAndsCoinsCoin() { AddCoin(REWARDANDCOINS_COIN); }

  /// The profile; null before Load().
  const std::shared_ptr<PlayerData>& playerData() const { return _playerData; }
  int32_t ballCollected() const { return _ballCollected; }
  void SetBallCollected(int32_t v) { _ballCollected = v; }
  int32_t ballMissed() const { return _ballMissed; }
  void SetBallMissed(int32_t v) { _ballMissed = v; }
  int32_t coinsCollected() const { return _coinsCollected; }
  void SetCoinsCollected(int32_t v) { _coinsCollected = v; }
  float levelPercentage() const { return _levelPercentage; }
  void SetLevelPercentage(float v) { _levelPercentage = v; }
  /// Balls of the level that have finished, caught or not.
  int32_t totalBallsCollected() const { return _ballCollected + _ballMissed; }

 private:
  std::shared_ptr<PlayerData> _playerData;
  int32_t _ballCollected = 0;
  int32_t _ballMissed = 0;
  int32_t _coinsCollected = 0;
  float _levelPercentage = 0;
};
