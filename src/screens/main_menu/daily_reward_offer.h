#pragma once
// The daily reward, offered on the main menu. Every entry of the main menu moves the daily
// reward on by the wall clock; the first reward falls due a day after the first visit. A reward
// that falls due, or one announced earlier and not yet taken, is offered in a popup, and claiming
// it adds its coins to the balance at once (the balance is saved). A reward left untaken until the
// next one falls due breaks the streak, which starts again a day later; a clock set back gains
// nothing (the daily reward's rules). Main thread only.

#include <array>
#include <memory>

class DailyReward;
class PlayerController;

class DailyRewardOffer {
 public:
  /// The daily reward's save file.
  static constexpr const char* FILE_NAME = "DailyReward";
  /// Day indices 0 to MAX_DAYS: a week of rewards, then the week again.
  static constexpr int MAX_DAYS = 6;
  /// Coins of each day of the streak.
  static constexpr std::array<int, MAX_DAYS + 1> COINS = {5, 10, 10, 15, 20, 25, 30};

  DailyRewardOffer();
  ~DailyRewardOffer();
  DailyRewardOffer(const DailyRewardOffer&) = delete;
  DailyRewardOffer& operator=(const DailyRewardOffer&) = delete;

  /// The coins of day index `day` (0 for an index outside the week).
  static int CoinsOfDay(int day);

  /// The main menu was entered: updates the daily reward and opens its popup when a reward
  /// waits (or says that the streak starts again). The first call reads the save file.
  void OnMainMenuEntered(PlayerController* player);
  /// The day index of the reward that waits to be claimed, or -1.
  int pendingDay() const;

 private:
  void OnAnnounced(int day);
  void Offer(int day);
  void Claim(int day);

  std::unique_ptr<DailyReward> _reward;
  PlayerController* _player = nullptr;
  bool _streakLost = false;
};
