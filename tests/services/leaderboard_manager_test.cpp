// The leaderboard client against a leaderboard server of our own on 127.0.0.1: the exact path of
// each request, what each completion does, the tracked whole-board download, failed requests,
// the parsing of boards (well-formed and not) into entries, sorted lists and bands, and the
// access codes kept out of the log.

#include "services/leaderboard_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/http.h"
#include "engine/net/loopback_server.h"
#include "log_capture.h"

// Entries read as name and score in failure messages.
void PrintTo(const UserScore& entry, std::ostream* out) {
  *out << "{\"" << entry.name << "\", " << entry.score << "}";
}

namespace {

using namespace std::chrono_literals;

// The codes are distinctive, so finding one in a log line is no accident, and they use only
// letters, digits and hyphens, so escaping leaves them unchanged in a request path.
constexpr const char* kWriteCode = "w7Private-Write-Code";
constexpr const char* kReadCode = "r3Public-Read-Code";

/// What the server answers to one request.
struct Reply {
  int status = 200;
  std::string body = "ok";
  /// Held back until the test releases the held answers.
  bool held = false;
};

/// The service: records the raw target of every request and answers each target with its
/// replies in turn (the last one repeats), or "ok".
class BoardServer {
 public:
  BoardServer() {
    // The reply is chosen and copied under the lock, but a held one waits outside it. Waiting with
    // the lock taken would block other requests, new scripts and the readers below. A held reply
    // also gives up waiting when the loopback server is releasing.
    _loopback.server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      Reply reply;
      {
        std::lock_guard lock(_mutex);
        // The target is stored before any decoding, so the tests can compare the escapes
        // themselves.
        _targets.push_back(req.target);
        // A target without a script gets an empty queue here, and the default reply of 200 with
        // "ok" stands.
        auto& queue = _replies[req.target];
        if (!queue.empty()) {
          reply = queue.front();
          // The last reply stays in the queue. With {first, second}, request one gets first, and
          // requests two, three and later get second.
          if (queue.size() > 1) queue.pop_front();
        }
      }
      while (reply.held && !_released && !_loopback.releasing()) std::this_thread::sleep_for(5ms);
      res.status = reply.status;
      res.set_content(reply.body, "text/plain");
      // Counted before the answer is written to the connection, so the count alone does not show
      // that the client has received it.
      ++_served;
    });
    _loopback.Start();
  }
  /// The replies to `target` from now on, in turn.
  void Answer(const std::string& target, std::vector<Reply> replies) {
    // Replaces whatever was scripted for the target, including replies not used yet.
    std::lock_guard lock(_mutex);
    _replies[target] = std::deque<Reply>(replies.begin(), replies.end());
  }
  void Answer(const std::string& target, Reply reply) { Answer(target, std::vector{reply}); }
  /// Lets every held answer go, now and later.
  void Release() { _released = true; }
  // Returns a copy made under the lock, since handler threads may be appending.
  std::vector<std::string> targets() const {
    std::lock_guard lock(_mutex);
    return _targets;
  }
  int served() const { return _served; }
  std::string Url(const std::string& path) const { return _loopback.Url(path); }

 private:
  testnet::LoopbackServer _loopback;
  mutable std::mutex _mutex;
  std::vector<std::string> _targets;
  std::map<std::string, std::deque<Reply>> _replies;
  // Atomic because handler threads and the test thread use these two without the mutex.
  std::atomic<int> _served{0};
  std::atomic<bool> _released{false};
};

// Reading operations carry the public code and writing ones the private code. A request sent with
// the wrong one would have a different target and miss its scripted reply.
std::string Read(const std::string& operation) {
  return std::string("/lb/") + kReadCode + operation;
}
std::string Write(const std::string& operation) {
  return std::string("/lb/") + kWriteCode + operation;
}

class LeaderboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board = &eng.scenes().CreateObject("LeaderboardManager").Add<LeaderboardManager>();
    board->address = server.Url("/lb/");
    board->privateCode = kWriteCode;
    board->publicCode = kReadCode;
    // Counts whole-board and single-entry downloads alike, since both end in this callback. Adds
    // and deletes do not.
    board->OnFinishDownloadScores = [this] { ++downloadsFinished; };
  }

  /// Runs frames until `done` holds; bounded, so a lost answer fails instead of hanging.
  bool PumpUntil(const std::function<bool()>& done, int maxFrames = 1500) {
    // Frames run the completions and the sleeps give the network real time, at least 3 seconds by
    // default. The condition is read once more at the end, so success in the last frame counts.
    for (int i = 0; i < maxFrames && !done(); ++i) {
      eng.Frame(1.0f / 60);
      std::this_thread::sleep_for(2ms);
    }
    return done();
  }
  // Unlike PumpUntil it does not sleep or stop early; the tests use it to give an unwanted
  // completion the chance to appear.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(1.0f / 60);
  }
  /// Runs frames until the server has served `count` requests and every completion has run.
  void AwaitServed(int count) {
    // Both halves are needed: the server counts a request before its client has the answer, and a
    // stopped download leaves the in-flight count while the server is still busy with it. The
    // count covers the whole test, not just the time since the last call.
    ASSERT_TRUE(
        PumpUntil([&] { return server.served() >= count && board->requestsInFlight() == 0; }));
  }
  /// Starts a download and waits for its completion step.
  void Download() {
    // Compares with the count before the request, so it works repeatedly. It relies on the
    // callback from SetUp; a test that installs its own must wait in another way.
    const int before = downloadsFinished;
    board->DownloadScores();
    ASSERT_TRUE(PumpUntil([&] { return downloadsFinished > before; }));
  }

  engine::Engine eng;
  BoardServer server;
  LeaderboardManager* board = nullptr;
  int downloadsFinished = 0;
};

TEST_F(LeaderboardTest, EachOperationSendsItsExactPath) {
  struct Case {
    const char* what;
    std::function<void(LeaderboardManager&)> send;
    std::string target;
  };
  // Adding removes slashes and bars before escaping: "/a|b c/|" becomes "ab c" and then ab%20c.
  // Deleting and reading one entry keep them, escaped: "a/b|c" is sent as a%2Fb%7Cc, so the slash
  // does not start a new path segment.
  const Case cases[] = {
      {"whole board", [](LeaderboardManager& b) { b.DownloadScores(); }, Read("/pipe")},
      {"whole board, other name", [](LeaderboardManager& b) { b.GetScores(); }, Read("/pipe")},
      {"add", [](LeaderboardManager& b) { b.AddScore("Ann", 1200); }, Write("/add-pipe/Ann/1200")},
      {"add, other name", [](LeaderboardManager& b) { b.AddScoreWithPipe("Ann", -7); },
       Write("/add-pipe/Ann/-7")},
      {"add strips slashes and bars, escapes the rest",
       [](LeaderboardManager& b) { b.AddScore("/a|b c/|", 5); }, Write("/add-pipe/ab%20c/5")},
      {"add escapes UTF-8", [](LeaderboardManager& b) { b.AddScore("Zo\xC3\xAB", 3); },
       Write("/add-pipe/Zo%C3%AB/3")},
      {"delete keeps slashes and bars", [](LeaderboardManager& b) { b.DeleteUser("a/b|c", {}); },
       Write("/delete/a%2Fb%7Cc")},
      {"single entry keeps slashes and bars",
       [](LeaderboardManager& b) { b.GetSingleScore("a/b|c d"); }, Read("/pipe-get/a%2Fb%7Cc%20d")},
  };
  int sent = 0;
  for (const Case& c : cases) {
    c.send(*board);
    // Waiting after each send makes the newest target belong to this case. The size check below
    // then catches an operation that sends more than one request.
    AwaitServed(++sent);
    ASSERT_EQ(server.targets().size(), static_cast<size_t>(sent)) << c.what;
    EXPECT_EQ(server.targets().back(), c.target) << c.what;
  }
}

TEST_F(LeaderboardTest, AnAddressWithoutItsFinalSlashGetsOne) {
  board->address = server.Url("/lb");
  board->AddScore("Ann", 1);
  AwaitServed(1);
  EXPECT_EQ(server.targets().at(0), Write("/add-pipe/Ann/1"));
}

