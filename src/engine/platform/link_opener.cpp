#include "engine/platform/link_opener.h"

#include "engine/core/log.h"

namespace engine {

bool LinkOpener::Open(const std::string& url) {
  if (url.empty()) {
    // An unset configuration value: nothing to open, and nothing the player asked for.
    Log::Error("Asked to open an empty link; nothing opened");
    return false;
  }
  _lastLink = url;
  if (!_opener) {
    Log::Info("Link not opened without a window: {}", url);
    return true;
  }
  std::string why;
  if (_opener(url, why)) {
    Log::Info("Opened link {}", url);
    return true;
  }
  Log::Warning("Cannot open link {}: {}", url, why.empty() ? "no reason given" : why);
  return false;
}

}  // namespace engine
