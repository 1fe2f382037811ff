#include "engine/net/http.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/loopback_server.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

using testnet::UnusedPort;

// The loopback server with a few fixed answers.
class LocalServer {
 public:
  // The routes have to be in place before Start() at the end, because the server begins to answer
  // there. The handlers run off the test's thread, so they touch nothing of the test but the
  // atomic releasing flag.
  LocalServer() {
    httplib::Server& server = _loopback.server();
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello from the board\nsecond line", "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such player", "text/plain");
    });
    server.Get("/moved",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    server.Get("/moved-twice",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/moved"); });
    server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });
    // Holds the answer back for up to 500 waits of 10 ms, about 5 s, which is far longer than the
    // tests' timeouts and stops. It looks at releasing() on each turn, so tearing down the server
    // does not have to sit out the rest.
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      for (int i = 0; i < 500 && !_loopback.releasing(); ++i) std::this_thread::sleep_for(10ms);
      res.set_content("late", "text/plain");
    });
    // 3 << 20 is 3,145,728 bytes, well over the caps that the tests set. set_content knows the
    // size, so this answer announces its length, unlike /endless.
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(3 << 20, 'x'), "text/plain");
    });
    // No length announced: only the running count of received bytes can stop it.
    server.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
      // The provider is called again and again for the next 64 KiB. Returning false ends the
      // answer, which happens when the server goes down or when the client has hung up and the
      // write fails.
      res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
        std::string chunk(64 << 10, 'y');
        return !_loopback.releasing() && sink.write(chunk.data(), chunk.size());
      });
    });
    _loopback.Start();
  }
  std::string Url(const std::string& path) const { return _loopback.Url(path); }

 private:
  testnet::LoopbackServer _loopback;
};

class HttpTest : public ::testing::Test {
 protected:
  // Runs frames until `done` holds, with a bound so that a lost answer fails instead of hanging.
  template <typename Pred>
  bool PumpUntil(Pred done, int maxFrames = 800) {
    // The condition is tested before each frame, so one that already holds runs no frame at all.
    // The default 800 turns sleep 5 ms each, which gives an answer at least 4 s to arrive.
    for (int i = 0; i < maxFrames && !done(); ++i) {
      engine.Frame(1.0f / 60);
      std::this_thread::sleep_for(5ms);
    }
    // Asked once more after the loop, so an answer delivered by the very last frame still counts.
    return done();
  }
  // The condition never holds, so exactly `frames` frames run. Tests use it to give an unwanted
  // callback its chance to show up.
  void PumpFrames(int frames) {
    PumpUntil([] { return false; }, frames);
  }

  // Gets `url` and waits for its answer.
  HttpResponse Fetch(const std::string& url, HttpOptions options = {}) {
    std::optional<HttpResponse> got;
    engine.http().Get(url, std::move(options), [&](const HttpResponse& r) { got = r; });
    EXPECT_TRUE(PumpUntil([&] { return got.has_value(); })) << url;
    // If no answer came, the failure is already recorded above; the default response lets the
    // caller's checks go on without reading an empty optional.
    return got.value_or(HttpResponse{});
  }

  // Members are destroyed in reverse order, so the server goes down while the engine still exists.
  // HttpEngineTest at the end covers the opposite order.
  Engine engine;
  LocalServer server;
};

TEST_F(HttpTest, BodyArrivesOnTheMainThreadInALaterFrame) {
  std::optional<HttpResponse> got;
  std::thread::id deliveredOn;
  auto request = engine.http().Get(server.Url("/hello"), [&](const HttpResponse& r) {
    got = r;
    deliveredOn = std::this_thread::get_id();
  });
  EXPECT_FALSE(got.has_value());
  // Even once the answer is in, it waits for the frame loop.
  for (int i = 0; i < 400 && engine.mainThread().Pending() == 0; ++i)
    std::this_thread::sleep_for(5ms);
  // No frame has run since Get, so the callback cannot have been called, although the answer is
  // waiting in the queue by now.
  EXPECT_FALSE(got.has_value());
  // An ASSERT, because the lines below dereference `got`.
  ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }));
  EXPECT_FALSE(got->error) << got->errorText;
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, "hello from the board\nsecond line");
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  EXPECT_TRUE(request.finished());
}

