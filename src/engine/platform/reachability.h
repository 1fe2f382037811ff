#pragma once
// Where a reachability check goes. On the desktop it is the configured address. In a web page
// the browser lets the page read only answers that their origin allows, and an ordinary site
// allows none, so every such check would look like no connection: the page asks its own
// address instead, which its server always answers.

#include <string>

namespace engine {

/// The address to check: `configured` on the desktop; in a web page the page's own address
/// (scheme, host, port and path, without its query or fragment) with a query that differs at
/// each call, so that no cached copy answers for the network.
std::string ReachabilityAddress(const std::string& configured);

}  // namespace engine
