// The timed reward over a wall clock the tests set: a new timer, starting a countdown, the
// countdown text in its three formats and the remaining share, the end announced (also for a
// countdown that ran out while the game was closed), and a clock set backwards.

#include "data/time_reward.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/utils.h"
#include "data/temp_data_folder.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "log_capture.h"

namespace {

using Common::Utils;

// The saved record goes by this name, so a second timer made with it takes up the countdown the
// first one left.
constexpr const char* kFile = "FreeCoinsTimer";
constexpr int kIndex = 3;

// Time passes here only when a test moves the wall clock, and a timer notices it when it is
// constructed, started or updated. The usual path is Open, StartTimer, Listen, Advance,
// UpdateTimerReward, then a look at the timer, at what the callbacks collected and at the saved
// record.
class TimeRewardTest : public TempDataFolderTest {
 protected:
  void SetUp() override {
    TempDataFolderTest::SetUp();
    start = engine::DateTime::FromCivil(2026, 3, 2, 9, 0, 0);
    eng.wallClock().Set(start);
  }

  /// A timer as the game would make it at start (again after a restart).
  TimeReward& Open(int seconds, int mins, int hrs) {
    // The old timer is destroyed by this assignment, so a reference from an earlier Open dangles
    // afterwards. The new timer has no listener until Listen is called again.
    timer = std::make_unique<TimeReward>(kFile, kIndex, seconds, mins, hrs);
    timer->OnUpdateTime = [this](int index, const std::string& text) {
      updates.push_back(text);
      EXPECT_EQ(index, kIndex);
    };
    return *timer;
  }
  void Listen() {
    timer->AddCallBack(this, [this](int index) { finished.push_back(index); });
  }
  void Advance(double seconds) { eng.wallClock().Advance(seconds); }
  SaveTime OnDisk() {
    SaveTime saved;
    // A failed load marks the test as failed but does not stop it, so the caller still compares
    // what `saved` holds.
    EXPECT_TRUE(Utils::Load(kFile, saved));
    return saved;
  }

