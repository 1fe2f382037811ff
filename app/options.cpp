/*
 * Turns the command line into an Options value in two passes. While CLI11 parses, validators check
 * the raw texts; afterwards ParseOptions converts the accepted texts to numbers and fills in what
 * depends on several options at once. Checks and conversions share the same parsers (ParseSize,
 * ParseLevel, ParseWhole), so a text that passed its check converts the same way later, which is
 * why the second pass ignores their results.
 */
#include "options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace catchfall {
namespace {

// Both default sizes are 9:16 portrait, so a headless picture has the window's shape at twice its
// side length.
constexpr int kWindowWidth = 540, kWindowHeight = 960;
constexpr int kHeadlessWidth = 1080, kHeadlessHeight = 1920;
constexpr float kMaxDpi = 4000;

// Whole-text decimal parse; from_chars alone would accept a prefix ("12x").
template <typename T>
bool ParseWhole(std::string_view text, T& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for T fails through `ec`. A false result does not mean `value` is
  // untouched: "12x" has already stored 12 in it.
  return ec == std::errc() && end == text.data() + text.size();
}

// The type name alone shows in the help; CLI11 would append the validator's name to it.
CLI::Validator Quiet(CLI::Validator validator) { return validator.description(""); }

// As in the validators below, an empty string tells CLI11 that the text is accepted, and any other
// string is the error it reports.
CLI::Validator SizeCheck() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        int w = 0, h = 0;
        if (ParseSize(text, w, h)) return {};
        return "expected WxH with each side from " + std::to_string(kMinSide) + " to " +
               std::to_string(kMaxSide) + " pixels, got '" + text + "'";
      },
      "");
}

CLI::Validator DpiCheck() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        float dpi = 0;
        // from_chars reads "inf" and "nan" as floats, so parsing alone is not enough. Zero is
        // refused because a dpi of 0 in Options means "not reported".
        if (ParseWhole(text, dpi) && std::isfinite(dpi) && dpi > 0 && dpi <= kMaxDpi) return {};
        return "expected a density above 0 and up to " + std::to_string(int(kMaxDpi)) +
               " pixels per inch, got '" + text + "'";
      },
      "");
}

CLI::Validator SeedCheck() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        uint64_t seed = 0;
        // An unsigned target makes from_chars refuse a minus sign, so "-1" is an error and does
        // not wrap around to the largest seed.
        if (ParseWhole(text, seed)) return {};
        return "expected a whole number from 0 to 18446744073709551615, got '" + text + "'";
      },
      "");
}

CLI::Validator ScriptCheck() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (text == "-") return {};
        std::error_code ec;
        // With the error_code overload, a path that cannot be examined counts as no file and does
        // not throw.
        if (std::filesystem::is_regular_file(text, ec)) return {};
        return "no script file '" + text + "'";
      },
      "");
}

// The log goes into a folder that is there: a folder made on the quiet for a mistyped path
// would hide where the log went.
CLI::Validator LogFileCheck() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        const std::filesystem::path file(text);
        std::error_code ec;
        if (std::filesystem::is_directory(file, ec))
          return "the log file '" + text + "' is a folder";
        std::filesystem::path folder = file.parent_path();
        // A bare name such as "run.log" has an empty parent path, which is_directory would refuse;
        // it means the current folder.
        if (folder.empty()) folder = ".";
        if (!std::filesystem::is_directory(folder, ec))
          return "no folder '" + folder.string() + "' for the log file";
        return {};
      },
      "");
}

CLI::Validator LevelCheck() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        std::string mode;
        int id = 0;
        // Checks the form only: whether the mode has a level of that id is not known until the
        // game runs.
        if (ParseLevel(text, mode, id)) return {};
        return "expected MODE:ID with MODE NORMAL or REVERSE and ID a level's id, got '" + text +
               "'";
      },
      "");
}

