#include "engine/net/http.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstring>
#include <unordered_set>
#else
#include <curl/curl.h>
#include <dlfcn.h>
#endif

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

constexpr std::chrono::milliseconds kDefaultTimeout{10000};

long Milliseconds(std::chrono::milliseconds value, std::chrono::milliseconds fallback) {
  return static_cast<long>((value.count() > 0 ? value : fallback).count());
}

#ifndef __EMSCRIPTEN__
// The browser has no separate connection limit: only the whole transfer's applies there.
constexpr std::chrono::milliseconds kDefaultConnectTimeout{5000};
// How long a worker sleeps in one poll before looking at the stop flags again.
constexpr int kPollMs = 50;

// libcurl, opened by the first worker on its own thread. Linked to the executable, it and the
// thirty libraries it needs would be loaded and bound before main on every start, online or not,
// which is a third of the game's start-up.
struct CurlLibrary {
  std::string error;  // why it could not be opened; empty once it is
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_strerror) multi_strerror = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
};

CurlLibrary OpenCurl() {
  CurlLibrary curl;
  void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    curl.error = std::string("cannot open libcurl: ") + (why ? why : "unknown error");
    return curl;
  }
  auto find = [&](auto& function, const char* name) {
    *reinterpret_cast<void**>(&function) = dlsym(library, name);
    if (!function && curl.error.empty()) curl.error = std::string("libcurl has no ") + name;
  };
  find(curl.global_init, "curl_global_init");
  find(curl.easy_init, "curl_easy_init");
  find(curl.easy_setopt, "curl_easy_setopt");
  find(curl.easy_getinfo, "curl_easy_getinfo");
  find(curl.easy_cleanup, "curl_easy_cleanup");
  find(curl.easy_strerror, "curl_easy_strerror");
  find(curl.multi_init, "curl_multi_init");
  find(curl.multi_add_handle, "curl_multi_add_handle");
  find(curl.multi_remove_handle, "curl_multi_remove_handle");
  find(curl.multi_perform, "curl_multi_perform");
  find(curl.multi_poll, "curl_multi_poll");
  find(curl.multi_wakeup, "curl_multi_wakeup");
  find(curl.multi_info_read, "curl_multi_info_read");
  find(curl.multi_strerror, "curl_multi_strerror");
  find(curl.multi_cleanup, "curl_multi_cleanup");
  if (curl.error.empty() && curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    curl.error = "libcurl did not start";
  return curl;
}

// Opened once per process, by whichever worker asks first (the library stays loaded).
const CurlLibrary& Curl() {
  static const CurlLibrary curl = OpenCurl();
  return curl;
}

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

void Configure(CURL* easy, Transfer& t, char* errorBuffer) {
  const HttpOptions& o = t.job.options;
  Curl().easy_setopt(easy, CURLOPT_URL, t.job.url.c_str());
  Curl().easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  Curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  Curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, o.maxRedirects > 0 ? 1L : 0L);
  Curl().easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(o.maxRedirects, 0)));
  Curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  Curl().easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  Curl().easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!o.caFile.empty()) Curl().easy_setopt(easy, CURLOPT_CAINFO, o.caFile.c_str());
  Curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  Curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     Milliseconds(o.connectTimeout, kDefaultConnectTimeout));
  Curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(o.timeout, kDefaultTimeout));
  // Zero lifts curl's own limit: a discarded body may be of any length.
  Curl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(o.discardBody ? 0 : o.maxBodyBytes));
  Curl().easy_setopt(easy, CURLOPT_USERAGENT, "Catchfall");
  Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnWrite);
  Curl().easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  Curl().easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  Curl().easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
  Curl().easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
  Curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
}

