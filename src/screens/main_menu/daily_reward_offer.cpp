#include "screens/main_menu/daily_reward_offer.h"

#include <fmt/format.h>

#include "data/daily_reward.h"
#include "data/player_controller.h"
#include "engine/core/log.h"
#include "screens/popup/popup_controller.h"

DailyRewardOffer::DailyRewardOffer() = default;

DailyRewardOffer::~DailyRewardOffer() {
  if (_reward) _reward->RemoveCallBack(this);
}

int DailyRewardOffer::CoinsOfDay(int day) {
  if (day < 0 || day > MAX_DAYS) return 0;
  return COINS[static_cast<size_t>(day)];
}

void DailyRewardOffer::OnMainMenuEntered(PlayerController* player) {
  _player = player;
  if (!_reward) {
    _reward = std::make_unique<DailyReward>(FILE_NAME, MAX_DAYS);
    if (_reward->forceReward) {
      // A new file: the first reward falls due a day after the first visit, not at once (it
      // is the reason to come back, and a new player meets the game first), and no reward is
      // owed before day 1, so that first one is not taken for a missed one.
      _reward->forceReward = false;
      _reward->ClaimDailyReward(-1);
    }
    _reward->AddCallBack(this, [this](int day) { OnAnnounced(day); });
  }
  _streakLost = false;
  _reward->UpdateDailyReward();
  if (const int day = pendingDay(); day >= 0) {
    Offer(day);
  } else if (_streakLost) {
    PopupController::ShowOkPopup("DAILY REWARD",
                                 "THE LAST REWARD WAS NOT CLAIMED IN TIME. A NEW STREAK STARTS "
                                 "TOMORROW.",
                                 nullptr);
  }
}

int DailyRewardOffer::pendingDay() const {
  if (!_reward || !_reward->hasPendingDailyReward()) return -1;
  // The index moved on past the announced day when it was announced.
  return (_reward->indexDays() + MAX_DAYS) % (MAX_DAYS + 1);
}

void DailyRewardOffer::OnAnnounced(int day) {
  if (day < 0) _streakLost = true;
}

void DailyRewardOffer::Offer(int day) {
  const int coins = CoinsOfDay(day);
  PopupController::ShowPopup(
      "DAILY REWARD",
      fmt::format("DAY {0} OF YOUR STREAK: {1} COINS. COME BACK TOMORROW FOR MORE!", day + 1,
                  coins),
      "CLAIM", "LATER", true, true, false, [this, day] { Claim(day); }, nullptr, nullptr);
}

void DailyRewardOffer::Claim(int day) {
  if (!_reward || pendingDay() != day) return;
  _reward->ClaimDailyReward(day);
  if (_player) _player->AddCoin(CoinsOfDay(day));
  engine::Log::Debug("Daily reward of day {} claimed: {} coins", day, CoinsOfDay(day));
}