// CLI11 keeps references to these arguments and writes to them during app.parse, so they must
// outlive that call. Size, dpi, seed and level arrive as text, so that empty can mean "not given".
void AddOptions(CLI::App& app, Options& o, std::string& size, std::string& dpi, std::string& seed,
                std::string& level, bool& window) {
  app.add_option("--data-dir", o.dataDir, "Folder of the saves (default: the per-user data folder)")
      ->type_name("DIR");
  app.add_option("--assets", o.assetsDir, "Root folder of the game's resources")
      ->type_name("DIR")
      ->check(Quiet(CLI::ExistingDirectory));
  app.add_option("--size", size, "Screen size in pixels (window 540x960, headless 1080x1920)")
      ->type_name("WxH")
      ->check(SizeCheck());
  app.add_option("--dpi", dpi, "Pixels per inch the game is told (headless: not reported)")
      ->type_name("N")
      ->check(DpiCheck());
  app.add_option("--seed", seed, "Seed of the random generator, for repeatable runs")
      ->type_name("N")
      ->check(SeedCheck());
  app.add_option("--config", o.configFile, "Tuning file to read")
      ->type_name("FILE")
      ->check(Quiet(CLI::ExistingFile));
  auto* headless = app.add_flag("--headless", o.headless, "No window and no audio device");
  app.add_option("--script", o.scriptPath,
                 "Run automation commands from FILE, or '-' for standard input (headless unless "
                 "--window)")
      ->type_name("FILE|-")
      ->check(ScriptCheck());
  // Giving both --window and --headless is a parse error, so ParseOptions need not choose between
  // them.
  app.add_flag("--window", window, "Open the window even when a script runs")->excludes(headless);
  app.add_flag("--draw-every-frame", o.drawEveryFrame,
               "Headless, draw every frame instead of only those a screenshot takes");
  app.add_option("--log", o.logFile,
                 "Write the log to FILE (in a folder that exists) instead of standard error")
      ->type_name("FILE")
      ->check(LogFileCheck());
  app.add_flag("--offline", o.offline,
               "Contact nothing over the network (the game plays as if not connected)");
  auto* levelOption =
      app.add_option("--level", level, "Start straight in the level of that id within the mode")
          ->type_name("MODE:ID")
          ->check(LevelCheck());
  app.add_flag("--watch", o.watchLevel,
               "With --level: play the level again whenever its scene file changes (always on "
               "in a window)")
      ->needs(levelOption);
}

}  // namespace

bool ParseSize(const std::string& text, int& width, int& height) {
  // Splits at the first 'x': "10x20x30" leaves "20x30" as the height, which the digits test
  // refuses.
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  std::string_view all(text);
  int w = 0, h = 0;
  // from_chars takes a leading '-'; digits only keep "-5x10" out before the range test.
  auto digits = [](std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  std::string_view ws = all.substr(0, x), hs = all.substr(x + 1);
  if (!digits(ws) || !digits(hs) || !ParseWhole(ws, w) || !ParseWhole(hs, h)) return false;
  if (w < kMinSide || w > kMaxSide || h < kMinSide || h > kMaxSide) return false;
  // Written only after every test has passed, so a refused text leaves the caller's size as it
  // was.
  width = w;
  height = h;
  return true;
}

bool ParseLevel(const std::string& text, std::string& mode, int& id) {
  auto colon = text.find(':');
  if (colon == std::string::npos) return false;
  std::string m = text.substr(0, colon);
  std::string_view digits = std::string_view(text).substr(colon + 1);
  if (m != "NORMAL" && m != "REVERSE") return false;
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  int value = 0;
  // Only digits get this far, so this fails just for an id too large for an int.
  if (!ParseWhole(digits, value)) return false;
  mode = m;
  id = value;
  return true;
}

ParsedOptions ParseOptions(int argc, const char* const* argv) {
  Options o;
  std::string size, dpi, seed, level;
  bool window = false;
  CLI::App app("Catchfall: balls fall through a level into a bucket.", "catchfall");
  AddOptions(app, o, size, dpi, seed, level, window);
  ParsedOptions result;
  try {
    // CallForHelp derives from ParseError, so its handler must come first; otherwise --help would
    // end with status 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    result.message = app.help();
    return result;
  } catch (const CLI::ParseError& e) {
    result.exitStatus = 2;
    result.message = std::string("catchfall: ") + e.what() + "\nRun with --help for the options.";
    return result;
  }
  // Must come before the default size is chosen, which depends on `headless`: --script alone gives
  // 1080x1920, with --window 540x960.
  if (!o.scriptPath.empty() && !window) o.headless = true;
  o.sizeGiven = !size.empty();
  if (o.sizeGiven) {
    ParseSize(size, o.width, o.height);
  } else {
    o.width = o.headless ? kHeadlessWidth : kWindowWidth;
    o.height = o.headless ? kHeadlessHeight : kWindowHeight;
  }
  o.dpiGiven = !dpi.empty();
  if (o.dpiGiven) ParseWhole(dpi, o.dpi);
  // Without --seed the optional stays empty, which keeps a given seed of 0 distinct from none.
  if (!seed.empty()) {
    uint64_t value = 0;
    ParseWhole(seed, value);
    o.seed = value;
  }
  if (!level.empty()) ParseLevel(level, o.levelMode, o.levelId);
  // A level designer in a window edits, saves and sees.
  if (!level.empty() && !o.headless) o.watchLevel = true;
  result.options = o;
  return result;
}

}  // namespace catchfall