// Runs the transfer on `multi` so that a stop or shutdown can wake the worker at once.
// Returns false when the transfer was aborted because it is no longer wanted.
bool Perform(CURLM* multi, Transfer& t, HttpResponse& out) {
  CURL* easy = Curl().easy_init();
  if (!easy) {
    out.error = true;
    out.errorText = "could not create a transfer";
    return true;
  }
  char errorBuffer[CURL_ERROR_SIZE] = {};
  Configure(easy, t, errorBuffer);
  Curl().multi_add_handle(multi, easy);

  CURLcode result = CURLE_OK;
  std::string multiError;
  for (;;) {
    int running = 0;
    CURLMcode mc = Curl().multi_perform(multi, &running);
    if (mc == CURLM_OK && running > 0 && !t.ShouldAbort())
      mc = Curl().multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    if (mc != CURLM_OK) {
      multiError = Curl().multi_strerror(mc);
      break;
    }
    if (running == 0 || t.ShouldAbort()) break;
  }
  int left = 0;
  while (CURLMsg* msg = Curl().multi_info_read(multi, &left))
    if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) result = msg->data.result;
  Curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &out.status);
  Curl().multi_remove_handle(multi, easy);
  Curl().easy_cleanup(easy);

  if (t.ShouldAbort()) return false;
  out.error = true;
  if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    out.errorText = fmt::format("response body larger than {} bytes", t.job.options.maxBodyBytes);
  } else if (!multiError.empty()) {
    out.errorText = multiError;
  } else if (result != CURLE_OK) {
    out.errorText = errorBuffer[0] ? errorBuffer : Curl().easy_strerror(result);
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

#endif  // !__EMSCRIPTEN__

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

#ifdef __EMSCRIPTEN__
// In the page the browser makes the requests (its fetch, with the page's origin rules); there
// are no worker threads, and the browser calls back between frames on the main thread. The
// time limit is the whole transfer's; the browser follows redirects itself.
class HttpService {
 public:
  explicit HttpService(MainThreadQueue& mainThread) : _mainThread(mainThread) {}
  ~HttpService() { Shutdown(); }

  void Enqueue(std::shared_ptr<HttpJob> job) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<uint32_t>(Milliseconds(job->options.timeout, kDefaultTimeout));
    auto* flight = new InFlight{this, std::move(job), nullptr};
    attr.userData = flight;
    attr.onsuccess = &HttpService::OnDone;
    attr.onerror = &HttpService::OnDone;
    attr.onprogress = &HttpService::OnProgress;
    _flights.insert(flight);
    flight->fetch = emscripten_fetch(&attr, flight->job->url.c_str());
  }

  void Shutdown() {
    // Closing a fetch in flight aborts it and clears its callbacks: nothing is delivered.
    for (InFlight* flight : _flights) {
      if (flight->fetch) emscripten_fetch_close(flight->fetch);
      delete flight;
    }
    _flights.clear();
  }

 private:
  struct InFlight {
    HttpService* service;
    std::shared_ptr<HttpJob> job;
    emscripten_fetch_t* fetch;
  };

  static bool TooLarge(const HttpJob& job, uint64_t bytes) {
    return !job.options.discardBody && bytes > job.options.maxBodyBytes;
  }

  static void OnProgress(emscripten_fetch_t* fetch) {
    auto* flight = static_cast<InFlight*>(fetch->userData);
    const HttpJob& job = *flight->job;
    if (job.stopped) {
      flight->service->Finish(flight, nullptr);
      return;
    }
    uint64_t seen = std::max<uint64_t>(fetch->totalBytes, fetch->dataOffset + fetch->numBytes);
    if (!TooLarge(job, seen)) return;
    HttpResponse response;
    response.error = true;
    response.status = fetch->status;
    response.errorText =
        fmt::format("response body larger than {} bytes", job.options.maxBodyBytes);
    flight->service->Finish(flight, &response);
  }

  static void OnDone(emscripten_fetch_t* fetch) {
    auto* flight = static_cast<InFlight*>(fetch->userData);
    const HttpJob& job = *flight->job;
    if (job.stopped) {
      flight->service->Finish(flight, nullptr);
      return;
    }
    HttpResponse response;
    response.status = fetch->status;
    response.error = true;
    if (fetch->status == 0) {
      // The browser tells no more: no answer, a time-out, or one the page may not read.
      response.errorText =
          fmt::format("no answer ({})", fetch->statusText[0] ? fetch->statusText : "network error");
    } else if (TooLarge(job, fetch->numBytes)) {
      response.errorText =
          fmt::format("response body larger than {} bytes", job.options.maxBodyBytes);
    } else {
      if (!job.options.discardBody && fetch->data)
        response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
      if (fetch->status < 200 || fetch->status >= 300)
        response.errorText = fmt::format("HTTP status {}", fetch->status);
      else
        response.error = false;
    }
    response.errorText = Url::Mask(response.errorText, job.options.secrets);
    flight->service->Finish(flight, &response);
  }

  // Ends a flight: its answer (none for an unwanted one) goes to the main-thread queue.
  void Finish(InFlight* flight, const HttpResponse* response) {
    std::shared_ptr<HttpJob> job = std::move(flight->job);
    if (response)
      _mainThread.Post([job, answer = *response] { Deliver(*job, answer); });
    else
      _mainThread.Post([job] { job->callback = nullptr; });
    _flights.erase(flight);
    emscripten_fetch_close(flight->fetch);
    delete flight;
  }

  MainThreadQueue& _mainThread;
  std::unordered_set<InFlight*> _flights;
};
#else

