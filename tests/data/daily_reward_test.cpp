// The daily reward over a wall clock the tests set: the first reward at once, rewards a day
// apart at the same time of day, the broken streak, the correction dropped after a long
// absence, the countdown text, and a clock set backwards.

#include "data/daily_reward.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/utils.h"
#include "data/temp_data_folder.h"
#include "engine/core/date_time.h"

namespace {

using Common::Utils;

constexpr double kHour = 3600;
constexpr double kDay = 86400;
constexpr const char* kFile = "DailyReward";

// Holds one component at a time and records what it reports. The list of announced days is kept
// when the component is replaced, so a test can compare the announcements of several runs in one
// go.
class DailyRewardTest : public TempDataFolderTest {
 protected:
  void SetUp() override {
    TempDataFolderTest::SetUp();
    // A fixed start at 09:00 makes every due time and countdown in the tests exact.
    eng.wallClock().Set(engine::DateTime::FromCivil(2026, 3, 2, 9, 0, 0));
  }

  /// A component as the game would make it at start (again after a restart).
  void Open(int maxDays = 6) {
    // The new component reads the state from the save file, which is how a restart is played. The
    // listeners belonged to the old object, so they are attached again each time.
    reward = std::make_unique<DailyReward>(kFile, maxDays);
    reward->AddCallBack(this, [this](int day) { announced.push_back(day); });
    reward->OnUpdateTime = [this](int, const std::string& text) { lastText = text; };
  }
  void Update() { reward->UpdateDailyReward(); }
  /// Claims the last announced reward.
  void Claim() { reward->ClaimDailyReward(announced.back()); }
  void Advance(double seconds) { eng.wallClock().Advance(seconds); }
  // Reads the file afresh, so a test sees what was saved and not what the component holds in
  // memory. A failed load fails the test.
  SaveDaily OnDisk() {
    SaveDaily saved;
    EXPECT_TRUE(Utils::Load(kFile, saved));
    return saved;
  }

