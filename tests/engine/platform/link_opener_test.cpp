/*
 * Checks that a link opener records the link asked for, passes it to an installed function and
 * returns that function's status. A link is recorded even when opening it fails, but an empty one
 * is refused before anything is recorded or called.
 */
#include "engine/platform/link_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(LinkOpenerTest, WithoutAnOpenerALinkIsOnlyRecorded) {
  LinkOpener links;
  EXPECT_FALSE(links.lastLink().has_value());
  EXPECT_FALSE(links.hasOpener());
  // Having no opener is not an error: the call succeeds and the link can be read back afterwards.
  EXPECT_TRUE(links.Open("https://example.com/catchfall"));
  EXPECT_EQ(links.lastLink(), "https://example.com/catchfall");
}

TEST(LinkOpenerTest, TheInstalledOpenerGetsEachLinkAndItsFailureIsReported) {
  LinkOpener links;
  std::vector<std::string> opened;
  bool works = true;
  // The lambda captures by reference, so changing works later makes the same installed opener
  // fail.
  links.SetOpener([&](const std::string& url) {
    opened.push_back(url);
    // A default Status means success.
    return works ? Status() : Status::Failure("no browser");
  });
  EXPECT_TRUE(links.Open("https://example.com/rate"));
  EXPECT_TRUE(links.Open("https://example.com/rate"));  // a second press opens it again
  works = false;
  EXPECT_FALSE(links.Open("https://example.com/more-games"));
  EXPECT_EQ(opened,
            (std::vector<std::string>{"https://example.com/rate", "https://example.com/rate",
                                      "https://example.com/more-games"}));
  EXPECT_EQ(links.lastLink(), "https://example.com/more-games") << "asked for, even if not shown";
}

TEST(LinkOpenerTest, AnEmptyLinkIsRefusedAndLeavesTheLastOne) {
  LinkOpener links;
  int calls = 0;
  links.SetOpener([&](const std::string&) {
    ++calls;
    return Status();
  });
  ASSERT_TRUE(links.Open("https://example.com/rate"));
  EXPECT_FALSE(links.Open(""));
  // The count stays at 1, so the empty link never reached the opener.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(links.lastLink(), "https://example.com/rate");
}

}  // namespace
}  // namespace engine
