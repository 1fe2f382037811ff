#include "engine/io/config.h"
#include "engine/io/json_text.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/io/assets.h"
#include "temp_dir.h"

using namespace engine;
using testio::TempDir;

namespace {

// Holds just the paths; each test writes the files it needs, so a file that is not written is a
// missing one.
class ConfigTest : public ::testing::Test {
 protected:
  TempDir dir{"config"};
  std::filesystem::path base = dir / "config.json";
  std::filesystem::path over = dir / "override.json";
};

TEST_F(ConfigTest, ShippedConfigHoldsPlaceholdersOfOurOwn) {
  Expected<Config> loaded = Config::Load(Assets::DefaultRoot() / "config.json");
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  const Config& c = *loaded;
  EXPECT_EQ(c.GetString("reachability.address", ""), "https://example.com/");
  EXPECT_GT(c.GetInt("reachability.timeoutSeconds", 0), 0);
  // The default differs from the expected empty string, so the key has to be present in the file
  // for this to pass.
  EXPECT_EQ(c.GetString("leaderboard.readCode", "x"), "");
  EXPECT_EQ(c.GetString("leaderboard.writeCode", "x"), "");
  EXPECT_FALSE(c.GetString("leaderboard.address", "").empty());
  for (const char* key : {"links.storePage", "links.developerPage"})
    EXPECT_TRUE(c.GetString(key, "").starts_with("https://example.com/catchfall/")) << key;
  // Ad ids: a publisher prefix, a separator and a ten-digit number, one id per ad unit.
  const std::regex adId("catchfall-sim~[0-9]{10}");
  // A set drops duplicates, so four ids remain only if no two ad units share one.
  std::set<std::string> ids;
  for (const char* key : {"ads.appId", "ads.rewardedUnitExtraBalls", "ads.rewardedUnitDoubleCoins",
                          "ads.rewardedUnitCoins"}) {
    std::string id = c.GetString(key, "");
    EXPECT_TRUE(std::regex_match(id, adId)) << key << ": " << id;
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 4u);
}

TEST_F(ConfigTest, OverrideReplacesKeyByKey) {
  testio::WriteText(base, R"({"leaderboard": {"address": "http://a", "readCode": "r"},
                              "ads": {"appId": "app"}, "speed": 3})");
  testio::WriteText(over, R"({"leaderboard": {"address": "http://127.0.0.1:9"}, "speed": 4,
                              "debug": true})");
  // The merge goes down into nested objects: leaderboard.address is replaced while
  // leaderboard.readCode beside it survives. A key found only in the override, such as debug, is
  // added.
  Expected<Config> loaded = Config::Load(base, over);
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  const Config& c = *loaded;
  EXPECT_EQ(c.GetString("leaderboard.address", ""), "http://127.0.0.1:9");
  EXPECT_EQ(c.GetString("leaderboard.readCode", ""), "r");
  EXPECT_EQ(c.GetString("ads.appId", ""), "app");
  EXPECT_EQ(c.GetInt("speed", 0), 4);
  EXPECT_TRUE(c.GetBool("debug", false));
}

TEST_F(ConfigTest, GettersFallBackWhenAbsentOrOfAnotherType) {
  Expected<Config> parsed = Config::Parse(
      R"({"s": "text", "i": 7, "big": 3000000000, "neg": -5, "f": 1.5, "b": false, "o": {}})",
      "inline");
  ASSERT_TRUE(parsed.ok()) << parsed.message();
  const Config& c = *parsed;
  EXPECT_EQ(c.GetInt("i", 0), 7);
  EXPECT_EQ(c.GetInt("neg", 0), -5);
  EXPECT_EQ(c.GetDouble("f", 0), 1.5);
  // The default is the opposite of the stored value, so falling back by mistake would show.
  EXPECT_FALSE(c.GetBool("b", true));
  EXPECT_TRUE(c.Has("o"));
  EXPECT_FALSE(c.Has("o.x"));
  const int before = Log::GetCounts().warning;
  // 3000000000 is a whole number but exceeds the 2147483647 a 32-bit int can hold, so it counts as
  // a wrong type instead of being cut down.
  EXPECT_EQ(c.GetInt("big", -1), -1);
  EXPECT_EQ(c.GetInt("f", -1), -1);
  EXPECT_EQ(c.GetInt("s", -1), -1);
  EXPECT_EQ(c.GetString("i", "d"), "d");
  EXPECT_TRUE(c.GetBool("neg", true));
  // Looking below a string finds nothing, and that counts as an absent key, not a wrong type.
  EXPECT_EQ(c.GetString("s.deeper", "d"), "d");
  EXPECT_EQ(c.GetString("nothing", "d"), "d");
  // The five are big, f and s read as int, i read as string and neg read as bool.
  EXPECT_EQ(Log::GetCounts().warning, before + 5);  // wrong types only, absent keys are quiet
  EXPECT_EQ(c.GetInt("s", -1), -1);
  EXPECT_EQ(Log::GetCounts().warning, before + 5);  // once per key
}

