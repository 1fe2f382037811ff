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
  Status opened = _opener(url);
  if (opened) {
    Log::Info("Opened link {}", url);
    return true;
  }
  Log::Warning("Cannot open link {}: {}", url, opened.message());
  return false;
}

}  // namespace engine
