// The game's first and later starts through the executable: save files appear with defaults,
// are read back, and a damaged one is kept aside while play goes on.

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "data/player_data.h"
#include "engine/io/record_file.h"
#include "flows/child_process.h"

namespace fs = std::filesystem;
using catchfall::testing::RunScript;

namespace {

// Plays successive starts of the game against one data folder and checks both what each start
// prints and what it leaves on disk. `Run` starts the executable on `root/save` and fills `out`
// and `err`, `LastState` parses the final line of `out`, and `Data` and `CountFiles` look at the
// save files. A second `Run` in the same test is therefore a later start of the same player,
// unless the test clears the folder in between. `out` and `err` belong to the latest run only, so
// a test must copy what it still needs before it calls `Run` again.
class GameStartFlowTest : public ::testing::Test {
 protected:
  // The folder carries the test's name, so tests of this fixture do not share saves. Removing it
  // first clears what an interrupted run may have left, since `TearDown` would not have run then.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = fs::path(CATCHFALL_TEST_TMP) / "game-start" / info->name();
    fs::remove_all(root);
    fs::create_directories(root);
    config = root / "config.json";
    // The temporary stream closes at the end of this statement, so the file is complete before any
    // child reads it. The reachability address points back at this machine, which keeps the tests
    // independent of outside hosts.
    std::ofstream(config) << R"({"reachability": {"address": "http://127.0.0.1:9/"}})";
  }
  void TearDown() override { fs::remove_all(root); }

