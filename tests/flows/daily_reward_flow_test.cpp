// The daily reward through the executable, on a wall clock that the script sets and moves on:
// nothing on the first day; a day later the main menu offers day 1 of the streak and claiming it
// adds its coins at once (and they are saved); no second reward the same day, none for a clock
// set back; a reward put off is offered again; one left unclaimed until the next falls due
// breaks the streak, which starts again at day 1 a day later.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "flow_states.h"

namespace catchfall {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// Leaves the main menu for the store and comes back: a fresh entry of the main menu.
constexpr const char* kReenter = "press btnStore\nwait 0.6\npress btnClose\nwait 0.6\n";

class DailyRewardFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder per test: ctest runs the tests of this file side by side.
    dir = fs::path(CATCHFALL_TEST_TMP) / "flows" / "daily_reward" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "config.json") << R"({"reachability": {"address": "http://127.0.0.1:9/"}})";
  }
  std::vector<json> Run(const std::string& script) {
    return testing::RunStates(
        {"--script", "-", "--seed", "3", "--size", "540x960", "--offline", "--data-dir",
         (dir / "save").string(), "--config", (dir / "config.json").string()},
        script);
  }
  fs::path dir;
};

bool Offers(const json& state, const std::string& text) {
  return state["popup"]["open"] == true && state["popup"]["title"] == "DAILY REWARD" &&
         state["popup"]["description"].get<std::string>().find(text) != std::string::npos;
}

TEST_F(DailyRewardFlowTest, OneClaimADayWithAStreakOnTheWallClock) {
  const std::vector<json> s = Run(std::string("clock set 2027-03-01 09:00:00\nwait 0.6\nstate\n") +
                                  // a day and a half hour later
                                  "clock advance 88200\n" + kReenter + "state\n" +
                                  "press okButton\nwait 0.6\nstate\n" + kReenter + "state\n" +
                                  // set back two days: nothing
                                  "clock advance -172800\n" + kReenter + "state\n" +
                                  "clock set 2027-03-03 09:30:00\n" + kReenter + "state\n" +
                                  // put off: offered again on the next entry
                                  "press cancelButton\nwait 0.6\n" + kReenter + "state\n" +
                                  "press cancelButton\nwait 0.6\n" +
                                  // left unclaimed until the next one is due
                                  "clock set 2027-03-04 10:00:00\n" + kReenter + "state\n" +
                                  "press okButton\nwait 0.6\n" + "clock set 2027-03-05 10:30:00\n" +
                                  kReenter + "state\n" + "press okButton\nwait 0.6\nstate\n");
  ASSERT_EQ(s.size(), 10u);
  EXPECT_EQ(s[0]["popup"]["open"], false) << "nothing on the first day";
  const int start = s[0]["coins"];
  EXPECT_TRUE(Offers(s[1], "DAY 1 OF YOUR STREAK: 5 COINS")) << s[1]["popup"];
  EXPECT_EQ(s[1]["state"], "MainMenu");
  EXPECT_EQ(s[2]["coins"], start + 5) << "claimed at once";
  EXPECT_EQ(s[2]["popup"]["open"], false);
  EXPECT_EQ(s[3]["popup"]["open"], false) << "one claim a day";
  EXPECT_EQ(s[4]["popup"]["open"], false) << "a clock set back gains nothing";
  EXPECT_EQ(s[4]["coins"], start + 5);
  EXPECT_TRUE(Offers(s[5], "DAY 2 OF YOUR STREAK: 10 COINS")) << s[5]["popup"];
  EXPECT_TRUE(Offers(s[6], "DAY 2 OF YOUR STREAK: 10 COINS")) << "put off, offered again";
  EXPECT_EQ(s[6]["coins"], start + 5);
  EXPECT_EQ(s[7]["popup"]["open"], true);
  EXPECT_NE(s[7]["popup"]["description"].get<std::string>().find("NOT CLAIMED IN TIME"),
            std::string::npos)
      << s[7]["popup"];
  EXPECT_TRUE(Offers(s[8], "DAY 1 OF YOUR STREAK: 5 COINS")) << "the streak starts again";
  EXPECT_EQ(s[9]["coins"], start + 10);

  // The next run finds the coins and the claim saved.
  const std::vector<json> again = Run("clock set 2027-03-05 11:00:00\nwait 0.6\nstate\n");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]["coins"], start + 10);
  EXPECT_EQ(again[0]["popup"]["open"], false);
}

TEST_F(DailyRewardFlowTest, TheClockCommandRefusesWhatIsNoMoment) {
  for (const char* line : {"clock set 2027-02-30 09:00:00", "clock set 2027-03-01 24:00:00",
                           "clock set tomorrow", "clock advance 1x", "clock advance", "clock"}) {
    std::string out, err;
    const int status = testing::RunScript({"--script", "-", "--data-dir", (dir / "save").string(),
                                           "--config", (dir / "config.json").string()},
                                          std::string(line) + "\n", &out, &err);
    EXPECT_NE(status, 0) << line;
    EXPECT_NE(err.find("clock"), std::string::npos) << line << ": " << err;
  }
}

}  // namespace
}  // namespace catchfall