TEST_F(HttpTest, SeveralRequestsEachGetTheirOwnAnswer) {
  int hello = 0, missing = 0;
  for (int i = 0; i < 6; ++i) {
    engine.http().Get(server.Url("/hello"), [&](const HttpResponse& r) { hello += !r.error; });
    engine.http().Get(server.Url("/missing"),
                      [&](const HttpResponse& r) { missing += r.status == 404; });
  }
  // Only the expected outcome adds to either count: a /hello that failed or a /missing without its
  // 404 keeps the sum below 12, and the pump runs into its bound.
  ASSERT_TRUE(PumpUntil([&] { return hello + missing == 12; }));
  EXPECT_EQ(hello, 6);
  EXPECT_EQ(missing, 6);
}

TEST_F(HttpTest, NonSuccessStatusIsAnErrorThatKeepsTheBody) {
  HttpResponse r = Fetch(server.Url("/missing"));
  EXPECT_TRUE(r.error);
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.body, "no such player");
  EXPECT_NE(r.errorText.find("404"), std::string::npos);
}

// With default options the 302 itself is the answer, and like any status outside the success range
// here it counts as an error.
TEST_F(HttpTest, RedirectIsNotFollowed) {
  HttpResponse r = Fetch(server.Url("/moved"));
  EXPECT_TRUE(r.error);
  EXPECT_EQ(r.status, 302);
}

TEST_F(HttpTest, RedirectsAreFollowedUpToTheAllowedNumber) {
  struct Case {
    const char* path;
    int maxRedirects;
    bool error;
  };
  // /moved needs one hop to reach /hello, and /moved-twice needs two, by way of /moved. With one
  // hop allowed, /moved-twice stops at the second redirect and fails with no body; a limit above
  // the need, 3 for 2 hops, does no harm.
  for (Case c : {Case{"/moved", 1, false}, Case{"/moved-twice", 2, false},
                 Case{"/moved-twice", 1, true}, Case{"/moved-twice", 3, false}}) {
    HttpOptions options;
    options.maxRedirects = c.maxRedirects;
    HttpResponse r = Fetch(server.Url(c.path), options);
    SCOPED_TRACE(std::string(c.path) + " with " + std::to_string(c.maxRedirects));
    EXPECT_EQ(r.error, c.error) << r.errorText;
    EXPECT_EQ(r.body, c.error ? "" : "hello from the board\nsecond line");
  }
}

TEST_F(HttpTest, RedirectToAnotherSchemeIsRefused) {
  HttpOptions options;
  // Three hops are allowed and only one is needed, so the failure cannot come from the redirect
  // limit; it has to come from the file scheme.
  options.maxRedirects = 3;
  HttpResponse r = Fetch(server.Url("/to-file"), options);
  EXPECT_TRUE(r.error);
  EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpTest, DiscardedBodyHasNoSizeLimitAndIsNotKept) {
  HttpOptions options;
  // The 16-byte cap would refuse both bodies if it applied. Discarding lifts the cap, but a 404
  // stays an error, only without the text that NonSuccessStatusIsAnErrorThatKeepsTheBody finds.
  options.maxBodyBytes = 16;
  options.discardBody = true;
  HttpResponse big = Fetch(server.Url("/big"), options);
  EXPECT_FALSE(big.error) << big.errorText;
  EXPECT_EQ(big.status, 200);
  EXPECT_TRUE(big.body.empty());
  HttpResponse missing = Fetch(server.Url("/missing"), options);
  EXPECT_TRUE(missing.error);
  EXPECT_EQ(missing.status, 404);
  EXPECT_TRUE(missing.body.empty());
}

