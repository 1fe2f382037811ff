// The start-up reachability check against a loopback server: any proper answer means
// connected, however long the page or however it was reached; failures mean offline.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/config.h"
#include "engine/net/loopback_server.h"
#include "services/reachability_check.h"

namespace {

using namespace std::chrono_literals;

// A server with one route per kind of answer, and an engine whose config Check rewrites for each
// address before it asks.
class ReachabilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    httplib::Server& s = server.server();
    s.Get("/page", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(100000, 'p'), "text/html");
    });
    // /hop/N (N from 1) is N redirects away from the page.
    s.Get(R"(/hop/([1-9]))", [](const httplib::Request& req, httplib::Response& res) {
      // /hop/3 leads to /hop/2, /hop/1 and then /page: three redirects.
      int n = std::stoi(req.matches[1]);
      res.set_redirect(n == 1 ? "/page" : "/hop/" + std::to_string(n - 1));
    });
    s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("server error", "text/plain");
    });
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Holds the answer back for about 5 s, well past the 1 s time-out in the config, but gives
      // up early once the server is releasing, so that shutting down need not wait.
      for (int i = 0; i < 500 && !server.releasing(); ++i) std::this_thread::sleep_for(10ms);
      res.set_content("late", "text/plain");
    });
    server.Start();
  }

  /// Runs the check against `address` and pumps frames until it answers.
  std::optional<bool> Check(const std::string& address) {
    // The address goes into the JSON unescaped, so it must hold no quotes or backslashes.
    auto parsed = engine::Config::Parse(
        R"({"reachability": {"address": ")" + address + R"(", "timeoutSeconds": 1}})", "test");
    EXPECT_TRUE(parsed.ok()) << parsed.message();
    eng.config() = *parsed;
    std::optional<bool> answer;
    int calls = 0;
    Common::CheckInternetConnection([&](bool connected) {
      answer = connected;
      ++calls;
    });
    // The sleeps alone add up to 3 s, which leaves room for the 1 s time-out to be reported;
    // without them the frames could run out before the server has answered.
    for (int i = 0; i < 600 && !answer; ++i) {
      eng.Frame(1.0f / 60);
      std::this_thread::sleep_for(5ms);
    }
    // A few frames more, so that a second answer to the same check would be counted.
    for (int i = 0; i < 5; ++i) eng.Frame(1.0f / 60);
    EXPECT_EQ(calls, 1) << "one answer per check";
    return answer;
  }

  testnet::LoopbackServer server;
  // Declared after the server and so destroyed before it: the server is still there while the
  // engine goes down.
  engine::Engine eng;
};

TEST_F(ReachabilityTest, AnyProperAnswerMeansConnected) {
  const std::string cases[] = {"/page", "/hop/1", "/hop/3"};
  for (const std::string& path : cases) {
    const int warnings = engine::Log::GetCounts().warning;
    // An empty optional equals neither true nor false, so a check that never answers fails here
    // and in the test below.
    EXPECT_EQ(Check(server.Url(path)), true) << path;
    EXPECT_EQ(engine::Log::GetCounts().warning, warnings) << "a failure was logged for " << path;
  }
}

TEST_F(ReachabilityTest, FailuresMeanNotConnected) {
  // /hop/4 is one redirect more than /hop/3, which must still succeed, so the two tests together
  // pin the limit at three.
  const std::string cases[] = {
      "http://127.0.0.1:" + std::to_string(testnet::UnusedPort()) + "/page",  // refused
      server.Url("/slow"),                                                    // time-out
      server.Url("/broken"),                                                  // 500
      server.Url("/hop/4"),                                                   // too many hops
  };
  for (const std::string& address : cases) EXPECT_EQ(Check(address), false) << address;
}

}  // namespace
