/*
 * Runs a PlayerController against an empty data folder and compares the profile it holds in memory
 * with the record on disk. Tests that need an earlier run save a PlayerData first, then call Init
 * or Load and change coins through the controller. OnDisk reads the record back through a separate
 * PlayerData, so a change that stayed in memory shows up as a difference. The level's counters are
 * checked apart from the balance, since a reset clears them and leaves the saved coins alone.
 */
#include "data/player_controller.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <limits>
#include <regex>
#include <set>

#include "core/utils.h"
#include "data/temp_data_folder.h"

namespace {

using Common::Utils;

class PlayerControllerTest : public TempDataFolderTest {
 protected:
  // Built while the fixture is constructed: after the base's eng, which it needs, but before SetUp
  // points the data folder at the test's own directory. Each test therefore calls Init or Load
  // itself.
  PlayerController& player = eng.scenes().CreateObject("Player").Add<PlayerController>();

  /// The profile as the file holds it now.
  PlayerData OnDisk() {
    // A failed Load marks the test as failed but does not stop it, so the caller still gets
    // whatever this object holds.
    PlayerData read;
    EXPECT_TRUE(Utils::Load(PlayerController::PLAYER_DATA, read));
    return read;
  }
};

TEST_F(PlayerControllerTest, FirstRunCreatesAProfileWithAGeneratedName) {
  // Starts as false, false so that the true, true expected at the end can only have come from the
  // callback, which has to be set before Init.
  std::pair<bool, bool> flags{false, false};
  player.applyAudioFlags = [&](bool sfx, bool bgm) { flags = {sfx, bgm}; };
  player.Init();
  ASSERT_TRUE(std::filesystem::exists(At("Data/PlayerData.dat")));
  PlayerData saved = OnDisk();
  EXPECT_EQ(saved.coins, 0);
  EXPECT_TRUE(saved.isBGMOn);
  EXPECT_TRUE(saved.isSFXOn);
  EXPECT_FALSE(saved.isLoggedInToFB);
  EXPECT_TRUE(std::regex_match(saved.playerName, std::regex("Player[0-8]{4}"))) << saved.playerName;
  EXPECT_EQ(*player.playerData(), saved);
  EXPECT_EQ(flags, std::make_pair(true, true));
}

TEST_F(PlayerControllerTest, NameDigitsRunFrom0To8) {
  std::set<char> digits;
  // 60 seeds with four digits each give 240 draws, enough for all nine digits to turn up; fixed
  // seeds make the result the same at every run.
  for (uint64_t seed = 0; seed < 60; ++seed) {
    eng.random().Seed(seed);
    // Without this, the second seed would load the name saved under the first and no new digits
    // would be drawn.
    std::filesystem::remove_all(At("Data"));
    PlayerController& fresh = eng.scenes().CreateObject("P").Add<PlayerController>();
    fresh.Load();
    const std::string& name = fresh.playerData()->playerName;
    // "Player" is 6 characters and the digits are 4. Stopping here on a wrong length also keeps
    // substr(6) from throwing on a name that is too short.
    ASSERT_EQ(name.size(), 10u);
    for (char c : name.substr(6)) digits.insert(c);
  }
  EXPECT_EQ(digits, (std::set<char>{'0', '1', '2', '3', '4', '5', '6', '7', '8'}));
}

TEST_F(PlayerControllerTest, SecondRunReadsTheSavedProfile) {
  // Music is off and sound effects are on, so two flags swapped on their way to the callback would
  // fail the last check.
  PlayerData stored{120, false, true, true, "Player1234"};
  Utils::Save(PlayerController::PLAYER_DATA, stored);
  std::pair<bool, bool> flags{false, false};
  player.applyAudioFlags = [&](bool sfx, bool bgm) { flags = {sfx, bgm}; };
  player.Init();
  EXPECT_EQ(*player.playerData(), stored);
  EXPECT_EQ(flags, std::make_pair(true, false));
}

// A profile the system would not read at start-up: this run plays on a fresh profile, and the
// coins it earns are not saved over the player's real one, which the next run finds whole.
TEST_F(PlayerControllerTest, CoinsOfARunThatCouldNotReadTheProfileNeverOverwriteIt) {
  PlayerData stored{900, true, true, false, "Player4321"};
  ASSERT_TRUE(Utils::Save(PlayerController::PLAYER_DATA, stored));
  const std::string bytes = ReadAll(At("Data/PlayerData.dat"));
  // The simulated error covers Init alone. It is switched off before the coins change, so the file
  // must stay untouched even though it could be read again by then.
  engine::RecordFile::SimulateReadErrorForTesting(EIO);
  player.Init();
  engine::RecordFile::SimulateReadErrorForTesting(0);
  EXPECT_EQ(player.playerData()->coins, 0);
  player.AddCoin(25);
  player.RewardLoggedInFBCoin();
  // 25 from AddCoin and 50 from the login reward, on a fresh balance of 0.
  EXPECT_EQ(player.playerData()->coins, 75);
  EXPECT_EQ(ReadAll(At("Data/PlayerData.dat")), bytes);

  // A second controller stands in for the next start of the game; its Init reads the file without
  // the simulated error.
  PlayerController& nextRun = eng.scenes().CreateObject("Next").Add<PlayerController>();
  nextRun.Init();
  EXPECT_EQ(*nextRun.playerData(), stored);
}

TEST_F(PlayerControllerTest, EmptyNameIsFilledInMemoryOnlyUntilTheNextCoinChange) {
  PlayerData stored{5, true, true, false, ""};
  Utils::Save(PlayerController::PLAYER_DATA, stored);
  player.Init();
  // A copy, so the name on disk after AddCoin is compared with the one made at load, not with a
  // later one.
  const std::string name = player.playerData()->playerName;
  EXPECT_TRUE(std::regex_match(name, std::regex("Player[0-8]{4}"))) << name;
  EXPECT_EQ(OnDisk().playerName, "");
  // A coin change saves the whole profile, and the filled-in name goes to disk with it.
  player.AddCoin(1);
  EXPECT_EQ(OnDisk().playerName, name);
}

TEST_F(PlayerControllerTest, DoubledCoinsRewardAddsTheLevelsCoinsAgain) {
  player.Init();
  std::vector<int> collected, saved;
  for (int i = 0; i < 3; ++i) {
    player.AddCoinsCollected(1);
    collected.push_back(player.coinsCollected());
    saved.push_back(OnDisk().coins);
  }
  // The level's own count is passed back in: 3 collected plus 3 again makes 6, in the count and in
  // the balance, which started at 0.
  player.AddCoinsCollected(player.coinsCollected());
  collected.push_back(player.coinsCollected());
  saved.push_back(OnDisk().coins);
  EXPECT_EQ(collected, (std::vector<int>{1, 2, 3, 6}));
  EXPECT_EQ(saved, (std::vector<int>{1, 2, 3, 6}));
  EXPECT_EQ(player.playerData()->coins, 6);
}

TEST_F(PlayerControllerTest, EveryCoinChangeRewritesTheFile) {
  player.Init();
  // Init has already made the file. Removing it lets its return prove that even a change of 0
  // saves.
  std::filesystem::remove(At("Data/PlayerData.dat"));
  player.AddCoinsCollected(0);
  EXPECT_TRUE(std::filesystem::exists(At("Data/PlayerData.dat")));

  player.RewardVideoIngameCoin();
  EXPECT_EQ(OnDisk().coins, 50);
  player.RewardLoggedInFBCoin();
  EXPECT_EQ(OnDisk().coins, 100);
  EXPECT_TRUE(OnDisk().isLoggedInToFB);
  player.RewardShareFBCoin();
  EXPECT_EQ(OnDisk().coins, 175);
  player.RewardAndsCoinsCoin();
  EXPECT_EQ(OnDisk().coins, 205);
  player.AddCoin(-205);
  EXPECT_EQ(OnDisk().coins, 0);
}

// The balance saturates at both ends, in memory and on disk: a coin caught on the largest
// balance keeps it there, a spend beyond the balance stops at 0.
TEST_F(PlayerControllerTest, CoinsSaturateAndNeverGoNegative) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    int32_t stored, change, expected;
  };
  // kMax - 1 plus 5 does not fit in int32_t and must stop at kMax. -kMax - 1 is the smallest
  // int32_t, which has no positive counterpart, so code that negates the change would break on it.
  // 10 + 20 = 30 shows that sums within the range are left alone.
  for (const Case& c :
       {Case{kMax - 1, 1, kMax}, Case{kMax - 1, 5, kMax}, Case{kMax, kMax, kMax},
        Case{kMax, -1, kMax - 1}, Case{3, -5, 0}, Case{0, -kMax - 1, 0}, Case{10, 20, 30}}) {
    SCOPED_TRACE(::testing::Message() << c.stored << " + " << c.change);
    PlayerData stored{c.stored, true, true, false, "Player1234"};
    ASSERT_TRUE(Utils::Save(PlayerController::PLAYER_DATA, stored));
    player.Load();
    player.AddCoinsCollected(c.change);
    EXPECT_EQ(player.playerData()->coins, c.expected);
    EXPECT_EQ(OnDisk().coins, c.expected);
  }
}

