// The leaderboard over https against a TLS loopback server with a certificate of our own: the
// answer is taken only when the certificate is verified against a trusted authority, which a
// test names through the manager's authority file.

#ifdef CATCHFALL_TLS_TESTS

#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "services/leaderboard_manager.h"

namespace {

using namespace std::chrono_literals;

// Used in two roles: the server presents it as its certificate, and the first case names it as the
// trusted authority.
const std::string kCert = std::string(CATCHFALL_TEST_DATA) + "/loopback_cert.pem";
const std::string kKey = std::string(CATCHFALL_TEST_DATA) + "/loopback_key.pem";

/// A TLS server on a free port of 127.0.0.1 whose certificate names 127.0.0.1.
class TlsBoard {
 public:
  TlsBoard() : _server(kCert.c_str(), kKey.c_str()) {
    // Each connection serves one request, so no request can reuse a connection that was verified
    // earlier.
    _server.set_keep_alive_max_count(1);
    // Runs on a server thread while the test thread may read the target, hence the lock on both
    // sides.
    _server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(_mutex);
      _lastTarget = req.target;
      res.set_content("Ann|5\n", "text/plain");
    });
    // Binding comes before the thread starts, so the port is known as soon as the constructor
    // returns. The constructor also waits until the server reports that it is running.
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(1ms);
  }
  // Stopping makes the listen call return, which lets the join finish. Destroying a thread that is
  // still joinable would end the program.
  ~TlsBoard() {
    _server.stop();
    _thread.join();
  }
  bool valid() const { return _server.is_valid(); }
  std::string Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(_port) + path;
  }
  std::string lastTarget() const {
    std::lock_guard lock(_mutex);
    return _lastTarget;
  }

 private:
  httplib::SSLServer _server;
  int _port = 0;
  std::thread _thread;
  mutable std::mutex _mutex;
  std::string _lastTarget;
};

// The four cases differ only in the authority file, so the outcome can depend on nothing but the
// certificate check.
TEST(LeaderboardHttpsTest, TheAnswerIsTakenOnlyFromAVerifiedService) {
  struct Case {
    const char* what;
    std::string caFile;
    bool answered;
  };
  const Case cases[] = {
      {"our authority trusted", kCert, true},
      {"the system's store, which does not know it", "", false},
      {"an authority file that is missing", "/no/such/authority.pem", false},
      {"a key instead of an authority", kKey, false},
  };
  TlsBoard server;
  ASSERT_TRUE(server.valid());
  for (const Case& c : cases) {
    // A new engine and manager per case, so that no earlier answer, flag or connection carries
    // over.
    engine::Engine eng;
    auto& board = eng.scenes().CreateObject("LeaderboardManager").Add<LeaderboardManager>();
    board.address = server.Url("/lb/");
    board.publicCode = "read-code";
    board.caFile = c.caFile;
    int finished = 0;
    board.OnFinishDownloadScores = [&] { ++finished; };
    board.DownloadScores();
    // Completions run inside a frame, so frames are pumped while the network works. The bound
    // gives at least 3 seconds (1500 times 2 ms) and then fails instead of hanging.
    for (int i = 0; i < 1500 && finished == 0; ++i) {
      eng.Frame(1.0f / 60);
      std::this_thread::sleep_for(2ms);
    }
    // A refused certificate still ends in one completion, so callers are not left waiting.
    ASSERT_EQ(finished, 1) << c.what;
    EXPECT_EQ(board.lastRequestFailed, !c.answered) << c.what << ": " << board.lastError;
    EXPECT_EQ(board.dataScores, c.answered ? "Ann|5\n" : "") << c.what;
  }
  // The manager appends the public code and the operation to the address.
  EXPECT_EQ(server.lastTarget(), "/lb/read-code/pipe");
}

}  // namespace

#endif  // CATCHFALL_TLS_TESTS
