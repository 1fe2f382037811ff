// The leaderboard client and the offline switch in the game as it starts: the main scene holds
// the client with the shipped configuration, and an offline start knows at once that it is not
// connected.

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/net/http.h"
#include "game_fixture.h"
#include "services/leaderboard_manager.h"

namespace {

class LeaderboardSetupTest : public GameFixture {};

TEST_F(LeaderboardSetupTest, TheMainSceneHoldsTheBoardWithTheShippedPlaceholders) {
  LeaderboardManager* board = eng.scenes().FindFirst<LeaderboardManager>();
  ASSERT_TRUE(board);
  EXPECT_EQ(LeaderboardManager::instance(), board);
  EXPECT_EQ(board->address, "https://leaderboard.catchfall.invalid/lb/");
  EXPECT_EQ(board->privateCode, "");
  EXPECT_EQ(board->publicCode, "");
  EXPECT_EQ(board->caFile, "");
  EXPECT_TRUE(board->IUpgradedAndGotSSL);
  EXPECT_EQ(board->dataScores, "");
  EXPECT_FALSE(eng.http().offline());
}

class OfflineStartTest : public GameFixture {
  void BeforeStart() override { startOptions.offline = true; }
};

TEST_F(OfflineStartTest, TheGameKnowsAtOnceThatItIsNotConnectedAndSendsNothing) {
  EXPECT_TRUE(eng.http().offline());
  ASSERT_TRUE(GameManager::instance());
  EXPECT_FALSE(GameManager::instance()->IsConnectedToInternet()) << "before any frame";
  LeaderboardManager* board = LeaderboardManager::instance();
  ASSERT_TRUE(board);
  int finished = 0;
  board->OnFinishDownloadScores = [&] { ++finished; };
  board->DownloadScores();
  Frames(5);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(board->lastRequestFailed);
  EXPECT_NE(board->lastError.find("offline"), std::string::npos) << board->lastError;
}

}  // namespace
