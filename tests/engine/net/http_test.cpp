#include "engine/net/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// A loopback server on a free port with a few fixed answers.
class LocalServer {
 public:
  LocalServer() {
    // One request per connection: an idle kept-alive connection would hold stop() for seconds.
    _server.set_keep_alive_max_count(1);
    _server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello from the board\nsecond line", "text/plain");
    });
    _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such player", "text/plain");
    });
    _server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/hello");
    });
    _server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      for (int i = 0; i < 500 && !_release; ++i) std::this_thread::sleep_for(10ms);
      res.set_content("late", "text/plain");
    });
    _server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(3 << 20, 'x'), "text/plain");
    });
    // No length announced: only the running count of received bytes can stop it.
    _server.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
        std::string chunk(64 << 10, 'y');
        return !_release && sink.write(chunk.data(), chunk.size());
      });
    });
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~LocalServer() {
    _release = true;
    _server.stop();
    _thread.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
  }

 private:
  httplib::Server _server;
  std::atomic<bool> _release{false};
  int _port = 0;
  std::thread _thread;
};

// A port on 127.0.0.1 that nobody listens on: bound once to learn a free number, then closed.
int UnusedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

class HttpTest : public ::testing::Test {
 protected:
  // Runs frames until `done` holds, with a bound so that a lost answer fails instead of hanging.
  template <typename Pred>
  bool PumpUntil(Pred done, int maxFrames = 800) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      engine.Frame(1.0f / 60);
      std::this_thread::sleep_for(5ms);
    }
    return done();
  }
  void PumpFrames(int frames) {
    PumpUntil([] { return false; }, frames);
  }

  // Gets `url` and waits for its answer.
  HttpResponse Fetch(const std::string& url, HttpOptions options = {}) {
    std::optional<HttpResponse> got;
    engine.http().Get(url, std::move(options), [&](const HttpResponse& r) { got = r; });
    EXPECT_TRUE(PumpUntil([&] { return got.has_value(); })) << url;
    return got.value_or(HttpResponse{});
  }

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
  EXPECT_FALSE(got.has_value());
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

TEST_F(HttpTest, RedirectIsNotFollowed) {
  HttpResponse r = Fetch(server.Url("/moved"));
  EXPECT_TRUE(r.error);
  EXPECT_EQ(r.status, 302);
}

TEST_F(HttpTest, RefusedConnectionIsAnError) {
  HttpResponse r = Fetch("http://127.0.0.1:" + std::to_string(UnusedPort()) + "/hello");
  EXPECT_TRUE(r.error);
  EXPECT_FALSE(r.errorText.empty());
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
  ASSERT_EQ(engine.mainThread().Pending(), 1u);
  request.Stop();
  PumpFrames(5);
  EXPECT_FALSE(called);
}

TEST_F(HttpTest, StopAbortsATransferInFlight) {
  bool called = false;
  auto request =
      engine.http().Get(server.Url("/slow"), [&](const HttpResponse&) { called = true; });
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
  for (int i = 0; i < Http::kMaxWorkers + 2; ++i)
    engine.http().Get(server.Url("/slow"), [&](const HttpResponse&) { ++called; });
  PumpFrames(5);
  engine.http().Shutdown();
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
  Log::SetFile("");

  EXPECT_TRUE(failed.error);
  EXPECT_FALSE(ok.error);
  std::string problem = Log::LastProblem();
  EXPECT_NE(problem.find("/lb/***/pipe"), std::string::npos) << problem;
  EXPECT_EQ(problem.find(secret), std::string::npos) << problem;
  std::ifstream in(logFile);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("code=***"), std::string::npos) << text.str();
  EXPECT_EQ(text.str().find(secret), std::string::npos) << text.str();
}

TEST(HttpEngineTest, DestroyingTheEngineWithARequestInFlightReturns) {
  LocalServer server;
  bool called = false;
  {
    Engine engine;
    engine.http().Get(server.Url("/slow"), [&](const HttpResponse&) { called = true; });
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_FALSE(called);
}

}  // namespace
