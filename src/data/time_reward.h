#pragma once
// A reward that becomes available again a fixed time after it was last taken. The start of the
// countdown is saved in a file of its own, so the countdown goes on while the game is closed.
// Each update gives a countdown text in one of three formats and the remaining share of the
// time, and the end of a countdown is announced to the listeners.
//
// A plain object, not a behaviour: its owner creates it and calls UpdateTimerReward()
// regularly; StartTimer begins a countdown when the reward is taken.
//
// Time is read from the engine's wall clock. A clock set back behind the countdown's start
// counts as no time passed: the reward does not come early, the remaining time never exceeds
// the countdown's length and is never negative, and the saved start is kept.

#include <cstdint>
#include <functional>
#include <string>

#include "data/save_time.h"
#include "engine/core/callback_list.h"

class TimeReward {
 public:
  /// Raised with the timer's index when a countdown ends.
  engine::CallbackList<int> OnRewardFinished;
  /// Declared for owners that want it; nothing raises it.
  engine::CallbackList<int> OnReplenished;
  /// Called with the index and the countdown text on each update while counting.
  std::function<void(int, const std::string&)> OnUpdateTime;

  /// A timer of hrs hours; of mins minutes and hrs hours; of seconds, mins and hrs. The save
  /// file `fileName` of the save folder is loaded, or created in the finished state.
  TimeReward(std::string fileName, int index, int hrs);
  TimeReward(std::string fileName, int index, int mins, int hrs);
  TimeReward(std::string fileName, int index, int seconds, int mins, int hrs);

  /// Which parts the countdown text shows: hours (h : mm : ss), else minutes (m : ss), else
  /// seconds (s); none: hours.
  void SetTimeFormat(bool hour, bool min, bool sec);
  /// The countdown's length in seconds; the text shows that length.
  void SetTimeDuration(int duration);
  /// StartTimer(true, true, seconds, mins, hrs).
  void StartTimer(int seconds, int mins, int hrs);
  /// Reloads the record; a finished timer starts counting when `start` is set (with the given
  /// length when `modify` is set). Then the remaining seconds are recomputed.
  void StartTimer(bool start, bool modify, int seconds, int mins, int hrs);
  /// Back to the finished state from now on, saved; logs "rest indx " and the index.
  void ResetTimer();
  /// The record from the file (a missing file is created with an empty record).
  void LoadData();
  void SaveData();
  /// While counting: announces the end (and resets) when a listener is there, or updates the
  /// countdown text, the share and OnUpdateTime.
  void UpdateTimerReward();

  template <typename T, typename C>
  void AddCallBack(T* target, void (C::*method)(int)) {
    OnRewardFinished.Add(target, method);
  }
  template <typename T, typename C>
  void RemoveCallBack(T* target, void (C::*method)(int)) {
    OnRewardFinished.Remove(target, method);
  }
  /// A callable under a key of the caller's choice (often `this`).
  void AddCallBack(const void* key, std::function<void(int)> callback) {
    OnRewardFinished.Add(key, std::move(callback));
  }
  void RemoveCallBack(const void* key) { OnRewardFinished.Remove(key); }

  int index() const { return _index; }
  const std::string& fileName() const { return _fileName; }
  const std::string& remainingTime() const { return _remainingTime; }
  const SaveTime& timerData() const { return _timerData; }
  float percentageRemaining() const { return _percentageRemaining; }
  int remainingSeconds() const { return _remainingSeconds; }
  int timeInSeconds() const { return _timeInSeconds; }

 private:
  void Init(std::string fileName, int index, int seconds, int mins, int hrs);
  std::string GetDuration(int duration) const;
  /// Seconds since the record's start by the wall clock; 0 when the clock is behind it.
  double Elapsed() const;
  /// A finished record starting now.
  SaveTime FreshRecord() const;

  int32_t _index = 0;
  std::string _fileName;
  std::string _remainingTime;
  SaveTime _timerData;
  float _percentageRemaining = 1;
  int32_t _timeInSeconds = 0;
  int32_t _remainingSeconds = 0;
  bool _showHour = true, _showMin = false, _showSec = false;
  /// The remaining seconds last logged, so the share is logged once per second at most.
  int32_t _loggedSeconds = -1;
};
