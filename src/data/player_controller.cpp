#include "data/player_controller.h"

#include <fmt/format.h>

#include "data/save_files.h"
#include "engine/core/engine.h"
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

void PlayerController::AddCoin(int32_t coin) {
  if (!_playerData) Load();
  _playerData->coins += coin;
  Save();
}

void PlayerController::AddCoinsCollected(int32_t coinsCount) {
  _coinsCollected += coinsCount;
  AddCoin(coinsCount);
}

void PlayerController::RewardLoggedInFBCoin() {
  if (!_playerData) Load();
  _playerData->isLoggedInToFB = true;
  AddCoin(LOGGEDINFB_REWARD_COIN);
}
