#include "services/leaderboard_address.h"

#include <algorithm>
#include <cctype>

namespace LeaderboardAddress {
namespace {

constexpr std::string_view kHttps = "https://";
constexpr std::string_view kHttp = "http://";

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

/// The host of an authority "user:pass@host:port": the part after the last "@", without the
/// port. An IPv6 host keeps its brackets.
std::string_view HostOf(std::string_view authority) {
  if (auto at = authority.rfind('@'); at != std::string_view::npos)
    authority = authority.substr(at + 1);
  if (authority.starts_with('[')) {
    // Only a port may follow the brackets; anything else is no IPv6 host.
    auto close = authority.find(']');
    if (close == std::string_view::npos) return authority;
    if (close + 1 < authority.size() && authority[close + 1] != ':') return authority;
    return authority.substr(0, close + 1);
  }
  return authority.substr(0, authority.find(':'));
}

}  // namespace

bool IsLoopbackHost(std::string_view host) {
  const std::string h = Lower(host);
  return h == "127.0.0.1" || h == "localhost" || h == "::1" || h == "[::1]";
}

engine::Expected<std::string> RequestForm(std::string_view address) {
  const std::string lower = Lower(address);
  std::string_view rest;
  bool plainHttp = false;
  if (lower.starts_with(kHttps)) {
    rest = address.substr(kHttps.size());
  } else if (lower.starts_with(kHttp)) {
    rest = address.substr(kHttp.size());
    plainHttp = true;
  } else if (lower.find("://") != std::string::npos) {
    return engine::Status::Failure("the leaderboard address must be an http or https address");
  } else {
    rest = address;
  }
  // The code and the operation are appended to the path: a query or fragment would swallow them.
  if (rest.find_first_of("?#") != std::string_view::npos)
    return engine::Status::Failure("the leaderboard address must not have a query or fragment");
  const std::string_view authority = rest.substr(0, rest.find('/'));
  const std::string_view host = HostOf(authority);
  if (host.empty() || host == "[]")
    return engine::Status::Failure("the leaderboard address names no host");
  const bool keepHttp = plainHttp && IsLoopbackHost(host);
  std::string form = std::string(keepHttp ? kHttp : kHttps) + std::string(rest);
  if (!form.ends_with('/')) form += '/';
  return form;
}

}  // namespace LeaderboardAddress