TEST_F(ConfigTest, BadFilesAreErrorsNamingTheFileAndProblem) {
  struct Case {
    const char* what;
    const char* baseText;      // nullptr: no base file
    const char* overrideText;  // nullptr: no override file (but one is asked for)
    const char* problem;
  };
  const std::string deep = "{\"a\": " + std::string(300000, '[') + std::string(300000, ']') + "}";
  std::string justTooDeep = "1";
  for (size_t i = 0; i <= kMaxJsonDepth; ++i) justTooDeep = "{\"a\": " + justTooDeep + "}";
  const Case cases[] = {
      {"malformed base", "{\"a\": 1,\n  \"b\" 2}", "{}", "line 2, column"},
      // The merge walks both files: nested 300 000 levels deep, it would overflow the stack.
      {"override nested too deep", "{}", deep.c_str(), "nests its values more than 64 levels deep"},
      {"base nested too deep", justTooDeep.c_str(), "{}",
       "nests its values more than 64 levels deep"},
      {"malformed override", "{}", "{\"a\": tru}", "not valid JSON"},
      {"truncated", "{\"a\": [1, 2", "{}", "not valid JSON"},
      {"top level is an array", "[1, 2]", "{}", "JSON object"},
      {"number beyond a double in the override", "{}", "{\"ads\": {\"adSeconds\": 1e999}}",
       "not valid JSON: a number is out of range"},
      {"override missing", "{}", nullptr, "does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(base);
    std::filesystem::remove(over);
    if (c.baseText) testio::WriteText(base, c.baseText);
    if (c.overrideText) testio::WriteText(over, c.overrideText);
    Expected<Config> loaded = Config::Load(base, over);
    EXPECT_FALSE(loaded.ok());
    EXPECT_NE(loaded.message().find(c.problem), std::string::npos) << loaded.message();
    const bool baseAtFault = std::string(c.what).find("base") != std::string::npos ||
                             std::string(c.what) == "truncated" ||
                             std::string(c.what) == "top level is an array";
    EXPECT_NE(loaded.message().find((baseAtFault ? base : over).string()), std::string::npos)
        << loaded.message();
  }
}

TEST_F(ConfigTest, ValuesNestedAsDeepAsAllowedAreRead) {
  std::string text = "7";
  for (size_t i = 0; i < kMaxJsonDepth; ++i) text = "{\"a\": " + text + "}";
  testio::WriteText(base, text);
  Expected<Config> loaded = Config::Load(base);
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  std::string key = "a";
  for (size_t i = 1; i < kMaxJsonDepth; ++i) key += ".a";
  EXPECT_EQ(loaded->GetInt(key, 0), 7);
}

// Brackets inside texts are no nesting; a text's escaped quote does not end it.
TEST(JsonNestingDepth, CountsBracketsOutsideTextsOnly) {
  struct Case {
    const char* text;
    size_t depth;
  };
  for (const Case& c :
       {Case{"1", 0}, Case{"[]", 1}, Case{"{\"a\": [1, {\"b\": []}]}", 4}, Case{"[\"[[[{{\"]", 1},
        Case{"[\"\\\"[[\", [2]]", 2}, Case{"[\"\\\\\", [[]]]", 3}, Case{"]]]][", 1}}) {
    EXPECT_EQ(JsonNestingDepth(c.text, 64), c.depth) << c.text;
  }
  EXPECT_EQ(JsonNestingDepth(std::string(1000, '['), 64), 65u) << "stops counting past the limit";
}

TEST_F(ConfigTest, MissingBaseFileLeavesDefaults) {
  const int before = Log::GetCounts().warning;
  Expected<Config> loaded = Config::Load(dir / "none.json");
  // A missing base is merely a warning and gives an empty configuration, whereas a missing
  // override that was asked for is an error.
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  EXPECT_EQ(loaded->GetString("leaderboard.address", "fallback"), "fallback");
  EXPECT_EQ(Log::GetCounts().warning, before + 1);
}

TEST_F(ConfigTest, SecretsNeverReachTheLog) {
  const std::filesystem::path logFile = dir / "log.txt";
  Log::SetFile(logFile.string());
  Expected<Config> loaded = Config::Parse(R"({"leaderboard": {"address": "http://visible",
      "mirror": "https://player:hunter2-user@visible-too/lb/",
      "writeCode": "hunter2-write", "readCode": ""}, "apiKey": "hunter2-key",
      "reachability": {"address": "http://probe:hunter2-probe@127.0.0.1:9/"},
      "nested": {"Password": {"inner": "hunter2-pass"}}})",
                                          "inline");
  ASSERT_TRUE(loaded.ok());
  loaded->LogValues();
  loaded->GetInt("leaderboard.writeCode", 0);  // wrong type: warns by key only
  // A syntax error right after a secret must not quote it back.
  Expected<Config> bad = Config::Parse(R"({"writeCode": "hunter2-bad" x})", "inline");
  Log::Warning("{}", bad.message());
  Log::SetFile("");
  const std::string log = [&] {
    auto bytes = testio::ReadAll(logFile);
    return std::string(bytes.begin(), bytes.end());
  }();
  EXPECT_FALSE(bad.ok());
  EXPECT_NE(log.find("http://visible"), std::string::npos) << log;
  EXPECT_NE(log.find("https://***@visible-too/lb/"), std::string::npos) << log;
  EXPECT_NE(log.find("leaderboard.writeCode = (set, hidden)"), std::string::npos) << log;
  EXPECT_NE(log.find("leaderboard.readCode = (empty)"), std::string::npos) << log;
  EXPECT_EQ(log.find("hunter2"), std::string::npos) << log;
}

TEST(ConfigSecrets, SecretKeysAreRecognised) {
  // Matching ignores case and works on part of a name, as x.SECRET and readCode show.
  for (const char* key :
       {"leaderboard.readCode", "leaderboard.writeCode", "apiKey", "x.SECRET", "admin.password"})
    EXPECT_TRUE(Config::IsSecretKey(key)) << key;
  for (const char* key : {"leaderboard.address", "ads.appId", "links.storePage"})
    EXPECT_FALSE(Config::IsSecretKey(key)) << key;
}

}  // namespace
