#include "data/daily_reward.h"

#include <algorithm>

#include "data/countdown_text.h"
#include "data/save_files.h"
#include "engine/core/engine.h"

namespace {

engine::DateTime Now() { return engine::Engine::Get().wallClock().Now(); }

}  // namespace

DailyReward::DailyReward(std::string filename, int maxDays)
    : _maxIndexDays(maxDays), _fileName(std::move(filename)) {
  // A file that cannot be read back (damaged, foreign) counts as none: the streak starts anew.
  if (Common::SaveFiles::IsFileExisting(_fileName) &&
      Common::SaveFiles::Load(_fileName, _saveDailyData)) {
    _indexDays = _saveDailyData.days;
    _lastTime = _saveDailyData.time;
    _claimedDay = _saveDailyData.claimedDays;
    _hasPendingDailyReward = _saveDailyData.hasPendingDaliyReward;
    if (TOTAL_SECONDS_OF_DAY < static_cast<int>(Elapsed())) {
      // Away for more than a day: the next wait starts whole.
      _adjustedTime = 0;
      _saveDailyData.adjustedTime = 0;
    } else if (_saveDailyData.adjustedTime != 0) {
      _adjustedTime = _saveDailyData.adjustedTime;
    }
    return;
  }
  _lastTime = Now();
  _indexDays = 0;
  _claimedDay = -1;
  forceReward = true;
  _saveDailyData = SaveDaily{_lastTime, 0, 0, false, 0};
  SaveDailyData();
}

double DailyReward::Elapsed() const { return std::max(0.0, Now().SecondsSince(_lastTime)); }

void DailyReward::UpdateDailyReward() {
  const int waiting = _maxSecondsOfDay + _adjustedTime;
  const int elapsed = static_cast<int>(Elapsed());
  if (elapsed < waiting && !forceReward) {
    _remainingSeconds = waiting - elapsed;
    _remainingTime = CountdownText::HoursMinutesSeconds(_remainingSeconds);
    if (OnUpdateTime) OnUpdateTime(_indexDays, _remainingTime);
    return;
  }
  if (_indexDays == _claimedDay) {
    // The next reward falls due at the same time of day as this one was due: the wait is
    // shortened by how late this update came, modulo whole days, so it stays above zero.
    if (!forceReward) _adjustedTime = -((elapsed - waiting) % TOTAL_SECONDS_OF_DAY);
  } else if (!forceReward) {
    ResetStreak();
    return;
  }
  _lastTime = Now();
  OnDailyReward.Raise(_indexDays);
  _indexDays = _indexDays == _maxIndexDays ? 0 : _indexDays + 1;
  _saveDailyData.days = _indexDays;
  _saveDailyData.time = _lastTime;
  _saveDailyData.hasPendingDaliyReward = true;
  _saveDailyData.adjustedTime = _adjustedTime;
  _hasPendingDailyReward = true;
  SaveDailyData();
  forceReward = false;
}

void DailyReward::ResetStreak() {
  _indexDays = -1;
  _adjustedTime = 0;
  _lastTime = Now();
  _claimedDay = 0;
  _hasPendingDailyReward = false;
  _saveDailyData.claimedDays = 0;
  _saveDailyData.adjustedTime = 0;
  OnDailyReward.Raise(-1);
  _indexDays = 0;
  _saveDailyData.days = 0;
  _saveDailyData.time = _lastTime;
  _saveDailyData.hasPendingDaliyReward = false;
  SaveDailyData();
}

void DailyReward::ClaimDailyReward(int day) {
  _saveDailyData.claimedDays = day + 1;
  _claimedDay = day + 1;
  _hasPendingDailyReward = false;
  _saveDailyData.hasPendingDaliyReward = false;
  SaveDailyData();
}

void DailyReward::SaveDailyData() { Common::SaveFiles::Save(_fileName, _saveDailyData); }