TEST_F(HttpTest, RefusedConnectionIsAnError) {
  HttpResponse r = Fetch("http://127.0.0.1:" + std::to_string(UnusedPort()) + "/hello");
  EXPECT_TRUE(r.error);
  EXPECT_FALSE(r.errorText.empty());
  // Status 0 tells a failure without any HTTP answer from one that the server reported.
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpTest, SlowAnswerTimesOut) {
  HttpOptions options;
  options.timeout = 300ms;
  HttpResponse r = Fetch(server.Url("/slow"), options);
  EXPECT_TRUE(r.error);
  EXPECT_FALSE(r.errorText.empty());
  EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpTest, UnsupportedSchemeIsAnError) {
  HttpResponse r = Fetch("file:///etc/hostname");
  EXPECT_TRUE(r.error);
  EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpTest, BodyOverTheCapIsAnError) {
  for (const char* path : {"/big", "/endless"}) {
    HttpOptions options;
    // 256 << 10 is 262,144 bytes. /big can be refused by its announced length, while /endless goes
    // over only once more than four of its 64 KiB chunks have come in. Both must end with the same
    // "larger than" text and no partial body.
    options.maxBodyBytes = 256 << 10;
    HttpResponse r = Fetch(server.Url(path), options);
    EXPECT_TRUE(r.error) << path;
    EXPECT_TRUE(r.body.empty()) << path;
    EXPECT_NE(r.errorText.find("larger than"), std::string::npos) << path << ": " << r.errorText;
  }
}

TEST_F(HttpTest, BodyExactlyAtTheCapIsAccepted) {
  HttpOptions options;
  options.maxBodyBytes = 32;  // exactly the body's length
  HttpResponse r = Fetch(server.Url("/hello"), options);
  EXPECT_FALSE(r.error) << r.errorText;
  EXPECT_EQ(r.body.size(), 32u);
}

TEST_F(HttpTest, StoppedRequestDeliversNothing) {
  bool called = false;
  auto request =
      engine.http().Get(server.Url("/hello"), [&](const HttpResponse&) { called = true; });
  request.Stop();
  // Sixty frames take at least 300 ms, enough for a local answer to come back and be wrongly
  // delivered.
  PumpFrames(60);
  EXPECT_FALSE(called);
  EXPECT_TRUE(request.stopped());
}

TEST_F(HttpTest, RequestStoppedAfterItsAnswerArrivedDeliversNothing) {
  bool called = false;
  auto request =
      engine.http().Get(server.Url("/hello"), [&](const HttpResponse&) { called = true; });
  for (int i = 0; i < 400 && engine.mainThread().Pending() == 0; ++i)
    std::this_thread::sleep_for(5ms);
  // Proves that the answer is already queued when Stop is called. Without this check the test
  // could pass by stopping the transfer early, which is the previous test's case.
  ASSERT_EQ(engine.mainThread().Pending(), 1u);
  request.Stop();
  PumpFrames(5);
  EXPECT_FALSE(called);
}

TEST_F(HttpTest, StopAbortsATransferInFlight) {
  bool called = false;
  auto request =
      engine.http().Get(server.Url("/slow"), [&](const HttpResponse&) { called = true; });
  // Gives the transfer at least 50 ms to get under way, so that Stop meets a request the server is
  // already holding.
  PumpFrames(10);
  request.Stop();
  // The worker lets go of the aborted transfer and takes the next request.
  HttpResponse r = Fetch(server.Url("/hello"));
  EXPECT_FALSE(r.error) << r.errorText;
  PumpFrames(10);
  EXPECT_FALSE(called);
}

TEST_F(HttpTest, ShutdownAbortsTransfersAndDeliversNothing) {
  int called = 0;
  // Two more requests than kMaxWorkers, so the shutdown is tried with the client loaded past its
  // worker limit.
  for (int i = 0; i < Http::kMaxWorkers + 2; ++i)
    engine.http().Get(server.Url("/slow"), [&](const HttpResponse&) { ++called; });
  PumpFrames(5);
  engine.http().Shutdown();
  // These frames would run callbacks that the shutdown had left in the queue.
  PumpFrames(5);
  EXPECT_EQ(called, 0);
  // New requests start new workers.
  EXPECT_FALSE(Fetch(server.Url("/hello")).error);
}

