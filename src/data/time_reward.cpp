/*
 * Runs a countdown from a saved start moment and the wall clock instead of counting ticks. The
 * record in the save file says whether a countdown is running, and starting or resetting the timer
 * rewrites it. UpdateTimerReward derives the remaining time afresh on each call, so irregular
 * calls cause no drift. The countdown's length is not in the record: a new object counts with the
 * length given to its constructor.
 */
#include "data/time_reward.h"

#include <algorithm>

#include "data/countdown_text.h"
#include "data/save_files.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

engine::DateTime Now() { return engine::Engine::Get().wallClock().Now(); }

// For example 30 seconds, 5 minutes and 1 hour give 30 + 300 + 3600 = 3930.
int TotalSeconds(int seconds, int mins, int hrs) { return seconds + mins * 60 + hrs * 3600; }

}  // namespace

TimeReward::TimeReward(std::string fileName, int index, int hrs)
    : TimeReward(std::move(fileName), index, 0, 0, hrs) {}

TimeReward::TimeReward(std::string fileName, int index, int mins, int hrs)
    : TimeReward(std::move(fileName), index, 0, mins, hrs) {}

TimeReward::TimeReward(std::string fileName, int index, int seconds, int mins, int hrs) {
  Init(std::move(fileName), index, seconds, mins, hrs);
}

void TimeReward::Init(std::string fileName, int index, int seconds, int mins, int hrs) {
  _showSec = false;
  _showHour = true;
  _showMin = false;
  _index = index;
  _fileName = std::move(fileName);
  _timeInSeconds = TotalSeconds(seconds, mins, hrs);
  _remainingTime = GetDuration(_timeInSeconds);
  // A file that cannot be read back (damaged, foreign) counts as none: the reward is available.
  if (!Common::SaveFiles::IsFileExisting(_fileName) ||
      !Common::SaveFiles::Load(_fileName, _timerData)) {
    _timerData = FreshRecord();
    SaveData();
  }
  // With `start` false this begins nothing; it only works out the remaining seconds of a countdown
  // found in the file.
  if (!_timerData.isFinished) StartTimer(false, false, 0, 0, 0);
}

SaveTime TimeReward::FreshRecord() const { return SaveTime{Now(), _index, true}; }

double TimeReward::Elapsed() const { return std::max(0.0, Now().SecondsSince(_timerData.time)); }

std::string TimeReward::GetDuration(int duration) const {
  if (_showHour) return CountdownText::HoursMinutesSeconds(duration);
  if (_showMin) return CountdownText::MinutesSeconds(duration);
  if (_showSec) return CountdownText::Seconds(duration);
  return CountdownText::HoursMinutesSeconds(duration);
}

// The stored text keeps its old format until it is next built, by an update while counting, a
// reset or SetTimeDuration.
void TimeReward::SetTimeFormat(bool hour, bool min, bool sec) {
  _showHour = hour;
  _showMin = min;
  _showSec = sec;
}

// Applies to a running countdown as well, since the saved start stays: begun 100 seconds ago, a
// new length of 300 leaves 200 at the next update.
void TimeReward::SetTimeDuration(int duration) {
  _timeInSeconds = duration;
  _remainingTime = GetDuration(duration);
}

void TimeReward::StartTimer(int seconds, int mins, int hrs) {
  StartTimer(true, true, seconds, mins, hrs);
}

void TimeReward::StartTimer(bool start, bool modify, int seconds, int mins, int hrs) {
  LoadData();
  // A countdown already running skips this block, so its start and length stay as they are
  // whatever the arguments.
  if (_timerData.isFinished) {
    if (!start) return;
    if (modify) _timeInSeconds = TotalSeconds(seconds, mins, hrs);
    _timerData.time = Now();
    _timerData.isFinished = false;
    SaveData();
  }
  // A countdown that ran out while the game was closed has nothing left, not less.
  _remainingSeconds =
      std::clamp(_timeInSeconds - static_cast<int>(Elapsed()), 0, std::max(_timeInSeconds, 0));
}

void TimeReward::ResetTimer() {
  _timerData = FreshRecord();
  SaveData();
  _remainingTime = GetDuration(_timeInSeconds);
  engine::Log::Debug("rest indx " + std::to_string(_timerData.index));
}

void TimeReward::LoadData() {
  SaveTime loaded;
  // Asked before Load, to tell a missing file from one that cannot be read.
  const bool existed = Common::SaveFiles::IsFileExisting(_fileName);
  // A record that cannot be read leaves the one in memory: the countdown is not lost.
  if (Common::SaveFiles::Load(_fileName, loaded) || !existed) _timerData = loaded;
}

void TimeReward::SaveData() { Common::SaveFiles::Save(_fileName, _timerData); }

void TimeReward::UpdateTimerReward() {
  if (_timerData.isFinished) return;
  const double elapsed = Elapsed();
  // The comparison is strict: at exactly the full length the update still shows 0, and the end
  // comes just after. Past this test the remaining seconds cannot be negative.
  if (elapsed > _timeInSeconds) {
    // Without a listener the record stays unfinished, so the end is announced on a later update
    // once one is added.
    if (OnRewardFinished.empty()) return;
    // Listeners run before the reset, so timerData() still shows them the countdown that ended.
    OnRewardFinished.Raise(_timerData.index);
    ResetTimer();
    return;
  }
  // Elapsed time is cut to whole seconds: with a length of 3600 and 90.7 elapsed, 3510 remain and
  // the share is 0.975.
  _remainingSeconds = _timeInSeconds - static_cast<int>(elapsed);
  _remainingTime = GetDuration(_remainingSeconds);
  _percentageRemaining =
      _timeInSeconds > 0 ? static_cast<float>(_remainingSeconds) / _timeInSeconds : 0.0f;
  if (_remainingSeconds != _loggedSeconds) {
    _loggedSeconds = _remainingSeconds;
    engine::Log::Debug("{}", _percentageRemaining);
  }
  if (OnUpdateTime) OnUpdateTime(_index, _remainingTime);
}
