/*
 * Feeds command lines to the option parser and checks either the resulting options or the refusal.
 * A successful parse holds options; otherwise there are none, and an exit status and a message
 * tell why the program should stop: 2 for a bad command line, 0 for help. Paths given to the
 * script, config, assets and log options are checked while parsing, so the tests make real files
 * and folders in a temporary directory first.
 */
#include "options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace catchfall {
namespace {

ParsedOptions Parse(std::vector<std::string> args) {
  // Puts a program name in front, as the first entry of argv is not an option. The pointers are
  // collected only after this insertion, because it may move the strings; they stay valid until
  // the function returns.
  args.insert(args.begin(), "catchfall");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

std::string TmpDir() {
  auto dir = std::filesystem::path(CATCHFALL_TEST_TMP) / "options";
  std::filesystem::create_directories(dir);
  return dir.string();
}

// Gives a file that surely exists, for options that refuse a path they cannot open. It is written
// anew on each call.
std::string TmpFile() {
  std::string path = TmpDir() + "/present.txt";
  std::ofstream(path) << "wait 1\n";
  return path;
}

// A script alone implies a headless run with the large size, while --window turns that back into a
// window with the small one. An explicit size wins over either default, and 64 and 8192 are both
// still accepted.
TEST(OptionsTest, DefaultsDependOnWindowOrHeadless) {
  struct Case {
    std::vector<std::string> args;
    bool headless;
    int width, height;
  };
  const std::vector<Case> cases = {
      {{}, false, 540, 960},
      {{"--headless"}, true, 1080, 1920},
      {{"--script", "-"}, true, 1080, 1920},
      {{"--script", "-", "--window"}, false, 540, 960},
      {{"--window"}, false, 540, 960},
      {{"--headless", "--size", "720x1280"}, true, 720, 1280},
      {{"--size", "64x8192"}, false, 64, 8192},
  };
  for (const Case& c : cases) {
    ParsedOptions parsed = Parse(c.args);
    ASSERT_TRUE(parsed.options) << parsed.message;
    EXPECT_EQ(parsed.options->headless, c.headless) << c.args.size();
    EXPECT_EQ(parsed.options->width, c.width);
    EXPECT_EQ(parsed.options->height, c.height);
  }
}

TEST(OptionsTest, ValuesReachTheOptions) {
  // Data directory and log file need not exist beforehand, so those two are plain paths, while the
  // assets folder and the config and script files are real.
  std::string file = TmpFile(), dir = TmpDir();
  ParsedOptions parsed =
      Parse({"--data-dir", "/tmp/saves", "--assets", dir, "--config", file, "--size", "600x1000",
             "--dpi", "326.5", "--seed", "18446744073709551615", "--script", file, "--log",
             "/tmp/run.log", "--offline"});
  ASSERT_TRUE(parsed.options) << parsed.message;
  const Options& o = *parsed.options;
  EXPECT_EQ(o.dataDir, "/tmp/saves");
  EXPECT_EQ(o.assetsDir, dir);
  EXPECT_EQ(o.configFile, file);
  EXPECT_EQ(o.scriptPath, file);
  EXPECT_EQ(o.logFile, "/tmp/run.log");
  EXPECT_TRUE(o.sizeGiven);
  EXPECT_TRUE(o.dpiGiven);
  EXPECT_FLOAT_EQ(o.dpi, 326.5f);
  ASSERT_TRUE(o.seed);
  // This is 2^64 - 1, the largest seed that fits; the next number up is among the refused command
  // lines.
  EXPECT_EQ(*o.seed, 18446744073709551615ull);
  EXPECT_TRUE(o.offline);
}

// Whether a value was given is kept apart from the value itself: the seed is an empty optional,
// and size and density have flags of their own beside their defaults.
TEST(OptionsTest, UnsetValuesStayUnset) {
  ParsedOptions parsed = Parse({"--headless"});
  ASSERT_TRUE(parsed.options);
  EXPECT_FALSE(parsed.options->seed);
  EXPECT_FALSE(parsed.options->sizeGiven);
  EXPECT_FALSE(parsed.options->dpiGiven);
  EXPECT_EQ(parsed.options->dpi, 0);
  EXPECT_TRUE(parsed.options->dataDir.empty());
  EXPECT_FALSE(parsed.options->offline);
}

TEST(OptionsTest, BadCommandLinesExitWithStatusTwo) {
  // The numeric cases sit just past what is allowed: 63 and 8193 for a side of the size, 4001 for
  // the density and 2^64 for the seed. Signs, spaces, an upper-case X and trailing characters are
  // refused too, so a number must fill its whole part of the text. A log path may be neither a
  // folder nor in a folder that does not exist, and --watch needs a level to watch.
  const std::vector<std::vector<std::string>> cases = {
      {"--size", "540"},
      {"--size", "540x"},
      {"--size", "x960"},
      {"--size", "63x960"},
      {"--size", "540x8193"},
      {"--size", "-540x960"},
      {"--size", "540X960"},
      {"--size", "540x960x2"},
      {"--size", " 540x960"},
      {"--size", "+540x960"},
      {"--size"},
      {"--dpi", "0"},
      {"--dpi", "-96"},
      {"--dpi", "nan"},
      {"--dpi", "inf"},
      {"--dpi", "96x"},
      {"--dpi", "4001"},
      {"--seed", "-1"},
      {"--seed", "1.5"},
      {"--seed", "abc"},
      {"--seed", "18446744073709551616"},
      {"--headless", "--window"},
      {"--script", "/no/such/script"},
      {"--config", "/no/such/config"},
      {"--assets", "/no/such/folder"},
      {"--log", "/no/such/folder/run.log"},
      {"--log", TmpDir()},
      {"--bogus"},
      {"stray"},
      {"--watch"},
      {"--watch", "--headless"},
  };
  for (const auto& args : cases) {
    ParsedOptions parsed = Parse(args);
    // Only the first two words are shown on failure, enough to tell the cases apart.
    std::string shown = args.empty() ? "" : args[0] + (args.size() > 1 ? " " + args[1] : "");
    EXPECT_FALSE(parsed.options) << shown;
    EXPECT_EQ(parsed.exitStatus, 2) << shown;
    EXPECT_FALSE(parsed.message.empty()) << shown;
  }
}

// A level designer in a window edits and sees; headless runs watch only when asked to.
TEST(OptionsTest, TheLevelsFileIsWatchedInAWindowOrWhenAsked) {
  struct Case {
    std::vector<std::string> args;
    bool watched;
  };
  // With a level, a window watches by default and a headless run does not; --watch turns it on for
  // the headless run and changes nothing in a window. Without a level nothing is watched.
  for (const Case& c :
       {Case{{"--level", "NORMAL:1"}, true}, Case{{"--level", "NORMAL:1", "--headless"}, false},
        Case{{"--level", "NORMAL:1", "--headless", "--watch"}, true},
        Case{{"--level", "REVERSE:2", "--watch"}, true}, Case{{}, false}}) {
    ParsedOptions parsed = Parse(c.args);
    ASSERT_TRUE(parsed.options) << parsed.message;
    EXPECT_EQ(parsed.options->watchLevel, c.watched) << ::testing::PrintToString(c.args);
  }
}

TEST(OptionsTest, BadSizeNamesTheOption) {
  ParsedOptions parsed = Parse({"--size", "12x"});
  EXPECT_NE(parsed.message.find("--size"), std::string::npos) << parsed.message;
}

TEST(OptionsTest, HelpExitsWithStatusZeroAndListsTheOptions) {
  ParsedOptions parsed = Parse({"--help"});
  // Help yields no options either, so a caller cannot take their absence for an error; the exit
  // status tells the two apart.
  EXPECT_FALSE(parsed.options);
  EXPECT_EQ(parsed.exitStatus, 0);
  for (const char* name :
       {"--data-dir", "--assets", "--size", "--dpi", "--seed", "--config", "--headless", "--script",
        "--window", "--log", "--draw-every-frame", "--offline"})
    EXPECT_NE(parsed.message.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace catchfall