  std::unique_ptr<DailyReward> reward;
  std::vector<int> announced;
  std::string lastText;
};

// The saved day is the index of the next reward: after day 0 is announced the file holds 1.
// Announcing also saves the pending flag and the current time, and claiming then clears the flag
// and raises the count of claimed days.
TEST_F(DailyRewardTest, TheFirstUseCreatesTheFileAndAnnouncesDayZeroAtOnce) {
  Open();
  EXPECT_TRUE(Utils::IsFileExisting(kFile));
  EXPECT_TRUE(reward->forceReward);
  EXPECT_EQ(OnDisk().days, 0);
  Update();
  EXPECT_EQ(announced, std::vector<int>{0});
  EXPECT_FALSE(reward->forceReward);
  EXPECT_TRUE(reward->hasPendingDailyReward());
  SaveDaily saved = OnDisk();
  EXPECT_EQ(saved.days, 1);
  EXPECT_TRUE(saved.hasPendingDaliyReward);
  EXPECT_EQ(saved.time, eng.wallClock().Now());

  Claim();
  EXPECT_FALSE(reward->hasPendingDailyReward());
  EXPECT_EQ(OnDisk().claimedDays, 1);
  EXPECT_FALSE(OnDisk().hasPendingDaliyReward);
}

/// One step of a scenario: move the clock on (or back), then act.
struct Step {
  // Seconds to add before acting. A negative value sets the clock back, and 0 acts at the same
  // moment as the step before.
  double advance;
  enum Action { Update, Claim, Reopen } action;
};

struct Scenario {
  const char* what;
  std::vector<Step> steps;
  std::vector<int> announced;
  // The correction in seconds expected after the last step; it is never positive in these
  // scenarios.
  int adjustedTime;
  /// The countdown text of the last step, when it waited.
  std::optional<std::string> text;
};

TEST_F(DailyRewardTest, ScenariosOverDays) {
  using S = Step;
  // The correction makes up for a late visit. A reward taken after 25 hours is 3600 seconds late,
  // so the next wait is 86400 - 3600 = 82800 seconds, or 23 hours, and the due time returns to
  // 09:00. Whole days do not count: 3 days and 5 hours give -18000, and one second later 68399
  // seconds remain, shown as 18 : 59 : 59. After 100000 seconds away the old correction is dropped
  // and the new one is 86400 - 100000 = -13600. A day of -1 announces a broken streak.
  const Scenario scenarios[] = {
      {"claimed, back 25 h later: the next one falls due 23 h later, at 09:00",
       {{0, S::Update},
        {0, S::Claim},
        {25 * kHour, S::Update},
        {0, S::Claim},
        {23 * kHour - 1, S::Update}},
       {0, 1},
       -3600,
       "0 : 00 : 01"},
      {"claimed, the 25 h case continued: due at 09:00 again, and on time the wait is whole",
       {{0, S::Update},
        {0, S::Claim},
        {25 * kHour, S::Update},
        {0, S::Claim},
        {23 * kHour, S::Update},
        {0, S::Claim},
        {kDay - 1, S::Update},
        {1, S::Update}},
       {0, 1, 2, 3},
       0,
       std::nullopt},
      {"not claimed: the streak breaks and the next reward is a full day later",
       {{0, S::Update}, {kDay, S::Update}, {kDay - 1, S::Update}},
       {0, -1},
       0,
       "0 : 00 : 01"},
      {"not claimed, then a day on: day 0 again",
       {{0, S::Update}, {kDay, S::Update}, {kDay, S::Update}},
       {0, -1, 0},
       0,
       std::nullopt},
      {"two seconds after a reward fell due",
       {{0, S::Update}, {2, S::Update}},
       {0},
       0,
       "23 : 59 : 58"},
      {"reopened after more than a day: the saved correction is dropped, a new one computed",
       {{0, S::Update},
        {0, S::Claim},
        {25 * kHour, S::Update},
        {0, S::Claim},
        {100000, S::Reopen},
        {0, S::Update}},
       {0, 1, 2},
       -13600,
       std::nullopt},
      {"reopened within the day: the saved correction stays",
       {{0, S::Update},
        {0, S::Claim},
        {25 * kHour, S::Update},
        {0, S::Claim},
        {kHour, S::Reopen},
        {0, S::Update}},
       {0, 1},
       -3600,
       "22 : 00 : 00"},
      {"back after three days and five hours: the announced reward is not taken back",
       {{0, S::Update},
        {0, S::Claim},
        {3 * kDay + 5 * kHour, S::Reopen},
        {0, S::Update},
        {1, S::Update}},
       {0, 1},
       -18000,
       "18 : 59 : 59"},
      {"the clock set back an hour: no time has passed, the countdown is a day at most",
       {{0, S::Update}, {0, S::Claim}, {-kHour, S::Update}},
       {0},
       0,
       "24 : 00 : 00"},
      {"the clock set back a day, then forward past it: nothing early, nothing lost",
       {{0, S::Update},
        {0, S::Claim},
        {-kDay, S::Reopen},
        {0, S::Update},
        {kDay + kDay - 1, S::Update},
        {1, S::Update}},
       {0, 1},
       0,
       std::nullopt},
  };
  for (const Scenario& s : scenarios) {
    // Without the old save file, each scenario begins as a first use and inherits no streak or
    // correction from the one before.
    std::filesystem::remove_all(folder / "Data");
    eng.wallClock().Set(engine::DateTime::FromCivil(2026, 3, 2, 9, 0, 0));
    announced.clear();
    lastText.clear();
    Open();
    for (const Step& step : s.steps) {
      Advance(step.advance);
      // Cleared before every step, so the text compared at the end can only come from the last
      // one.
      lastText.clear();
      switch (step.action) {
        case Step::Update:
          Update();
          break;
        case Step::Claim:
          // Claim takes the last announced day, so a scenario needs an Update that announces one
          // before its first Claim.
          Claim();
          break;
        case Step::Reopen:
          Open();
          break;
      }
    }
    EXPECT_EQ(announced, s.announced) << s.what;
    EXPECT_EQ(reward->adjustedTime(), s.adjustedTime) << s.what;
    if (s.text) {
      EXPECT_EQ(lastText, *s.text) << s.what;
      EXPECT_GT(reward->remainingSeconds(), 0) << s.what;
      // The wait stays within a day even when the clock was set back and the saved time lies in
      // the future.
      EXPECT_LE(reward->remainingSeconds(), DailyReward::TOTAL_SECONDS_OF_DAY) << s.what;
    }
  }
}

TEST_F(DailyRewardTest, ReopeningDropsTheCorrectionOnlyAfterMoreThanADay) {
  Open();
  Update();
  Claim();
  Advance(25 * kHour);
  Update();
  ASSERT_EQ(OnDisk().adjustedTime, -3600);
  // The limit itself still keeps the correction: exactly 86400 seconds away leaves -3600, one
  // second more gives 0.
  const std::pair<double, int> cases[] = {{kDay, -3600}, {kDay + 1, 0}};
  const engine::DateTime dueAt = eng.wallClock().Now();
  for (const auto& [away, adjusted] : cases) {
    // Both cases are measured from the same moment. They can share one file because opening does
    // not write to it, so the second still finds -3600 there.
    eng.wallClock().Set(dueAt.PlusSeconds(away));
    Open();
    EXPECT_EQ(reward->adjustedTime(), adjusted) << away;
    EXPECT_EQ(reward->saveDailyData().adjustedTime, adjusted) << away;
    EXPECT_EQ(OnDisk().adjustedTime, -3600) << "the constructor does not save";
  }
}

TEST_F(DailyRewardTest, TheStateSurvivesARestart) {
  Open();
  Update();
  Claim();
  Advance(kHour);
  Open();
  EXPECT_EQ(reward->indexDays(), 1);
  EXPECT_FALSE(reward->hasPendingDailyReward());
  EXPECT_FALSE(reward->forceReward);
  Update();
  EXPECT_EQ(announced, std::vector<int>{0}) << "a restart is no new first use";
  EXPECT_EQ(lastText, "23 : 00 : 00");
}

// With a maximum of 2 the indices 0, 1 and 2 are all given, three rewards in total. The fourth
// update announces -1 and puts the index back to 0, although every reward was claimed on time.
TEST_F(DailyRewardTest, TheDayIndicesRunUpToMaxDaysAndTheCycleEndsWithARestart) {
  Open(2);
  for (int i = 0; i < 3; ++i) {
    Update();
    Claim();
    Advance(kDay);
  }
  Update();
  EXPECT_EQ(announced, (std::vector<int>{0, 1, 2, -1}));
  EXPECT_EQ(reward->indexDays(), 0);
}

// The address of a local variable serves as the key. Removing it must leave the fixture's own
// listener, added under a different key, in place.
TEST_F(DailyRewardTest, ARemovedListenerHearsNothing) {
  Open();
  int heard = 0;
  int key = 0;
  reward->AddCallBack(&key, [&](int) { ++heard; });
  reward->RemoveCallBack(&key);
  Update();
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(announced, std::vector<int>{0});
}

TEST_F(DailyRewardTest, ADamagedFileStartsANewStreak) {
  // The file is spoilt before the component is made, since the constructor is what reads it.
  WriteAll(At("Data/DailyReward.dat"), "not a record at all");
  Open();
  EXPECT_TRUE(reward->forceReward);
  Update();
  EXPECT_EQ(announced, std::vector<int>{0});
  EXPECT_EQ(OnDisk().days, 1);
}

}  // namespace