TEST_F(LeaderboardTest, EachCompletionStoresItsAnswerAndRunsItsOwnStep) {
  server.Answer(Read("/pipe"), Reply{200, "Ann|10\nBob|20\n"});
  server.Answer(Write("/add-pipe/Cid/30"), Reply{200, "OK"});
  server.Answer(Read("/pipe-get/Bob"), Reply{200, "Bob|20\n"});
  server.Answer(Write("/delete/Bob"), Reply{200, "Deleted"});

  Download();
  EXPECT_EQ(board->dataScores, "Ann|10\nBob|20\n");
  EXPECT_FALSE(board->isDownloading());

  board->AddScore("Cid", 30);
  // The download was request one, so the add is complete when two have been served.
  AwaitServed(2);
  EXPECT_EQ(board->requestsInFlight(), 0);
  EXPECT_EQ(board->dataScores, "OK") << "the lists read the add answer until the next download";
  EXPECT_EQ(downloadsFinished, 1) << "an add is not a download";
  ASSERT_TRUE(board->ToScoreArray());
  // "OK" has no bar, so the parser takes the whole line as a name and gives it the score 0.
  EXPECT_EQ(*board->ToScoreArray(), (std::vector<UserScore>{{"OK", 0}}));

  // A visible old value, to show that the call itself empties the text and not its completion.
  board->dataScores = "stale";
  board->GetSingleScore("Bob");
  EXPECT_EQ(board->dataScores, "") << "emptied before the request";
  AwaitServed(3);
  EXPECT_EQ(board->dataScores, "Bob|20\n");
  // The single entry ends in the same callback as the whole board, so the count goes from 1 to 2.
  EXPECT_EQ(downloadsFinished, 2);

  int deleted = 0;
  board->DeleteUser("Bob", [&] { ++deleted; });
  AwaitServed(4);
  EXPECT_EQ(board->dataScores, "Deleted");
  EXPECT_EQ(deleted, 1);
  EXPECT_FALSE(board->OnDeleteFinished) << "cleared after it ran";
  EXPECT_FALSE(board->lastRequestFailed);
}

TEST_F(LeaderboardTest, TheDeleteCallbackRunsOnceEvenWhenMoreDeletesFollow) {
  int deleted = 0;
  // The second delete comes without a callback: the first one's stays the one to run.
  board->DeleteUser("Ann", [&] { ++deleted; });
  board->DeleteUser("Bob", {});
  AwaitServed(2);
  // Sent after the stored callback has run and been cleared, so this completion has nothing to
  // call and the count stays at 1.
  board->DeleteUser("Cid", {});
  AwaitServed(3);
  EXPECT_EQ(deleted, 1);
}

TEST_F(LeaderboardTest, ANewDownloadStopsTheRunningOneWhoseAnswerIsStillOnItsWay) {
  int finished = 0;
  // Replaces the callback from SetUp with a local count, so this test waits on that instead of
  // using Download.
  board->OnFinishDownloadScores = [&] { ++finished; };
  // The first reply is held and the second goes out at once, so the newer answer arrives first.
  server.Answer(Read("/pipe"), {Reply{200, "first|1\n", true}, Reply{200, "second|2\n"}});
  board->DownloadScores();
  EXPECT_TRUE(board->isDownloading());
  // The first request must have taken the held reply before the second is sent; otherwise the two
  // could swap replies.
  ASSERT_TRUE(PumpUntil([&] { return server.targets().size() == 1; }));
  board->DownloadScores();
  EXPECT_EQ(board->requestsInFlight(), 1) << "the first one is stopped";
  ASSERT_TRUE(PumpUntil([&] { return finished == 1; }));
  EXPECT_EQ(board->dataScores, "second|2\n");
  // Lets the stopped download's answer through after all. The frames that follow would run its
  // completion if it had survived, raising the count and putting "first" back.
  server.Release();
  AwaitServed(2);
  Frames(30);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(board->dataScores, "second|2\n");
  EXPECT_FALSE(board->isDownloading());
}

