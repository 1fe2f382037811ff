#pragma once
// A cpp-httplib server on a free port of 127.0.0.1 for tests that talk HTTP, and a port that
// nobody listens on. Routes are added on server() before Start().

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace testnet {

class LoopbackServer {
 public:
  LoopbackServer() {
    // One request per connection: an idle kept-alive connection would hold stop() for seconds.
    _server.set_keep_alive_max_count(1);
  }
  ~LoopbackServer() {
    _releasing = true;
    if (!_thread.joinable()) return;
    _server.stop();
    _thread.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  /// The server, to add routes to before Start().
  httplib::Server& server() { return _server; }
  /// Turns true when the server is going down: slow handlers should return soon after.
  bool releasing() const { return _releasing; }

  /// Binds a free port and serves on a thread of its own; returns once it is listening.
  void Start() {
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
  }

 private:
  httplib::Server _server;
  std::atomic<bool> _releasing{false};
  int _port = 0;
  std::thread _thread;
};

/// A port on 127.0.0.1 that nobody listens on: bound once to learn a free number, then closed.
inline int UnusedPort() {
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

}  // namespace testnet
