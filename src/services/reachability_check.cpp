#include "services/reachability_check.h"

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/config.h"
#include "engine/net/http.h"
#include "engine/platform/reachability.h"
#include "engine/routine/routines.h"
#include "services/delayed_call.h"

namespace Common {
namespace {

constexpr const char* kDefaultAddress = "https://example.com/";
constexpr int kMaxRedirects = 3;

struct CheckAnswer {
  bool done = false;
  bool error = false;
};

engine::Routine CheckRoutine(std::function<void(bool)> isConnected) {
  engine::Engine& eng = engine::Engine::Get();
  const engine::Config& config = eng.config();
  // In a web page this is the page's own address: the only one whose answer it may read.
  const std::string address =
      engine::ReachabilityAddress(config.GetString("reachability.address", kDefaultAddress));
  engine::HttpOptions options;
  options.timeout = std::chrono::seconds(config.GetInt("reachability.timeoutSeconds", 5));
  options.connectTimeout = options.timeout;
  // Any answer means connected: an ordinary web page may be long or sit behind a redirect.
  options.discardBody = true;
  options.maxRedirects = kMaxRedirects;
  auto answer = std::make_shared<CheckAnswer>();
  engine::HttpRequest request =
      eng.http().Get(address, options, [answer](const engine::HttpResponse& response) {
        answer->done = true;
        answer->error = response.error;
      });
  // A named condition: GCC 12 destroys lambda temporaries inside a co_await expression twice.
  std::function<bool()> answered = [answer] { return answer->done; };
  co_await engine::WaitUntil(answered);
  if (answer->error) {
    engine::Log::Debug("Error");
  } else {
    engine::Log::Debug("Success");
  }
  if (isConnected) isConnected(!answer->error);
}

}  // namespace

void CheckInternetConnection(std::function<void(bool)> isConnected) {
  // An offline game knows the answer without asking anyone.
  if (engine::Engine::Get().http().offline()) {
    engine::Log::Info("Offline: the reachability check is not sent");
    if (isConnected) isConnected(false);
    return;
  }
  DelayedCall::Host().StartRoutine(CheckRoutine(std::move(isConnected)));
}

}  // namespace Common
