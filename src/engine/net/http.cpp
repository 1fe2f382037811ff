#include "engine/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/url.h"

namespace engine {

namespace detail {
struct HttpJob {
  std::string url;
  std::string maskedUrl;
  HttpOptions options;
  // Touched on the main thread only (Get, Stop, delivery), so whatever it captures is also
  // destroyed there.
  Http::Callback callback;
  bool finished = false;
  std::atomic<bool> stopped{false};
};
}  // namespace detail

namespace {

using detail::HttpJob;

constexpr std::chrono::milliseconds kDefaultConnectTimeout{5000};
constexpr std::chrono::milliseconds kDefaultTimeout{10000};
// How long a worker sleeps in one poll before looking at the stop flags again.
constexpr int kPollMs = 50;

struct Transfer {
  HttpJob& job;
  const std::atomic<bool>& shuttingDown;
  std::string body;
  bool tooLarge = false;

  bool ShouldAbort() const { return job.stopped.load() || shuttingDown.load(); }
};

size_t OnWrite(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  size_t bytes = size * count;
  if (t.ShouldAbort()) return 0;
  if (t.job.options.discardBody) return bytes;
  // Checking before appending keeps a huge answer from ever being held in memory.
  if (bytes > t.job.options.maxBodyBytes - t.body.size()) {
    t.tooLarge = true;
    return 0;
  }
  t.body.append(data, bytes);
  return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->ShouldAbort() ? 1 : 0;
}

long Milliseconds(std::chrono::milliseconds value, std::chrono::milliseconds fallback) {
  return static_cast<long>((value.count() > 0 ? value : fallback).count());
}

void Configure(CURL* easy, Transfer& t, char* errorBuffer) {
  const HttpOptions& o = t.job.options;
  curl_easy_setopt(easy, CURLOPT_URL, t.job.url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, o.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(o.maxRedirects, 0)));
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!o.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, o.caFile.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                   Milliseconds(o.connectTimeout, kDefaultConnectTimeout));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(o.timeout, kDefaultTimeout));
  // Zero lifts curl's own limit: a discarded body may be of any length.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                   static_cast<curl_off_t>(o.discardBody ? 0 : o.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Catchfall");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnWrite);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
}

// Runs the transfer on `multi` so that a stop or shutdown can wake the worker at once.
// Returns false when the transfer was aborted because it is no longer wanted.
bool Perform(CURLM* multi, Transfer& t, HttpResponse& out) {
  CURL* easy = curl_easy_init();
  if (!easy) {
    out.error = true;
    out.errorText = "could not create a transfer";
    return true;
  }
  char errorBuffer[CURL_ERROR_SIZE] = {};
  Configure(easy, t, errorBuffer);
  curl_multi_add_handle(multi, easy);

  CURLcode result = CURLE_OK;
  std::string multiError;
  for (;;) {
    int running = 0;
    CURLMcode mc = curl_multi_perform(multi, &running);
    if (mc == CURLM_OK && running > 0 && !t.ShouldAbort())
      mc = curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    if (mc != CURLM_OK) {
      multiError = curl_multi_strerror(mc);
      break;
    }
    if (running == 0 || t.ShouldAbort()) break;
  }
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left))
    if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) result = msg->data.result;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &out.status);
  curl_multi_remove_handle(multi, easy);
  curl_easy_cleanup(easy);

  if (t.ShouldAbort()) return false;
  out.error = true;
  if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    out.errorText = fmt::format("response body larger than {} bytes", t.job.options.maxBodyBytes);
  } else if (!multiError.empty()) {
    out.errorText = multiError;
  } else if (result != CURLE_OK) {
    out.errorText = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
  } else if (out.status < 200 || out.status >= 300) {
    out.errorText = fmt::format("HTTP status {}", out.status);
    out.body = std::move(t.body);
  } else {
    out.error = false;
    out.body = std::move(t.body);
  }
  out.errorText = Url::Mask(out.errorText, t.job.options.secrets);
  return true;
}

void Deliver(HttpJob& job, const HttpResponse& response) {
  if (job.stopped || job.finished) return;
  job.finished = true;
  Http::Callback callback = std::move(job.callback);
  job.callback = nullptr;
  if (response.error)
    Log::Warning("HTTP GET {} failed: {}", job.maskedUrl, response.errorText);
  else if (job.options.discardBody)
    Log::Info("HTTP GET {} done: status {}, body discarded", job.maskedUrl, response.status);
  else
    Log::Info("HTTP GET {} done: status {}, {} bytes", job.maskedUrl, response.status,
              response.body.size());
  if (callback) callback(response);
}

}  // namespace