// The other moment for a stop: the answer has already arrived and its completion is queued, so
// ending the network request would not be enough. The queued step must do nothing.
TEST_F(LeaderboardTest, ANewDownloadStopsTheRunningOneWhoseAnswerWaitsForTheNextFrame) {
  int finished = 0;
  board->OnFinishDownloadScores = [&] { ++finished; };
  server.Answer(Read("/pipe"), {Reply{200, "first|1\n"}, Reply{200, "second|2\n"}});
  board->DownloadScores();
  // No frame runs until the answer waits in the main-thread queue.
  for (int i = 0; i < 5000 && (server.served() == 0 || eng.mainThread().Pending() == 0); ++i)
    std::this_thread::sleep_for(1ms);
  // Makes sure that the intended situation was reached and not just a timeout of the wait above.
  ASSERT_GT(eng.mainThread().Pending(), 0u) << "the first answer should be waiting";
  board->DownloadScores();
  AwaitServed(2);
  Frames(30);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(board->dataScores, "second|2\n");
}

TEST_F(LeaderboardTest, ASingleEntryDownloadNeitherStopsNorIsStoppedByTheWholeBoard) {
  // Held, so the whole board is still running when the single entry finishes.
  server.Answer(Read("/pipe"), Reply{200, "Ann|1\n", true});
  server.Answer(Read("/pipe-get/Bob"), Reply{200, "Bob|2\n"});
  board->DownloadScores();
  board->GetSingleScore("Bob");
  // The held answer cannot finish yet, so this first completion is the single entry's.
  ASSERT_TRUE(PumpUntil([&] { return downloadsFinished == 1; }));
  EXPECT_EQ(board->dataScores, "Bob|2\n");
  EXPECT_TRUE(board->isDownloading()) << "the whole board is still tracked";
  server.Release();
  ASSERT_TRUE(PumpUntil([&] { return downloadsFinished == 2; }));
  EXPECT_EQ(board->dataScores, "Ann|1\n") << "the last answer to arrive decides";
  EXPECT_FALSE(board->isDownloading());
}

TEST_F(LeaderboardTest, FailedRequestsLeaveNoAnswerAndSaySo) {
  struct Case {
    const char* what;
    std::string address;
    Reply reply;
  };
  // A port on which nothing listens, so the connection is refused at once.
  const std::string refused = "http://127.0.0.1:" + std::to_string(testnet::UnusedPort()) + "/lb/";
  // The error pages look like boards on purpose: read as text they would give entries, so the
  // status has to decide. The oversized body is 10 << 20, or 10485760, bytes.
  const Case cases[] = {
      {"refused connection", refused, {}},
      {"server error with a board-like page", server.Url("/lb/"), {500, "Ann|1\nBob|2\n"}},
      {"not found", server.Url("/lb/"), {404, "no such board|0"}},
      {"answer over the size limit", server.Url("/lb/"), {200, std::string(10 << 20, 'x')}},
      {"not an http address", "ftp://127.0.0.1/lb/", {}},
  };
  for (const Case& c : cases) {
    board->address = c.address;
    // Scripted for both requests of the case; for the refused and ftp addresses these replies are
    // not asked for.
    server.Answer(Read("/pipe"), c.reply);
    server.Answer(Write("/add-pipe/Ann/5"), c.reply);

    Download();
    EXPECT_EQ(board->dataScores, "") << c.what;
    EXPECT_TRUE(board->lastRequestFailed) << c.what;
    EXPECT_FALSE(board->lastError.empty()) << c.what;
    EXPECT_FALSE(board->ToScoreArray()) << c.what;
    EXPECT_TRUE(board->ToListHighToLow().empty()) << c.what;

    // An add does not empty the last answer itself; its failure does.
    board->dataScores = "Old|1\n";
    board->lastRequestFailed = false;
    const int warnings = engine::Log::GetCounts().warning;
    board->AddScore("Ann", 5);
    // An add has no callback, so the flag itself is the sign that it has finished.
    ASSERT_TRUE(PumpUntil([&] { return board->lastRequestFailed; })) << c.what;
    EXPECT_EQ(board->dataScores, "") << c.what;
    EXPECT_GT(engine::Log::GetCounts().warning, warnings) << c.what << ": failure not logged";
  }

  // A good answer afterwards clears the flag.
  board->address = server.Url("/lb/");
  server.Answer(Read("/pipe"), Reply{200, "Ann|9\n"});
  Download();
  EXPECT_FALSE(board->lastRequestFailed);
  EXPECT_EQ(board->dataScores, "Ann|9\n");
}

