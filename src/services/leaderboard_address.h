#pragma once
// The leaderboard service's base address as requests use it: always the https form, except for
// a service on this machine (loopback), which may answer plain http. The access code and the
// operation follow the address directly, so it ends with "/".

#include <string>
#include <string_view>

#include "engine/core/status.h"

namespace LeaderboardAddress {

/// The address requests go to. "https://host/lb/" stays; "http://host/lb/" becomes
/// "https://host/lb/" unless the host is loopback (127.0.0.1, localhost, ::1), which keeps
/// http; an address without a scheme gets "https://"; a missing final "/" is added. Any other
/// scheme, an address without a host, or one with a query or fragment is a failure naming the
/// problem (never the address, which the caller may not want logged).
engine::Expected<std::string> RequestForm(std::string_view address);

/// Whether the host part of an address's authority (user information and port removed, IPv6
/// brackets kept or not) names this machine: 127.0.0.1, localhost or ::1.
bool IsLoopbackHost(std::string_view host);

}  // namespace LeaderboardAddress
