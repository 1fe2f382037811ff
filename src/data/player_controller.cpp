#include "data/player_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "data/save_files.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

void PlayerController::Init() {
  Load();
  ResetLocalPlayerData();
}

void PlayerController::Load() {
  // Four digits from 0 to 8: the draw excludes its upper end.
  engine::Random& random = engine().random();
  const std::string generatedName =
      fmt::format("Player{}{}{}{}", random.Range(0, 9), random.Range(0, 9), random.Range(0, 9),
                  random.Range(0, 9));
  if (!_playerData) {
    _playerData = std::make_shared<PlayerData>();
    _playerData->playerName = generatedName;
  }
  // Read into a fresh object so a loaded profile replaces the old one whole.
  auto loaded = std::make_shared<PlayerData>(*_playerData);
  Common::SaveFiles::Load(PLAYER_DATA, *loaded);
  _playerData = std::move(loaded);
  // A balance below zero was never earned: no change the game makes leads there, so the
  // record was edited or damaged under a good checksum. It starts from 0, and is saved so.
  if (_playerData->coins < 0) {
    engine::Log::Warning("The profile held {} coins; the balance starts from 0",
                         _playerData->coins);
    _playerData->coins = 0;
    Save();
  }
  // Not saved here: it is written with the next coin change.
  if (_playerData->playerName.empty()) _playerData->playerName = generatedName;
  if (applyAudioFlags) applyAudioFlags(_playerData->isSFXOn, _playerData->isBGMOn);
}

void PlayerController::Save() {
  if (_playerData) Common::SaveFiles::Save(PLAYER_DATA, *_playerData);
}

void PlayerController::ResetLocalPlayerData() {
  _ballCollected = 0;
  _ballMissed = 0;
  _coinsCollected = 0;
  _levelPercentage = 0;
}

int32_t PlayerController::SaturatingAdd(int32_t balance, int32_t change) {
  const int64_t sum = int64_t{balance} + change;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

void PlayerController::AddCoin(int32_t coin) {
  if (!_playerData) Load();
  const int32_t before = _playerData->coins;
  _playerData->coins = SaturatingAdd(before, coin);
  if (int64_t{before} + coin != _playerData->coins)
    engine::Log::Warning("A change of {} coins to a balance of {} stops at {}", coin, before,
                         _playerData->coins);
  Save();
}

void PlayerController::AddCoinsCollected(int32_t coinsCount) {
  _coinsCollected = SaturatingAdd(_coinsCollected, coinsCount);
  AddCoin(coinsCount);
}

void PlayerController::RewardLoggedInFBCoin() {
  if (!_playerData) Load();
  _playerData->isLoggedInToFB = true;
  AddCoin(LOGGEDINFB_REWARD_COIN);
}