  /// Starts the game headless on the test's data folder, runs the script, answers the status.
  int Run(const std::string& script, std::vector<std::string> extra = {},
          std::optional<uid_t> user = std::nullopt) {
    // `root/save` is not made by `SetUp`: the first `Run` of a test meets a data folder that does
    // not exist yet.
    std::vector<std::string> args = {
        "--data-dir", (root / "save").string(), "--config", config.string(), "--script", "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    out.clear();
    err.clear();
    return RunScript(args, script, &out, &err, user);
  }
  // Needs a run that printed at least one line. The search starts at `size() - 2` to step over the
  // final newline: for "A\nB\n" (size 4) it starts at index 2, finds the newline at index 1 and
  // parses from index 2. With a single line nothing is found and parsing starts at 0. With no
  // output the parse throws, which fails the test.
  nlohmann::json LastState() const {
    auto end = out.find_last_of('\n', out.size() - 2);
    return nlohmann::json::parse(out.substr(end == std::string::npos ? 0 : end + 1));
  }
  static std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path Data(const std::string& relative) const { return root / "save" / "Data" / relative; }
  // The suffix is compared with the end of the path, so ".dat" does not count
  // "PlayerData.dat.damaged". The iterator throws if `root/save` does not exist, so call this only
  // after a run has made it.
  int CountFiles(const std::string& suffix) const {
    int n = 0;
    for (auto& e : fs::recursive_directory_iterator(root / "save"))
      if (e.path().string().ends_with(suffix)) ++n;
    return n;
  }

  fs::path root, config;
  std::string out, err;
};

TEST_F(GameStartFlowTest, FirstStartWritesEveryFileWithDefaultsAndTheSecondReadsThemBack) {
  ASSERT_EQ(Run("frames 2\nstate\n"), 0) << err;
  nlohmann::json first = LastState();
  EXPECT_EQ(first["state"], "MainMenu");
  EXPECT_EQ(first["coins"], 0);
  EXPECT_TRUE(
      std::regex_match(first["playerName"].get<std::string>(), std::regex("Player[0-8]{4}")));
  EXPECT_EQ(first["settings"], (nlohmann::json{{"isSFXOn", true},
                                               {"isBGMOn", true},
                                               {"indexScale", 0},
                                               {"showTutorial", true},
                                               {"showNormalModeTutorial", true},
                                               {"showReverseModeTutorial", true}}));
  EXPECT_EQ(first["mode"], "NORMAL");
  EXPECT_TRUE(first["level"].is_null());
  EXPECT_EQ(first["screenRect"].size(), 4u);

  EXPECT_TRUE(fs::exists(Data("GameSettings.dat")));
  EXPECT_TRUE(fs::exists(Data("PlayerData.dat")));
  EXPECT_TRUE(fs::exists(Data("NORMAL/EASY/Level-1.dat")));
  EXPECT_TRUE(fs::exists(Data("REVERSE/HARD")));
  EXPECT_TRUE(fs::exists(Data("Item/BALL")));
  EXPECT_TRUE(fs::exists(Data("Item/BUCKET")));
  EXPECT_TRUE(fs::exists(Data("Item/WALL")));
  int files = CountFiles(".dat");
  // The sum, 23, is a lower bound, so further files do not fail the test. The exact count is kept
  // in `files` and must be the same after the second start.
  EXPECT_GE(files, 2 + 12 + 9);

  // Taken between the two starts: a second start that wrote the profile again, even with equal
  // content, would move this time.
  auto stamp = fs::last_write_time(Data("PlayerData.dat"));
  ASSERT_EQ(Run("frames 2\nstate\n"), 0) << err;
  nlohmann::json second = LastState();
  EXPECT_EQ(second["playerName"], first["playerName"]) << "the profile was read back";
  EXPECT_EQ(CountFiles(".dat"), files);
  EXPECT_EQ(CountFiles(".damaged"), 0);
  EXPECT_EQ(fs::last_write_time(Data("PlayerData.dat")), stamp) << "a good file is not rewritten";
}

TEST_F(GameStartFlowTest, EachRunDrawsItsOwnSeedAndThatSeedRepeatsTheRun) {
  // A fresh save folder each time, so that every run makes a new profile with a drawn name.
  auto freshRun = [&](std::vector<std::string> extra) {
    fs::remove_all(root / "save");
    // An EXPECT, because a failing ASSERT returns without a value and cannot be used in a lambda
    // that returns the state.
    EXPECT_EQ(Run("frames 2\nstate\n", std::move(extra)), 0) << err;
    return LastState();
  };
  nlohmann::json first = freshRun({});
  ASSERT_TRUE(first["seed"].is_number_unsigned()) << first.dump();
  // `dump` gives the number's plain decimal digits, so the same text serves to search the log and
  // as the argument of `--seed`.
  const std::string seed = first["seed"].dump();
  EXPECT_NE(err.find("seed " + seed), std::string::npos) << "the seed is logged: " << err;
  nlohmann::json second = freshRun({});
  EXPECT_NE(second["seed"], first["seed"]);

  nlohmann::json repeated = freshRun({"--seed", seed});
  EXPECT_EQ(repeated["seed"], first["seed"]);
  EXPECT_EQ(repeated["playerName"], first["playerName"]);
  // Compares the complete state line, so any field that did not follow from the seed alone would
  // show up here.
  EXPECT_EQ(repeated, first) << "the whole run repeats";
}

TEST_F(GameStartFlowTest, DamagedSaveIsKeptAsideReplacedByDefaultsAndPlayGoesOn) {
  ASSERT_EQ(Run("frames 1\n"), 0) << err;
  // Two kinds of damage: this file is replaced by text that was never a record, while the profile
  // below is a real record cut to half its length.
  std::ofstream(Data("GameSettings.dat"), std::ios::binary | std::ios::trunc) << "not a record";
  std::ofstream(Data("PlayerData.dat"), std::ios::binary | std::ios::app) << "";
  fs::resize_file(Data("PlayerData.dat"), fs::file_size(Data("PlayerData.dat")) / 2);

  ASSERT_EQ(Run("frames 2\nstate\n"), 0) << err;
  EXPECT_TRUE(fs::exists(Data("GameSettings.dat.damaged")));
  EXPECT_TRUE(fs::exists(Data("PlayerData.dat.damaged")));
  EXPECT_NE(err.find("GameSettings"), std::string::npos) << "a warning names the file";
  nlohmann::json state = LastState();
  EXPECT_EQ(state["state"], "MainMenu");
  EXPECT_EQ(state["settings"]["isBGMOn"], true);

  ASSERT_EQ(Run("frames 1\n"), 0) << err;
  EXPECT_EQ(CountFiles(".damaged"), 2) << "the replacements read back cleanly";
}

// A save whose frame and checksum are sound but whose name is not UTF-8 is damage like any
// other: it is kept aside, a fresh profile takes its place and `state` still answers.
TEST_F(GameStartFlowTest, ProfileWhoseNameIsNotUtf8IsKeptAsideAndStateStillAnswers) {
  ASSERT_EQ(Run("frames 1\n"), 0) << err;
  PlayerData bad;
  bad.coins = 77;
  // The literal is split because a hex escape takes every hex digit that follows: written in one
  // piece, "\xFEA" would be read as a single escape. The bytes FF and FE occur nowhere in valid
  // UTF-8.
  bad.playerName =
      "\xFF\xFE"
      "A";
  ASSERT_TRUE(engine::RecordFile::Write(Data("PlayerData.dat"), bad));

  ASSERT_EQ(Run("frames 1\nstate\n"), 0) << err;
  EXPECT_TRUE(fs::exists(Data("PlayerData.dat.damaged")));
  nlohmann::json state = LastState();
  // 0 and not 77 shows that nothing of the bad record was taken over, not even the field that was
  // readable.
  EXPECT_EQ(state["coins"], 0);
  EXPECT_TRUE(
      std::regex_match(state["playerName"].get<std::string>(), std::regex("Player[0-8]{4}")));
}

// Tests run as root, which may read any file. Run as "nobody", the game meets a profile it may
// not read, as on a device whose file permissions went wrong: the file is fine, so it is kept
// as it is, the run goes on with defaults, and the next run that may read it finds it whole.
TEST_F(GameStartFlowTest, ProfileTheGameMayNotReadIsKeptAndNotTakenForDamage) {
  const passwd* nobody = ::getpwnam("nobody");
  // Both changing a file's owner and starting the child as another user need root, and `getpwnam`
  // answers null when there is no such user.
  if (::geteuid() != 0 || !nobody) GTEST_SKIP() << "needs root and a user 'nobody'";
  ASSERT_EQ(Run("frames 1\n"), 0) << err;
  PlayerData kept;
  kept.coins = 500;
  kept.playerName = "Keeper";
  ASSERT_TRUE(engine::RecordFile::Write(Data("PlayerData.dat"), kept));
  const std::string bytes = ReadAll(Data("PlayerData.dat"));
  // The iterator visits what is inside the folder but not the folder itself, which is why `save`
  // gets its own `chown` below. With both, the child may create and rename files there, so it
  // would be able to set the profile aside if it took it for damage.
  for (auto& entry : fs::recursive_directory_iterator(root / "save"))
    ASSERT_EQ(::chown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  ASSERT_EQ(::chown((root / "save").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  // Must come after the loop, which gave this file to "nobody" too. Owned by root and open to its
  // owner alone, it is the one save file the child cannot read.
  ASSERT_EQ(::chown(Data("PlayerData.dat").c_str(), 0, 0), 0);
  fs::permissions(Data("PlayerData.dat"), fs::perms::owner_read | fs::perms::owner_write);

  ASSERT_EQ(Run("frames 2\nstate\n", {}, nobody->pw_uid), 0) << err;
  EXPECT_EQ(LastState()["coins"], 0);
  EXPECT_NE(err.find(Data("PlayerData.dat").string()), std::string::npos) << err;
  EXPECT_NE(err.find("Permission denied"), std::string::npos) << err;
  EXPECT_EQ(CountFiles(".damaged"), 0);
  EXPECT_EQ(ReadAll(Data("PlayerData.dat")), bytes);

  // Without a user the child runs as root again and may read the profile.
  ASSERT_EQ(Run("frames 1\nstate\n"), 0) << err;
  EXPECT_EQ(LastState()["coins"], 500);
  EXPECT_EQ(LastState()["playerName"], "Keeper");
}

TEST_F(GameStartFlowTest, BrokenCatalogueStopsTheStartNamingTheFile) {
  fs::path assets = root / "assets";
  fs::create_directories(assets);
  // Links every top-level entry of the real assets, so that one catalogue can be swapped without
  // copying the rest.
  for (auto& entry : fs::directory_iterator(CATCHFALL_ASSETS_DIR))
    fs::create_symlink(entry.path(), assets / entry.path().filename());
  // The link has to go first: opening it for writing would follow it and overwrite the real
  // catalogue.
  fs::remove(assets / "levels.json");
  std::ofstream(assets / "levels.json") << R"({"normalLevelData": [)";
  EXPECT_EQ(Run("frames 1\n", {"--assets", assets.string()}), 1);
  EXPECT_NE(err.find("levels.json"), std::string::npos) << err;
}

TEST_F(GameStartFlowTest, MalformedConfigStopsTheStartNamingTheFile) {
  std::ofstream(config, std::ios::trunc) << "{ nope";
  EXPECT_EQ(Run("frames 1\n"), 1);
  EXPECT_NE(err.find(config.filename().string()), std::string::npos) << err;
}

}  // namespace
