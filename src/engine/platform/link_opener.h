#pragma once
// Opens external links (the app's store page, the maker's page) in the device's browser or
// store app. The host of a window installs the real opener; without one (headless runs and
// tests) a link is only logged. Either way the last link asked for is kept, so the automation
// driver can report it. Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/status.h"

namespace engine {

class LinkOpener {
 public:
  /// Hands a link to the platform; a failure says why it cannot.
  using Opener = std::function<Status(const std::string& url)>;

  /// Opens the link through the installed opener, or logs it when there is none. An empty
  /// link is refused with an error and leaves lastLink as it was. A link the platform cannot
  /// open is logged as a warning and answers false; it still counts as the last link asked for.
  bool Open(const std::string& url);
  /// Installs the platform's opener (an empty one goes back to logging only).
  void SetOpener(Opener opener) { _opener = std::move(opener); }
  bool hasOpener() const { return static_cast<bool>(_opener); }
  /// The last link Open was asked for, if any.
  const std::optional<std::string>& lastLink() const { return _lastLink; }

 private:
  Opener _opener;
  std::optional<std::string> _lastLink;
};

}  // namespace engine
