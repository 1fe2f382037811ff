// The leaderboard's request address: the https form of whatever is configured, plain http
// only for a service on this machine, and addresses that cannot carry a request refused.

#include "services/leaderboard_address.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Compares the whole returned text, so it also pins what must stay as written: port, path, user
// part and the letter case of the host. An address without a scheme gets https, and a missing
// final slash is added.
TEST(LeaderboardAddressTest, RequestsGoToTheHttpsFormExceptOnThisMachine) {
  const std::pair<std::string, std::string> cases[] = {
      {"https://board.example.com/lb/", "https://board.example.com/lb/"},
      {"http://board.example.com/lb/", "https://board.example.com/lb/"},
      {"HTTP://board.example.com/lb/", "https://board.example.com/lb/"},
      {"board.example.com/lb/", "https://board.example.com/lb/"},
      {"https://board.example.com/lb", "https://board.example.com/lb/"},
      {"http://127.0.0.1:8080/lb/", "http://127.0.0.1:8080/lb/"},
      {"http://localhost/lb", "http://localhost/lb/"},
      {"http://LocalHost:99/lb/", "http://LocalHost:99/lb/"},
      {"http://[::1]:8080/lb/", "http://[::1]:8080/lb/"},
      {"https://127.0.0.1/lb/", "https://127.0.0.1/lb/"},
      // Names that only look like this machine go secure.
      {"http://127.0.0.1.board.example.com/lb/", "https://127.0.0.1.board.example.com/lb/"},
      {"http://localhost.example.com/lb/", "https://localhost.example.com/lb/"},
      {"http://127.0.0.1@board.example.com/lb/", "https://127.0.0.1@board.example.com/lb/"},
      {"http://[::1].example.com/lb/", "https://[::1].example.com/lb/"},
      {"http://user@localhost:5/lb/", "http://user@localhost:5/lb/"},
  };
  for (const auto& [address, form] : cases) {
    engine::Expected<std::string> got = LeaderboardAddress::RequestForm(address);
    // Stops before the dereference below, since a refused address holds no value to read.
    ASSERT_TRUE(got.ok()) << address << ": " << got.message();
    EXPECT_EQ(*got, form) << address;
  }
}

TEST(LeaderboardAddressTest, AddressesThatCannotCarryARequestAreRefusedWithoutBeingQuoted) {
  // The refusals cover a foreign scheme, a missing host (also behind a bare @), and a query or
  // fragment. The access code and operation are appended to the address, so after a ? or # they
  // would no longer be part of the path.
  const std::string cases[] = {
      "ftp://board.example.com/lb/",
      "file:///etc/lb/",
      "https:///lb/",
      "",
      "https://",
      "https://board.example.com/lb/?code=",
      "https://board.example.com/lb/#top",
      "http://@/lb/",
  };
  for (const std::string& address : cases) {
    engine::Expected<std::string> got = LeaderboardAddress::RequestForm(address);
    EXPECT_FALSE(got.ok()) << address;
    // Searching for an empty string succeeds at position 0, so the check would fail for the empty
    // address whatever the message said.
    if (!address.empty()) {
      EXPECT_EQ(got.message().find(address), std::string::npos) << address;
    }
  }
}

}  // namespace
