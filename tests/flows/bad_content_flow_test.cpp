// The game against damaged content: each content file of a copy of the assets is damaged in
// one way (emptied, cut short, overwritten with random bytes, given values of the wrong
// types, blown up to a huge size, replaced by a link to /dev/zero or by a FIFO) and the game
// is started on it. It either starts and runs,
// or refuses with a message that names the file; it never crashes or hangs.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "flows/child_process.h"

namespace fs = std::filesystem;
using catchfall::testing::RunScript;

namespace {

enum class Damage { Empty, Truncated, RandomBytes, WrongTypes, Huge, LinkToDevZero, Fifo };

const char* DamageName(Damage d) {
  switch (d) {
    case Damage::Empty:
      return "empty";
    case Damage::Truncated:
      return "truncated";
    case Damage::RandomBytes:
      return "random bytes";
    case Damage::WrongTypes:
      return "wrong types";
    case Damage::Huge:
      return "huge";
    case Damage::LinkToDevZero:
      return "link to /dev/zero";
    case Damage::Fifo:
      return "FIFO";
  }
  return "?";
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string RandomBytes(size_t n, uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

/// Every value of a JSON document of the other kind: numbers become texts, texts numbers,
/// true/false texts; objects and lists keep their shape.
nlohmann::json WrongTypes(const nlohmann::json& value) {
  if (value.is_object() || value.is_array()) {
    nlohmann::json out = value;
    for (auto& [key, child] : value.items()) {
      if (value.is_object())
        out[key] = WrongTypes(child);
      else
        out[std::stoul(key)] = WrongTypes(child);
    }
    return out;
  }
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_number()) return value.dump();
  if (value.is_string()) return 7;
  return value;
}

constexpr size_t kHugeBytes = 16u << 20;

/// The damaged content of a file that held `original`.
std::string Damaged(const std::string& original, Damage damage, bool json) {
  switch (damage) {
    case Damage::Empty:
      return "";
    case Damage::Truncated:
      return original.substr(0, original.size() / 2);
    case Damage::RandomBytes:
      return RandomBytes(std::max<size_t>(original.size(), 4096), 7);
    case Damage::WrongTypes:
      // A sound in its place holds text; a JSON file holds values of the wrong types.
      return json ? WrongTypes(nlohmann::json::parse(original)).dump(2) : R"({"sound": false})";
    case Damage::Huge: {
      if (json) return original + std::string(kHugeBytes, ' ');  // still the same document
      // A wave header that promises far more than the file holds, then noise.
      std::string wav = original.substr(0, 44);
      for (int at : {4, 40}) wav.replace(at, 4, "\xF0\xFF\xFF\x7F", 4);
      return wav + RandomBytes(kHugeBytes, 11);
    }
    case Damage::LinkToDevZero:
    case Damage::Fifo:
      break;  // not bytes: the test makes them in the file's place
  }
  return original;
}

enum class Outcome {
  Starts,       ///< status 0, the game answers `state` (a warning may name the file)
  Refuses,      ///< status 1, "cannot start", the message names the file
  LevelRefused  ///< status 2: the --level given cannot be played, the message names the file
};

struct FileCase {
  const char* file;  ///< under the assets root
  bool json;
  /// What each damage leads to, in the order of Damage.
  Outcome outcomes[7];
  /// What the log of a game that starts all the same holds about the damage: "" the file's
  /// path, nullptr nothing in particular.
  const char* startNote;
};

const char* OutcomeName(Outcome o) {
  switch (o) {
    case Outcome::Starts:
      return "starts";
    case Outcome::Refuses:
      return "refuses to start";
    case Outcome::LevelRefused:
      return "refuses the level";
  }
  return "?";
}

using enum Outcome;
// Every run enters the first level: its scene is read then, the band's music starts and
// the goal popup opens with its sound. Music and sounds that cannot be read leave the game
// silent where they would play; configuration values of the wrong type give way to their
// defaults.
// A JSON file past its kind's size bound (16 MiB is past every one) is refused like one that
// cannot be read; a sound stays under its own bound.
const FileCase kCases[] = {
    {"levels.json", true, {Refuses, Refuses, Refuses, Refuses, Refuses, Refuses, Refuses}, nullptr},
    {"items.json", true, {Refuses, Refuses, Refuses, Refuses, Refuses, Refuses, Refuses}, nullptr},
    {"config.json",
     true,
     {Refuses, Refuses, Refuses, Starts, Refuses, Refuses, Refuses},
     "Config value ads.appId is not a string; using its default"},
    {"levels/scene_1.json",
     true,
     {LevelRefused, LevelRefused, LevelRefused, LevelRefused, LevelRefused, LevelRefused,
      LevelRefused},
     nullptr},
    {"Audio/BGM/Easy.wav", false, {Starts, Starts, Starts, Starts, Starts, Starts, Starts}, ""},
    {"Audio/SFX/Popup.wav", false, {Starts, Starts, Starts, Starts, Starts, Starts, Starts}, ""},
};

class BadContentFlowTest : public ::testing::TestWithParam<FileCase> {
 protected:
  void SetUp() override {
    const std::string file = GetParam().file;
    root = fs::path(CATCHFALL_TEST_TMP) / "bad-content" /
           std::to_string(std::hash<std::string>{}(file));
    fs::remove_all(root);
    fs::create_directories(root);
    // The reachability check goes to a closed port of this machine, never out.
    config = root / "config.json";
    std::ofstream(config) << R"({"reachability": {"address": "http://127.0.0.1:9/"}})";
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path root, config;
};

TEST_P(BadContentFlowTest, DamagedFileStartsTheGameOrIsRefusedNamingTheFile) {
  const FileCase& c = GetParam();
  const fs::path pristine = CATCHFALL_ASSETS_DIR;
  int runs = 0;
  {
    const std::string original = ReadAll(pristine / c.file);
    ASSERT_FALSE(original.empty()) << c.file;
    for (Damage damage : {Damage::Empty, Damage::Truncated, Damage::RandomBytes, Damage::WrongTypes,
                          Damage::Huge, Damage::LinkToDevZero, Damage::Fifo}) {
      const Outcome expected = c.outcomes[static_cast<int>(damage)];
      SCOPED_TRACE(std::string(c.file) + ", " + DamageName(damage) + ": expected it " +
                   OutcomeName(expected));
      const fs::path assets = root / "assets";
      fs::remove_all(assets);
      fs::copy(pristine, assets, fs::copy_options::recursive);
      const fs::path damaged = assets / c.file;
      if (damage == Damage::LinkToDevZero || damage == Damage::Fifo) {
        fs::remove(damaged);
        if (damage == Damage::LinkToDevZero)
          fs::create_symlink("/dev/zero", damaged);
        else
          ASSERT_EQ(::mkfifo(damaged.c_str(), 0644), 0);
      } else {
        std::ofstream(damaged, std::ios::binary | std::ios::trunc)
            << Damaged(original, damage, c.json);
      }
      const fs::path save = root / ("save-" + std::to_string(runs++));

      std::string out, err;
      const int status = RunScript(
          {"--script", "-", "--seed", "1", "--size", "270x480", "--level", "NORMAL:1", "--assets",
           assets.string(), "--data-dir", save.string(), "--config", config.string()},
          "wait 1.5\nstate\nquit\n", &out, &err);

      const std::string named = damaged.string();
      switch (expected) {
        case Starts:
          ASSERT_EQ(status, 0) << err;
          EXPECT_NE(out.find("\"state\""), std::string::npos) << out;
          // A sound cut short, or huge, still plays what it holds.
          if (c.startNote && damage != Damage::Huge && damage != Damage::Truncated) {
            EXPECT_NE(err.find(*c.startNote ? c.startNote : named.c_str()), std::string::npos)
                << err;
          }
          break;
        case Refuses:
          ASSERT_EQ(status, 1) << err;
          EXPECT_NE(err.find(named), std::string::npos) << err;
          EXPECT_EQ(out, "");
          break;
        case LevelRefused:
          ASSERT_EQ(status, 2) << err;
          // "... cannot be played: FILE: ..." or, for a file not read at all, "... cannot be
          // played: Level file FILE cannot be read: ...".
          EXPECT_NE(err.find("level NORMAL:1 cannot be played: "), std::string::npos) << err;
          EXPECT_NE(err.find(named), std::string::npos) << err;
          EXPECT_EQ(out, "");
          break;
      }
      // Nothing the game did on the way is a crash report.
      for (const char* crash :
           {"Segmentation", "Aborted", "terminate called", "AddressSanitizer", "runtime error:"})
        EXPECT_EQ(err.find(crash), std::string::npos) << err;
      fs::remove_all(save);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ContentFiles, BadContentFlowTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           std::string name;
                           for (char ch : std::string(info.param.file))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

}  // namespace