TEST_F(LeaderboardTest, OfflineNothingIsSentAndTheCompletionStillRuns) {
  // Set on the engine's HTTP side, so the manager runs its usual path and meets the failure there.
  eng.http().SetOffline(true);
  int deleted = 0;
  Download();
  board->DeleteUser("Ann", [&] { ++deleted; });
  board->AddScore("Ann", 1);
  board->GetSingleScore("Ann");
  // The two downloads are the whole board and the single entry. The add reports to no one, so the
  // extra frames below give it time to finish.
  ASSERT_TRUE(PumpUntil([&] { return deleted == 1 && downloadsFinished == 2; }));
  Frames(20);
  EXPECT_TRUE(board->lastRequestFailed);
  EXPECT_EQ(board->dataScores, "");
  EXPECT_TRUE(server.targets().empty());
}

TEST_F(LeaderboardTest, AFourLineAnswerGivesThreeEntries) {
  // The second field is the score and later ones are ignored: "Ann|500|extra|7" gives 500. A score
  // that is no number and a missing one both give 0, and the empty fourth line is dropped.
  server.Answer(Read("/pipe"), Reply{200, "Ann|500|extra|7\nBob|lots\nCid\n\n"});
  Download();
  ASSERT_TRUE(board->ToStringArray());
  EXPECT_EQ(*board->ToStringArray(),
            (std::vector<std::string>{"Ann|500|extra|7", "Bob|lots", "Cid"}));
  ASSERT_TRUE(board->ToScoreArray());
  EXPECT_EQ(*board->ToScoreArray(), (std::vector<UserScore>{{"Ann", 500}, {"Bob", 0}, {"Cid", 0}}));
}

// Tells two kinds of nothing apart: empty text gives no string array, while text of bare line ends
// gives one that is present but empty. The score array is absent in both.
TEST_F(LeaderboardTest, NoAnswerAndNoLinesGiveNoArrays) {
  board->dataScores = "";
  EXPECT_FALSE(board->ToStringArray());
  EXPECT_FALSE(board->ToScoreArray());
  EXPECT_TRUE(board->ToListLowToHigh().empty());
  EXPECT_TRUE(board->AlipinScores().empty());
  board->dataScores = "\n\r\n\n";
  ASSERT_TRUE(board->ToStringArray());
  EXPECT_TRUE(board->ToStringArray()->empty());
  EXPECT_FALSE(board->ToScoreArray());
  EXPECT_FALSE(board->IsNameAlreadyExist(""));
}

TEST_F(LeaderboardTest, ListsSortBothWaysAndBandsSplitAtTheirLimits) {
  // The scores sit on both sides of each limit: 100000 is in the lowest band and 100001 in the
  // middle, 1000000 in the middle and 1000001 in the top. Negative scores belong to the lowest.
  // The carriage return after -3 must not spoil the number.
  board->dataScores =
      "low|-3\r\nzero|0\nalipinTop|100000\nmiddleLow|100001\nmiddleTop|1000000\n"
      "millionaire|1000001\nrich|2147483647\n";
  // Reduces a list to its names, which are unique here, so the order can be compared at a glance.
  // The bands come out from high to low.
  auto names = [](const std::vector<UserScore>& list) {
    std::vector<std::string> out;
    for (const auto& e : list) out.push_back(e.name);
    return out;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(board->ToListLowToHigh()),
            (Names{"low", "zero", "alipinTop", "middleLow", "middleTop", "millionaire", "rich"}));
  EXPECT_EQ(names(board->ToListHighToLow()),
            (Names{"rich", "millionaire", "middleTop", "middleLow", "alipinTop", "zero", "low"}));
  EXPECT_EQ(names(board->AlipinScores()), (Names{"alipinTop", "zero", "low"}));
  EXPECT_EQ(names(board->MiddleClassScores()), (Names{"middleTop", "middleLow"}));
  EXPECT_EQ(names(board->MillionaireScores()), (Names{"rich", "millionaire"}));
}