  engine::DateTime start;
  std::unique_ptr<TimeReward> timer;
  std::vector<std::string> updates;
  std::vector<int> finished;
};

TEST_F(TimeRewardTest, ANewTimerIsCreatedFinishedAndShowsItsLength) {
  timer = std::make_unique<TimeReward>(kFile, kIndex, 4);
  EXPECT_EQ(timer->remainingTime(), "4 : 00 : 00");
  EXPECT_EQ(timer->timeInSeconds(), 4 * 3600);
  SaveTime saved = OnDisk();
  EXPECT_TRUE(saved.isFinished);
  EXPECT_EQ(saved.index, kIndex);
  EXPECT_EQ(saved.time, start);
  Listen();
  // Five hours outlast the four-hour length, so a timer that was counting would have ended by now.
  Advance(5 * 3600);
  timer->UpdateTimerReward();
  EXPECT_TRUE(finished.empty()) << "a finished timer counts nothing";
}

TEST_F(TimeRewardTest, TheConstructorsAddUpTheirParts) {
  // The parts run from the smallest unit up and the last one is hours: 30, 2 is 30 * 60 + 2 * 3600
  // = 9000.
  EXPECT_EQ(TimeReward("A", 0, 2).timeInSeconds(), 7200);
  EXPECT_EQ(TimeReward("B", 0, 30, 2).timeInSeconds(), 9000);
  EXPECT_EQ(TimeReward("C", 0, 15, 30, 2).timeInSeconds(), 9015);
  EXPECT_EQ(TimeReward("C", 0, 15, 30, 2).remainingTime(), "2 : 30 : 15");
}

TEST_F(TimeRewardTest, StartingCountsFromNowAndAStartWhileCountingChangesOnlyTheRemainder) {
  TimeReward& t = Open(0, 0, 4);
  Listen();
  // The 30 minutes replace the four hours given to the constructor, since nothing is counting yet.
  t.StartTimer(0, 30, 0);
  EXPECT_EQ(t.timeInSeconds(), 1800);
  EXPECT_EQ(t.remainingSeconds(), 1800);
  SaveTime saved = OnDisk();
  EXPECT_FALSE(saved.isFinished);
  EXPECT_EQ(saved.time, start);

  Advance(1);
  t.UpdateTimerReward();
  EXPECT_EQ(t.remainingSeconds(), 1799);
  EXPECT_EQ(t.remainingTime(), "0 : 29 : 59");
  EXPECT_FLOAT_EQ(t.percentageRemaining(), 1799.0f / 1800.0f);
  // One text for one update: StartTimer itself sends none.
  EXPECT_EQ(updates, std::vector<std::string>{"0 : 29 : 59"});

  Advance(9);
  // Ten seconds have passed, so the remainder becomes 1800 - 10 = 1790. The 45 minutes are
  // ignored.
  t.StartTimer(0, 45, 0);
  EXPECT_EQ(t.timeInSeconds(), 1800) << "a running countdown keeps its length";
  EXPECT_EQ(t.remainingSeconds(), 1790);
  EXPECT_EQ(OnDisk().time, start) << "and its start";
  EXPECT_TRUE(finished.empty());
}

TEST_F(TimeRewardTest, TheCountdownTextHasThreeFormats) {
  struct Case {
    bool hour, min, sec;
    int remaining;
    const char* text;
  };
  // The hour flag wins over the minute flag, and that over the second flag; with none set the hour
  // format is used. Shorter formats drop the larger units instead of converting them: 7503 s is 2
  // h 5 min 3 s and reads "5 : 03" in minutes. The leading number is not padded.
  const Case cases[] = {
      {true, false, false, 7509, "2 : 05 : 09"},  {true, true, true, 5400, "1 : 30 : 00"},
      {false, true, false, 5400, "30 : 00"},      {false, true, false, 7503, "5 : 03"},
      {false, true, true, 61, "1 : 01"},          {false, false, true, 7509, "9"},
      {false, false, false, 7509, "2 : 05 : 09"}, {true, false, false, 36000, "10 : 00 : 00"},
  };
  for (const Case& c : cases) {
    // Without this the next timer would load the previous case's countdown, still running, and
    // StartTimer would keep it.
    std::filesystem::remove_all(folder / "Data");
    eng.wallClock().Set(start);
    TimeReward& t = Open(0, 0, 10);
    t.StartTimer(0, 0, 10);
    t.SetTimeFormat(c.hour, c.min, c.sec);
    Advance(36000 - c.remaining);
    t.UpdateTimerReward();
    EXPECT_EQ(t.remainingTime(), c.text) << c.remaining << " " << c.hour << c.min << c.sec;
  }
}

TEST_F(TimeRewardTest, TheEndIsAnnouncedOnceToAListenerAndTheTimerResets) {
  TimeReward& t = Open(0, 30, 0);
  t.StartTimer(0, 30, 0);
  Advance(1800);
  t.UpdateTimerReward();
  EXPECT_EQ(t.remainingTime(), "0 : 00 : 00") << "at the very end the countdown reads zero";
  Advance(1);
  t.UpdateTimerReward();
  EXPECT_FALSE(OnDisk().isFinished) << "without a listener the end waits";
  Listen();
  // The end stayed pending in the saved record, so a listener that comes late still gets it at the
  // next update.
  t.UpdateTimerReward();
  EXPECT_EQ(finished, std::vector<int>{kIndex});
  t.UpdateTimerReward();
  EXPECT_EQ(finished, std::vector<int>{kIndex});
  SaveTime saved = OnDisk();
  EXPECT_TRUE(saved.isFinished);
  // The reset stamps the record with the present time, 1801 s after the start, and no longer with
  // the start.
  EXPECT_EQ(saved.time, eng.wallClock().Now());
  EXPECT_EQ(t.remainingTime(), "0 : 30 : 00");
}

TEST_F(TimeRewardTest, ACountdownThatEndedWhileTheGameWasClosedEndsAtTheFirstUpdate) {
  Open(0, 30, 0).StartTimer(0, 30, 0);
  timer.reset();
  Advance(2 * 3600);
  TimeReward& t = Open(0, 30, 0);
  // 7200 s have passed of 1800, which would leave -5400; the remainder stops at zero.
  EXPECT_EQ(t.remainingSeconds(), 0) << "nothing left, and not less";
  Listen();
  t.UpdateTimerReward();
  EXPECT_EQ(finished, std::vector<int>{kIndex});
  EXPECT_TRUE(OnDisk().isFinished);
  // The update that ends the countdown sends no countdown text.
  EXPECT_TRUE(updates.empty());
}

TEST_F(TimeRewardTest, ACountdownGoesOnAcrossARestart) {
  Open(0, 30, 0).StartTimer(0, 30, 0);
  timer.reset();
  Advance(600);
  TimeReward& t = Open(0, 30, 0);
  // The constructor works out 1800 - 600 from the saved start, before any update.
  EXPECT_EQ(t.remainingSeconds(), 1200);
  t.UpdateTimerReward();
  EXPECT_EQ(t.remainingTime(), "0 : 20 : 00");
}

TEST_F(TimeRewardTest, AClockSetBackwardsCountsAsNoTimePassed) {
  struct Case {
    const char* what;
    double back;
    bool reopen;
  };
  // Each step back is longer than the 600 s already counted, so the clock lands before the saved
  // start: an hour back gives start - 3000 s.
  const Case cases[] = {
      {"an hour back", 3600, false},
      {"a day back", 86400, false},
      {"an hour back across a restart", 3600, true},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(folder / "Data");
    eng.wallClock().Set(start);
    // The cases share one fixture, and the one before ended with an announcement.
    finished.clear();
    Open(0, 30, 0).StartTimer(0, 30, 0);
    Listen();
    Advance(600);
    timer->UpdateTimerReward();
    ASSERT_EQ(timer->remainingSeconds(), 1200) << c.what;

    Advance(-c.back);
    if (c.reopen) {
      Open(0, 30, 0);
      Listen();
      EXPECT_EQ(timer->remainingSeconds(), 1800) << c.what;
    }
    timer->UpdateTimerReward();
    EXPECT_EQ(timer->remainingSeconds(), 1800) << c.what;
    EXPECT_EQ(timer->remainingTime(), "0 : 30 : 00") << c.what;
    EXPECT_FLOAT_EQ(timer->percentageRemaining(), 1.0f) << c.what;
    EXPECT_TRUE(finished.empty()) << c.what;
    SaveTime saved = OnDisk();
    EXPECT_FALSE(saved.isFinished) << c.what << ": the countdown is not lost";
    // The kept start is what lets the countdown resume. Had it moved to start - 3000 s, 4799 s
    // would have passed at the next check and the countdown would be over.
    EXPECT_EQ(saved.time, start) << c.what;

    // Once the clock is past the start again, the countdown resumes where it stood by the clock.
    eng.wallClock().Set(start.PlusSeconds(1799));
    timer->UpdateTimerReward();
    EXPECT_EQ(timer->remainingSeconds(), 1) << c.what;
    EXPECT_TRUE(finished.empty()) << c.what;
    eng.wallClock().Set(start.PlusSeconds(1801));
    timer->UpdateTimerReward();
    EXPECT_EQ(finished, std::vector<int>{kIndex}) << c.what;
  }
}

TEST_F(TimeRewardTest, ResetTimerLogsItsIndex) {
  TimeReward& t = Open(0, 30, 0);
  t.StartTimer(0, 30, 0);
  // An ordinary event: a debug line, never an error.
  const engine::Log::Counts before = engine::Log::GetCounts();
  LogCapture log;
  // The debug line has to get past the log level to reach the capture; the level is put back right
  // after the call.
  engine::Log::SetLevel(-1);
  t.ResetTimer();
  engine::Log::SetLevel(0);
  // The counts are shared by the whole process, so they are compared with those taken before.
  EXPECT_EQ(engine::Log::GetCounts().debug, before.debug + 1);
  EXPECT_EQ(engine::Log::GetCounts().error, before.error);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"[debug] rest indx 3"});
  // A reset finishes the timer at once, though none of its 30 minutes have passed.
  EXPECT_TRUE(OnDisk().isFinished);
}

}  // namespace
