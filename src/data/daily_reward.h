#pragma once
// A daily login reward with a streak: once a day by the device's local clock it announces the
// reward of the current day index, the player claims it, and a reward left unclaimed until the
// next one falls due breaks the streak, which starts again at day 0. Day indices run 0, 1, ...,
// maxDays and then 0 again. The state lives in a save file of its own; a countdown text tells
// how long until the next reward.
//
// A plain object, not a behaviour: its owner creates it and calls UpdateDailyReward() regularly
// (every frame or every second). On OnDailyReward(d) with d >= 0 the owner offers the reward of
// day d and calls ClaimDailyReward(d) when the player takes it; OnDailyReward(-1) means the
// streak restarts.
//
// Time is read from the engine's wall clock. A clock set back behind the last reward counts as
// no time passed: no reward comes early, the countdown never runs past a day, nothing saved is
// lost, and the countdown resumes once the clock is past the last reward again.

#include <cstdint>
#include <functional>
#include <string>

#include "data/save_daily.h"
#include "engine/core/callback_list.h"
#include "engine/core/date_time.h"

class DailyReward {
 public:
  static constexpr int32_t TOTAL_SECONDS_OF_DAY = 86400;

  /// Raised with the announced day index; -1 announces a broken streak.
  engine::CallbackList<int> OnDailyReward;
  /// Called with the day index and the countdown text ("7 : 05 : 09") while waiting.
  std::function<void(int, const std::string&)> OnUpdateTime;
  /// The next update gives a reward at once (set on first use).
  bool forceReward = false;

  /// Loads the save file `filename` of the save folder, or creates it on first use.
  DailyReward(std::string filename, int maxDays);

  /// Waits (countdown), announces the next reward when it is due and the previous one was
  /// claimed, or resets the streak when it is due and the previous one was not.
  void UpdateDailyReward();
  /// Records that the reward of index `day` was taken, and saves.
  void ClaimDailyReward(int day);
  void SaveDailyData();

  template <typename T, typename C>
  void AddCallBack(T* target, void (C::*method)(int)) {
    OnDailyReward.Add(target, method);
  }
  template <typename T, typename C>
  void RemoveCallBack(T* target, void (C::*method)(int)) {
    OnDailyReward.Remove(target, method);
  }
  /// A callable under a key of the caller's choice (often `this`).
  void AddCallBack(const void* key, std::function<void(int)> callback) {
    OnDailyReward.Add(key, std::move(callback));
  }
  void RemoveCallBack(const void* key) { OnDailyReward.Remove(key); }

  const SaveDaily& saveDailyData() const { return _saveDailyData; }
  int indexDays() const { return _indexDays; }
  bool hasPendingDailyReward() const { return _hasPendingDailyReward; }
  /// Seconds and text of the countdown of the last waiting update.
  int remainingSeconds() const { return _remainingSeconds; }
  const std::string& remainingTime() const { return _remainingTime; }
  /// The correction of the current waiting period in seconds.
  int adjustedTime() const { return _adjustedTime; }

 private:
  /// Seconds since _lastTime by the wall clock; 0 when the clock is behind it.
  double Elapsed() const;
  void ResetStreak();

  SaveDaily _saveDailyData;
  int32_t _indexDays = 0;
  engine::DateTime _lastTime;
  int32_t _maxIndexDays = 1;
  std::string _fileName;
  int32_t _maxSecondsOfDay = TOTAL_SECONDS_OF_DAY;
  int32_t _claimedDay = -1;
  int32_t _remainingSeconds = 0;
  std::string _remainingTime;
  bool _hasPendingDailyReward = false;
  int32_t _adjustedTime = 0;
};