TEST_F(HttpTest, SecretsNeverReachTheLog) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(CATCHFALL_TEST_TMP) / "http_log";
  fs::create_directories(dir);
  fs::path logFile = dir / "log.txt";
  Log::SetFile(logFile.string());

  const std::string secret = "abc123SECRET";
  HttpOptions options;
  options.secrets = {secret};
  std::string refused = "http://127.0.0.1:" + std::to_string(UnusedPort());
  HttpResponse failed = Fetch(refused + "/lb/" + secret + "/pipe", options);
  HttpResponse ok = Fetch(server.Url("/hello?code=" + secret), options);
  const std::string problem = Log::LastProblem();
  // A user name and password in the address (a reachability address, say) are masked even
  // when nobody named them as secrets.
  const std::string withUser = "http://probe:pa55word@127.0.0.1:" + std::to_string(UnusedPort());
  HttpResponse refusedWithUser = Fetch(withUser + "/ping", HttpOptions{});
  Log::SetFile("");
  EXPECT_TRUE(refusedWithUser.error);
  EXPECT_EQ(refusedWithUser.errorText.find("pa55word"), std::string::npos)
      << refusedWithUser.errorText;

  EXPECT_TRUE(failed.error);
  EXPECT_FALSE(ok.error);
  EXPECT_NE(problem.find("/lb/***/pipe"), std::string::npos) << problem;
  EXPECT_EQ(problem.find(secret), std::string::npos) << problem;
  std::ifstream in(logFile);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("code=***"), std::string::npos) << text.str();
  EXPECT_EQ(text.str().find(secret), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("HTTP GET http://***@127.0.0.1:"), std::string::npos) << text.str();
  EXPECT_EQ(text.str().find("pa55word"), std::string::npos) << text.str();
}

TEST_F(HttpTest, OfflineRefusesEveryRequestBeforeItIsSent) {
  testnet::LoopbackServer counting;
  // Atomic because the handler counts on a server thread while the test reads here.
  std::atomic<int> hits{0};
  counting.server().Get(".*", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content("here", "text/plain");
  });
  counting.Start();

  engine.http().SetOffline(true);
  std::optional<HttpResponse> got;
  engine.http().Get(counting.Url("/lb/x/pipe"), [&](const HttpResponse& r) { got = r; });
  EXPECT_FALSE(got.has_value()) << "the refusal comes in a later frame, as an answer would";
  ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }));
  EXPECT_TRUE(got->error);
  EXPECT_EQ(got->status, 0);
  EXPECT_EQ(got->errorText, Http::kOfflineError);
  EXPECT_TRUE(got->body.empty());
  // By now the refusal has been delivered; these frames leave at least 100 ms for a request sent
  // in spite of it to reach the server and be counted.
  PumpFrames(20);
  EXPECT_EQ(hits.load(), 0);

  // Back online, the same request reaches the server.
  engine.http().SetOffline(false);
  EXPECT_EQ(Fetch(counting.Url("/lb/x/pipe")).body, "here");
  EXPECT_EQ(hits.load(), 1);
}

TEST(HttpEngineTest, DestroyingTheEngineWithARequestInFlightReturns) {
  // Declared outside the inner block so that it outlives the engine: the engine's destructor has
  // to deal with a transfer whose server is still up and holding the answer back.
  LocalServer server;
  bool called = false;
  {
    Engine engine;
    engine.http().Get(server.Url("/slow"), [&](const HttpResponse&) { called = true; });
    // Lets the transfer start. No frame is run, so nothing could have delivered an answer before
    // the engine goes.
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_FALSE(called);
}

}  // namespace