class HttpService {
 public:
  explicit HttpService(MainThreadQueue& mainThread) : _mainThread(mainThread) {}
  ~HttpService() { Shutdown(); }

  void Enqueue(std::shared_ptr<HttpJob> job) {
    std::lock_guard lock(_mutex);
    _pending.push_back(std::move(job));
    if (_idle == 0 && static_cast<int>(_workers.size()) < Http::kMaxWorkers) StartWorker();
    _wake.notify_one();
  }

  void Shutdown() {
    std::deque<std::shared_ptr<HttpJob> > dropped;
    {
      std::lock_guard lock(_mutex);
      _shuttingDown = true;
      dropped.swap(_pending);
    }
    _wake.notify_all();
    {
      // A worker's transfers end with it (it cleans up its multi handle under the lock).
      std::lock_guard lock(_mutex);
      for (auto& w : _workers)
        if (w->multi) Curl().multi_wakeup(w->multi);
    }
    for (auto& w : _workers) w->thread.join();
    _workers.clear();
    _idle = 0;
    _shuttingDown = false;
    // `dropped` goes here, on the calling (main) thread, with the callbacks it holds.
  }

 private:
  struct Worker {
    CURLM* multi = nullptr;  // made and cleaned up by the worker, set and read under _mutex
    std::thread thread;
  };

  // Called with _mutex held.
  void StartWorker() {
    auto worker = std::make_unique<Worker>();
    Worker& w = *worker;
    _workers.push_back(std::move(worker));
    w.thread = std::thread([this, &w] { Run(w); });
  }

  void Run(Worker& w) {
    // The library is opened here, off the main thread, by the first worker of the process.
    const std::string& unavailable = Curl().error;
    if (unavailable.empty()) {
      CURLM* multi = Curl().multi_init();
      std::lock_guard lock(_mutex);
      w.multi = multi;
    }
    RunJobs(w, unavailable);
    if (w.multi) {
      CURLM* multi = nullptr;
      {
        std::lock_guard lock(_mutex);
        std::swap(multi, w.multi);
      }
      Curl().multi_cleanup(multi);
    }
  }

  void RunJobs(Worker& w, const std::string& unavailable) {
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
      bool wanted = !job->stopped;
      if (wanted && (!unavailable.empty() || !w.multi)) {
        response.error = true;
        response.errorText = unavailable.empty() ? "could not create a transfer" : unavailable;
      } else if (wanted) {
        wanted = Perform(w.multi, transfer, response);
      }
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
  std::deque<std::shared_ptr<HttpJob> > _pending;
  std::vector<std::unique_ptr<Worker> > _workers;
  std::atomic<bool> _shuttingDown{false};
  int _idle = 0;
};
#endif  // __EMSCRIPTEN__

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