namespace detail {

class HttpService {
 public:
  explicit HttpService(MainThreadQueue& mainThread) : _mainThread(mainThread) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  }
  ~HttpService() { Shutdown(); }

  void Enqueue(std::shared_ptr<HttpJob> job) {
    std::lock_guard lock(_mutex);
    _pending.push_back(std::move(job));
    if (_idle == 0 && static_cast<int>(_workers.size()) < Http::kMaxWorkers) StartWorker();
    _wake.notify_one();
  }

  void Shutdown() {
    std::deque<std::shared_ptr<HttpJob>> dropped;
    {
      std::lock_guard lock(_mutex);
      _shuttingDown = true;
      dropped.swap(_pending);
    }
    _wake.notify_all();
    for (auto& w : _workers) curl_multi_wakeup(w->multi);
    for (auto& w : _workers) {
      w->thread.join();
      curl_multi_cleanup(w->multi);
    }
    _workers.clear();
    _idle = 0;
    _shuttingDown = false;
    // `dropped` goes here, on the calling (main) thread, with the callbacks it holds.
  }

 private:
  struct Worker {
    CURLM* multi = nullptr;
    std::thread thread;
  };

  // Called with _mutex held.
  void StartWorker() {
    auto worker = std::make_unique<Worker>();
    worker->multi = curl_multi_init();
    Worker& w = *worker;
    _workers.push_back(std::move(worker));
    w.thread = std::thread([this, &w] { Run(w); });
  }

  void Run(Worker& w) {
    for (;;) {
      std::shared_ptr<HttpJob> job;
      {
        std::unique_lock lock(_mutex);
        ++_idle;
        _wake.wait(lock, [&] { return _shuttingDown.load() || !_pending.empty(); });
        --_idle;
        if (_shuttingDown) return;
        job = std::move(_pending.front());
        _pending.pop_front();
      }
      HttpResponse response;
      Transfer transfer{*job, _shuttingDown, {}, false};
      bool wanted = !job->stopped && Perform(w.multi, transfer, response);
      // The job travels back to the main thread even when unwanted, so that its callback is
      // released there and not on this thread.
      if (wanted)
        _mainThread.Post([job, response] { Deliver(*job, response); });
      else
        _mainThread.Post([job] { job->callback = nullptr; });
    }
  }

  MainThreadQueue& _mainThread;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::shared_ptr<HttpJob>> _pending;
  std::vector<std::unique_ptr<Worker>> _workers;
  std::atomic<bool> _shuttingDown{false};
  int _idle = 0;
};

}  // namespace detail

void HttpRequest::Stop() {
  if (!_job) return;
  _job->stopped = true;
  _job->callback = nullptr;
}

bool HttpRequest::stopped() const { return _job && _job->stopped; }

bool HttpRequest::finished() const { return _job && (_job->finished || _job->stopped); }

// HTTP has no per-frame work; as a system it only ties the workers' life to the engine's.
Http::Http(Engine& engine)
    : _service(std::make_unique<detail::HttpService>(engine.mainThread())),
      _mainThread(engine.mainThread()) {}

Http::~Http() = default;

HttpRequest Http::Get(std::string url, HttpOptions options, Callback callback) {
  auto job = std::make_shared<HttpJob>();
  job->maskedUrl = Url::Mask(url, options.secrets);
  job->url = std::move(url);
  job->options = std::move(options);
  job->callback = std::move(callback);
  if (_offline) {
    // Refused here, before the workers: an offline game never opens a connection.
    HttpResponse refused;
    refused.error = true;
    refused.errorText = kOfflineError;
    _mainThread.Post([job, refused] { Deliver(*job, refused); });
    return HttpRequest(std::move(job));
  }
  Log::Info("HTTP GET {}", job->maskedUrl);
  _service->Enqueue(job);
  return HttpRequest(std::move(job));
}

HttpRequest Http::Get(std::string url, Callback callback) {
  return Get(std::move(url), HttpOptions{}, std::move(callback));
}

void Http::Shutdown() { _service->Shutdown(); }

}  // namespace engine
