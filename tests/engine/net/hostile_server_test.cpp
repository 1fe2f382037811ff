// The HTTP client against servers that answer badly on purpose: bytes that are not HTTP, a
// body cut short of its announced length, broken chunks, a header line of unbounded length,
// and a connection closed without a word. Each ends in a clear failure on the main thread,
// never in a body passed off as an answer. (Oversized and slow answers: http_test.cpp;
// certificates: the leaderboard's https test.)

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/net/http.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

/// Listens on a free port of 127.0.0.1 and answers every connection with the same bytes
/// (after reading the request), then closes it.
class RawServer {
 public:
  explicit RawServer(std::string answer) : _answer(std::move(answer)) {
    _fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
    _port = ntohs(addr.sin_port);
    listen(_fd, 4);
    _thread = std::thread([this] { Serve(); });
  }
  ~RawServer() {
    _stopping = true;
    shutdown(_fd, SHUT_RDWR);
    close(_fd);
    _thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/board"; }

 private:
  void Serve() {
    while (!_stopping) {
      int client = accept(_fd, nullptr, nullptr);
      if (client < 0) return;
      char request[4096];
      (void)recv(client, request, sizeof request, 0);
      size_t sent = 0;
      while (sent < _answer.size()) {
        ssize_t n = send(client, _answer.data() + sent, _answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      close(client);
    }
  }

  std::string _answer;
  int _fd = -1;
  int _port = 0;
  std::atomic<bool> _stopping{false};
  std::thread _thread;
};

class HostileServerTest : public ::testing::Test {
 protected:
  HttpResponse Fetch(const std::string& url, HttpOptions options = {}) {
    std::optional<HttpResponse> got;
    engine.http().Get(url, std::move(options), [&](const HttpResponse& r) { got = r; });
    for (int i = 0; i < 2000 && !got; ++i) {
      engine.Frame(1.0f / 60);
      std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(got.has_value()) << url;
    return got.value_or(HttpResponse{});
  }

  Engine engine;
};

TEST_F(HostileServerTest, MalformedAnswersAreFailuresWithoutABody) {
  struct Case {
    const char* what;
    std::string answer;
  };
  const Case cases[] = {
      {"not HTTP at all", "SSH-2.0-hello\r\n\r\nplayer|500\n"},
      {"body shorter than announced",
       "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nplayer|500\n"},
      {"broken chunks",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nplayer|500\r\n0\r\n\r\n"},
      {"endless header line",
       "HTTP/1.1 200 OK\r\nX-Filler: " + std::string(300 << 10, 'a') + "\r\n\r\nplayer|500\n"},
      {"closed without a word", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawServer server(c.answer);
    HttpOptions options;
    options.timeout = 5000ms;
    HttpResponse r = Fetch(server.Url(), options);
    EXPECT_TRUE(r.error);
    EXPECT_FALSE(r.errorText.empty());
    EXPECT_TRUE(r.body.empty()) << r.body;
  }
}

}  // namespace