// A record holding a negative balance (edited by hand, under a good checksum) starts from 0,
// and the file says so too.
TEST_F(PlayerControllerTest, ANegativeBalanceIsLoadedAsZero) {
  for (int32_t held : {-5, std::numeric_limits<int32_t>::min()}) {
    PlayerData stored{held, true, true, false, "Player1234"};
    ASSERT_TRUE(Utils::Save(PlayerController::PLAYER_DATA, stored));
    player.Load();
    EXPECT_EQ(player.playerData()->coins, 0) << held;
    // No coin has changed since Load, so Load itself must have written the corrected balance back.
    EXPECT_EQ(OnDisk().coins, 0) << held;
  }
}

TEST_F(PlayerControllerTest, LevelCountersAreNotSavedAndReset) {
  player.Init();
  player.AddBallCollected(3);
  player.AddBallMissed(2);
  player.AddCoinsCollected(4);
  player.SetLevelPercentage(30);
  // The total counts missed balls too: 3 caught and 2 missed.
  EXPECT_EQ(player.totalBallsCollected(), 5);
  player.ResetLocalPlayerData();
  EXPECT_EQ(player.ballCollected(), 0);
  EXPECT_EQ(player.ballMissed(), 0);
  EXPECT_EQ(player.coinsCollected(), 0);
  EXPECT_EQ(player.levelPercentage(), 0);
  EXPECT_EQ(OnDisk().coins, 4);
}

}  // namespace