TEST_F(LeaderboardTest, NamesAreFoundExactly) {
  board->dataScores = "Ann|5\nbob|7\nCid Lee|1\n";
  // The whole name has to match, with case and spaces. "Ann|5" is a line of the board but not a
  // name, so it is not found.
  const std::pair<std::string, bool> cases[] = {
      {"Ann", true}, {"bob", true},   {"Cid Lee", true}, {"Bob", false},
      {"An", false}, {"Ann ", false}, {"", false},       {"Ann|5", false},
  };
  for (const auto& [name, found] : cases)
    EXPECT_EQ(board->IsNameAlreadyExist(name), found) << "'" << name << "'";
}

TEST(LeaderboardParseTest, CheckIntReadsDecimalIntegersAndGivesZeroOtherwise) {
  // Surrounding white space is dropped and the rest must be one whole number, so "12abc" gives 0
  // and not 12. Values outside int give 0 instead of the nearest limit: 2147483647 is kept, one
  // more is 0. The lowest int is written as a subtraction because 2147483648 does not fit in an
  // int.
  const std::pair<std::string, int> cases[] = {
      {"500", 500},
      {"-42", -42},
      {"+42", 42},
      {" 17\r", 17},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", 0},
      {"99999999999999999999999", 0},
      {"", 0},
      {"abc", 0},
      {"12abc", 0},
      {"1 2", 0},
      {"0x10", 0},
      {"+-3", 0},
      {"3.5", 0},
  };
  for (const auto& [text, value] : cases)
    EXPECT_EQ(LeaderboardManager::CheckInt(text), value) << "'" << text << "'";
}

TEST(LeaderboardParseTest, CleanRemovesSlashesAndBarsOnly) {
  // The doubled backslash is a single one in the text, and it stays. A name made only of removed
  // characters ends up empty, as the next check shows.
  EXPECT_EQ(LeaderboardManager::Clean("a/b|c d\\e"), "abc d\\e");
  EXPECT_EQ(LeaderboardManager::Clean("//||"), "");
}

TEST_F(LeaderboardTest, AMalformedBoardGivesOnlyEntriesItCanRead) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<UserScore> entries;
  };
  // A line with a bar is an entry even when its fields are empty: "|" gives an empty name with 0,
  // and "|7" an empty name with 7. The control-byte texts are built with explicit lengths, 10 and
  // 3, because a plain literal would end at the NUL after the A.
  const Case cases[] = {
      {"missing fields", "|\n||\n|7\nAnn|\n", {{"", 0}, {"", 0}, {"", 7}, {"Ann", 0}}},
      {"huge numbers",
       "Ann|99999999999999999999\nBob|-2147483649\nCid|2147483647|x\n",
       {{"Ann", 0}, {"Bob", 0}, {"Cid", 2147483647}}},
      {"control bytes",
       std::string("A\0n|1\n\x01|\x02\n", 10),
       {{std::string("A\0n", 3), 1}, {"\x01", 0}}},
  };
  for (const Case& c : cases) {
    // The text is planted directly, so this exercises the parser without a request.
    board->dataScores = c.text;
    ASSERT_TRUE(board->ToScoreArray()) << c.what;
    EXPECT_EQ(*board->ToScoreArray(), c.entries) << c.what;
  }
}

