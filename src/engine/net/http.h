#pragma once
// HTTP GET over libcurl. Transfers run on a small pool of worker threads; every answer is handed
// to the main thread through the engine's main-thread queue, so a callback always runs in a
// later frame, never inside Get. Log lines carry the address with its secret parts masked.
// The engine owns the client (Engine::http()); its destruction stops every request.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"

namespace engine {

class Engine;
class MainThreadQueue;

struct HttpOptions {
  /// Longest wait for the connection to be made.
  std::chrono::milliseconds connectTimeout{5000};
  /// Longest time for the whole transfer, connection included. Zero or less means the default.
  std::chrono::milliseconds timeout{10000};
  /// Largest body accepted, in bytes; a longer answer is cut off and reported as an error.
  std::size_t maxBodyBytes = 1 << 20;
  /// Read the body and throw it away as it arrives: no size limit applies (maxBodyBytes is not
  /// used) and HttpResponse::body stays empty, for an error status too. For callers that only
  /// want to know that an answer came.
  bool discardBody = false;
  /// Redirects followed at most, to http or https addresses only (certificates verified on each
  /// hop); one more is an error. 0: a redirect is not followed, so its 3xx status is the answer
  /// and an error.
  int maxRedirects = 0;
  /// Parts of the address that must never be logged (access codes); each is shown as "***".
  std::vector<std::string> secrets;
  /// A PEM file of the certificate authorities that https answers are verified against, in
  /// place of the system's store (a test's own authority); empty: the system's store.
  std::string caFile;
};

struct HttpResponse {
  /// True when the transfer failed, the body was too large, there were more redirects than
  /// allowed or the (final) status is not 2xx.
  bool error = false;
  /// What went wrong (secrets masked); empty on success.
  std::string errorText;
  /// The HTTP status; 0 when no answer was received.
  long status = 0;
  /// The body as text; kept for a non-2xx status, empty when the transfer failed or the
  /// options discard it.
  std::string body;
};

namespace detail {
struct HttpJob;
class HttpService;
}  // namespace detail

/// Handle of a started request. Copies refer to the same request.
class HttpRequest {
 public:
  HttpRequest() = default;
  /// Stops the request: its answer is never delivered, even when it has already arrived and
  /// waits in the main-thread queue. A transfer in flight is aborted. Main thread only.
  void Stop();
  /// True after Stop.
  bool stopped() const;
  /// True once the callback has run (or the request was stopped).
  bool finished() const;
  explicit operator bool() const { return _job != nullptr; }

 private:
  friend class Http;
  explicit HttpRequest(std::shared_ptr<detail::HttpJob> job) : _job(std::move(job)) {}
  std::shared_ptr<detail::HttpJob> _job;
};

class Http : public EngineSystem {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  /// Answers go through the engine's main-thread queue. No worker starts before the first Get.
  explicit Http(Engine& engine);
  ~Http() override;
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  /// Starts a GET of `url` (http or https; https is verified; redirects as options say).
  /// `callback` runs once on the main thread in a later frame, unless the request is stopped.
  /// While the client is offline nothing is sent: the callback gets an error instead.
  HttpRequest Get(std::string url, HttpOptions options, Callback callback);
  HttpRequest Get(std::string url, Callback callback);

  /// Offline, every Get is refused before any transfer starts (no connection, no name
  /// look-up): its callback receives an error in a later frame, as for a failed transfer.
  void SetOffline(bool offline) { _offline = offline; }
  bool offline() const { return _offline; }
  /// The error text of a request refused because the client is offline.
  static constexpr const char* kOfflineError = "offline: no request is sent";

  /// Aborts transfers in flight, drops queued requests (nothing is delivered for them) and
  /// joins the worker threads. A later Get starts new workers.
  void Shutdown();

  /// Number of worker threads at most.
  static constexpr int kMaxWorkers = 4;

 private:
  std::unique_ptr<detail::HttpService> _service;
  MainThreadQueue& _mainThread;
  bool _offline = false;
};

}  // namespace engine
