#pragma once
// Whether the internet can be reached: one GET to a configured address, answered on the main
// thread.

#include <functional>

namespace Common {

/// Starts one GET to the configured reachability address ("reachability.address"; in a web
/// page the page's own address, see engine::ReachabilityAddress) with the configured time limit
/// ("reachability.timeoutSeconds", default 5 s). The body is thrown away unread, whatever its
/// length, and up to three redirects to http or https addresses are followed. isConnected
/// receives true for a 2xx answer and false for a network error, a time-out, more redirects or an
/// error status, on the main thread in a later frame. When the game runs offline (the engine's
/// HTTP client refuses every request) nothing is sent and isConnected receives false at once,
/// inside this call.
void CheckInternetConnection(std::function<void(bool)> isConnected);

}  // namespace Common