TEST_F(LeaderboardTest, TenMegabytesOfNoiseGiveOneEntryPerLineWithItsFirstField) {
  // Lines of random bytes (bars, carriage returns and NULs among them), some empty.
  std::mt19937 random(7);
  // The expected lines are collected while the text is built, so the parser is checked against an
  // independent record.
  std::vector<std::string> lines;
  std::string text;
  while (text.size() < (10u << 20)) {
    // A length from 0 to 2999, filled below with arbitrary byte values.
    std::string line(random() % 3000, ' ');
    for (char& c : line) {
      c = static_cast<char>(random() % 256);
      // A line feed inside a line would split it and upset the count, so it becomes a bar, which
      // also makes more lines with several fields.
      if (c == '\n') c = '|';
    }
    if (random() % 10 == 0) line.clear();
    text += line + "\n";
    // Follows the parser's rule for line ends: one carriage return before the line feed belongs to
    // the ending. A line that was just "\r" is empty afterwards and is not expected as an entry.
    if (line.ends_with('\r')) line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  board->dataScores = text;
  std::optional<std::vector<UserScore>> entries = board->ToScoreArray();
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), lines.size());
  // Without a bar, find gives npos and substr returns the whole line, which is the name in that
  // case. The assertion stops at the first difference instead of printing thousands of lines of
  // noise.
  for (size_t i = 0; i < lines.size(); ++i)
    ASSERT_EQ((*entries)[i].name, lines[i].substr(0, lines[i].find('|'))) << "line " << i;
  // An unreadable score counts as 0 and falls into the lowest band, so no entry drops out and the
  // three sizes add up to the whole.
  const size_t banded = board->AlipinScores().size() + board->MiddleClassScores().size() +
                        board->MillionaireScores().size();
  EXPECT_EQ(banded, entries->size()) << "every entry is in exactly one band";
}

TEST_F(LeaderboardTest, TheAccessCodesNeverReachTheLog) {
  // Installed before the first request, so that it sees the messages of each one.
  LogCapture log;
  // The error page itself repeats the private code, which checks that a server's answer cannot
  // carry a code into the log or the error text.
  server.Answer(Write("/add-pipe/Ann/5"), Reply{500, std::string("error for ") + kWriteCode});
  Download();
  board->AddScore("Ann", 5);
  board->DeleteUser("Ann", {});
  board->GetSingleScore("Ann");
  // Download, add, delete and single entry make four requests.
  AwaitServed(4);
  // Two more ways to fail, a refused connection and a refused address, since each may word its
  // message from the address it was given.
  board->address = "http://127.0.0.1:" + std::to_string(testnet::UnusedPort()) + "/lb/";
  Download();
  board->address = "ftp://127.0.0.1/lb/";
  Download();

  const std::vector<std::string> lines = log.Lines();
  // Set once a masked add request is seen. Without it the test would also pass if requests were
  // not logged at all.
  bool masked = false;
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find(kWriteCode), std::string::npos) << line;
    EXPECT_EQ(line.find(kReadCode), std::string::npos) << line;
    masked = masked || line.find("/lb/***/add-pipe/Ann/5") != std::string::npos;
  }
  EXPECT_TRUE(masked) << "the requests are logged, with their codes masked";
  EXPECT_EQ(board->lastError.find(kWriteCode), std::string::npos);
  EXPECT_EQ(board->lastError.find(kReadCode), std::string::npos);
}

TEST_F(LeaderboardTest, InitializeWarnsWithoutSecureAccessAndEmptiesTheAnswer) {
  // Runs both settings on the same manager, so the flag is read at each call and not just once.
  for (bool secure : {false, true}) {
    board->IUpgradedAndGotSSL = secure;
    // Filled again in each round, so that the emptying is shown for both settings.
    board->dataScores = "Ann|1\n";
    // The warning count is global to the log, so the test compares the change: one more without
    // secure access, none with it.
    const int warnings = engine::Log::GetCounts().warning;
    board->Initialize();
    EXPECT_EQ(engine::Log::GetCounts().warning, warnings + (secure ? 0 : 1)) << secure;
    if (!secure) {
      EXPECT_NE(engine::Log::LastProblem().find("https"), std::string::npos);
    }
    EXPECT_EQ(board->dataScores, "");
  }
  EXPECT_TRUE(server.targets().empty()) << "Initialize sends nothing";
}

}  // namespace
