#include "engine/net/url.h"

#include <gtest/gtest.h>

#include <string>

using engine::Url::EscapeSegment;
using engine::Url::Mask;
using engine::Url::MaskUserInfo;

namespace {

struct EscapeCase {
  std::string input;
  std::string expected;
};

class EscapeSegmentTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeSegmentTest, EscapesEverythingButUnreserved) {
  EXPECT_EQ(EscapeSegment(GetParam().input), GetParam().expected);
}

// Escaping works on bytes, not characters: the two UTF-8 bytes C3 AB become %C3%AB, and a
// four-byte character becomes four escapes. The percent sign is escaped too, so "100%" gives
// "100%25".
INSTANTIATE_TEST_SUITE_P(
    Names, EscapeSegmentTest,
    ::testing::Values(EscapeCase{"Player-1._~", "Player-1._~"}, EscapeCase{"", ""},
                      EscapeCase{"a/b", "a%2Fb"}, EscapeCase{"a|b", "a%7Cb"},
                      EscapeCase{"John Smith", "John%20Smith"},
                      EscapeCase{"tab\there", "tab%09here"}, EscapeCase{"100%", "100%25"},
                      EscapeCase{"who?", "who%3F"}, EscapeCase{"#1", "%231"},
                      EscapeCase{"a+b&c=d", "a%2Bb%26c%3Dd"},
                      EscapeCase{"Zo\xC3\xAB", "Zo%C3%AB"},                          // Zoë
                      EscapeCase{"\xE5\xA4\xAA\xE9\x83\x8E", "%E5%A4%AA%E9%83%8E"},  // 太郎
                      EscapeCase{"\xF0\x9F\x8E\xB1", "%F0%9F%8E%B1"}));              // 🎱

TEST(UrlMaskTest, ReplacesEveryOccurrenceOfEachSecret) {
  EXPECT_EQ(Mask("https://h/lb/abc123/add/x/abc123", {"abc123"}), "https://h/lb/***/add/x/***");
  EXPECT_EQ(Mask("a=key1 b=key2", {"key1", "key2"}), "a=*** b=***");
}

TEST(UrlMaskTest, MasksTheEscapedFormAndTheLongerSecretWhole) {
  EXPECT_EQ(Mask("https://h/a%2Fb", {"a/b"}), "https://h/***");
  EXPECT_EQ(Mask("x/abcdef/y", {"abc", "abcdef"}), "x/***/y");
}

// A user name and password in an address are as secret as a code: masked wherever the
// address goes, in a request line or inside a library's error text.
TEST(UrlMaskTest, MasksTheUserNameAndPasswordOfEveryAddress) {
  struct Case {
    const char* text;
    const char* masked;
  };
  for (const Case& c : {
           Case{"http://user:pass@127.0.0.1:9/ping", "http://***@127.0.0.1:9/ping"},
           Case{"https://only-user@h", "https://***@h"},
           Case{"https://u:p@a@h/x?y=@z#@", "https://***@h/x?y=@z#@"},
           Case{"Failed to connect to \"ftp://u:s3cret@h\" twice; http://v:w@g/",
                "Failed to connect to \"ftp://***@h\" twice; http://***@g/"},
           Case{"https://h/path@x and mail@example.com", "https://h/path@x and mail@example.com"},
           Case{"http://", "http://"},
           Case{"http://@h/", "http://***@h/"},
       }) {
    EXPECT_EQ(MaskUserInfo(c.text), c.masked) << c.text;
    EXPECT_EQ(Mask(c.text, {}), c.masked) << c.text;
  }
}

TEST(UrlMaskTest, EmptySecretsChangeNothing) {
  EXPECT_EQ(Mask("https://h/lb/", {""}), "https://h/lb/");
  EXPECT_EQ(Mask("https://h/lb/", {}), "https://h/lb/");
}

}  // namespace
