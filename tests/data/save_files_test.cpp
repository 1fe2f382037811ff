#include "data/save_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/game_constants.h"
#include "core/game_settings_data.h"
#include "data/item.h"
#include "data/level.h"
#include "data/level_data.h"
#include "data/player_data.h"
#include "data/temp_data_folder.h"
#include "engine/core/log.h"

namespace {

using Utils = Common::SaveFiles;
namespace fs = std::filesystem;

class SaveFilesTest : public TempDataFolderTest {};

TEST_F(SaveFilesTest, SaveFolderIsTheDataFolderFollowedByData) {
  EXPECT_EQ(GameConstants::DATA_PATH(), folder.string());
  EXPECT_EQ(GameConstants::DATA_DIRECTORY(), folder.string() + "/Data/");
  EXPECT_EQ(Utils::DATA_PATH(), GameConstants::DATA_DIRECTORY());
  EXPECT_EQ(Utils::GetFileLocation("a/b.txt"), "file://" + folder.string() + "/a/b.txt");
}

TEST_F(SaveFilesTest, EveryRecordLandsAtItsPlaceInTheLayout) {
  GameSettingsData settings;
  Utils::Save("GameSettings", settings);
  Level level;
  level.level = 7;
  level.mode = Mode::NORMAL;
  level.type = LevelType::HARD;
  level.Save();
  Item ball;
  ball.id = 3;
  ball.type = ItemType::BALL;
  ball.Save();
  Level reverse;
  reverse.level = 7;
  reverse.mode = Mode::REVERSE;
  reverse.type = LevelType::EASY;
  reverse.Save();

  EXPECT_TRUE(fs::is_regular_file(At("Data/GameSettings.dat")));
  EXPECT_TRUE(fs::is_regular_file(At("Data/NORMAL/HARD/Level-7.dat")));
  EXPECT_TRUE(fs::is_regular_file(At("Data/Item/BALL/Item-3.dat")));
  EXPECT_TRUE(fs::is_regular_file(At("Data/REVERSE/EASY/Level-7.dat")));
  EXPECT_TRUE(Utils::IsFileExisting("GameSettings"));
  EXPECT_TRUE(Utils::IsFileExisting("Level-7", Utils::DATA_PATH() + "NORMAL/HARD/"));
  EXPECT_FALSE(Utils::IsFileExisting("Level-8", Utils::DATA_PATH() + "NORMAL/HARD/"));
}

TEST_F(SaveFilesTest, LevelsShareAFileExactlyWhenModeBandAndNumberAreTheSame) {
  auto make = [](int id, Mode mode, LevelType type) {
    Level level;
    level.id = id;
    level.level = 4;
    level.mode = mode;
    level.type = type;
    return level;
  };
  Level first = make(1, Mode::NORMAL, LevelType::EASY);
  Level twin = make(2, Mode::NORMAL, LevelType::EASY);
  Level otherBand = make(3, Mode::NORMAL, LevelType::HARD);
  Level otherMode = make(4, Mode::REVERSE, LevelType::EASY);
  for (Level* level : {&first, &twin, &otherBand, &otherMode}) {
    level->levelData = {level->id, false, level->id % 4};
    level->Save();
  }
  first.levelData = {};
  first.Load();
  EXPECT_EQ(first.levelData, twin.levelData) << "the later save of the shared file wins";
  for (Level* level : {&otherBand, &otherMode}) {
    const LeveLData saved = level->levelData;
    level->levelData = {};
    level->Load();
    EXPECT_EQ(level->levelData, saved) << level->Folder();
  }
}

TEST_F(SaveFilesTest, AShorterRecordOverALongerOneReadsBackWhole) {
  PlayerData longer{10, true, true, false, "PlayerWithAVeryLongNameIndeed"};
  ASSERT_TRUE(Utils::Save("PlayerData", longer));
  PlayerData shorter{3, false, true, true, "P"};
  ASSERT_TRUE(Utils::Save("PlayerData", shorter));
  PlayerData read;
  EXPECT_TRUE(Utils::Load("PlayerData", read));
  EXPECT_EQ(read, shorter);
}

// Saves written beside the frames, as the game runs them: a save keeps the record of its
// moment, and whatever looks at a file still on its way (a load, an existence check, a wipe of
// the folder) sees the last save. The levels' files ahead of the profile keep the writer busy,
// so the profile is still waiting when it is looked at.
TEST_F(SaveFilesTest, SavesInTheBackgroundAreWhatReadsAndChecksSee) {
  eng.dataFolder().saves().SetInBackground(true);
  auto queueLevels = [] {
    for (int i = 1; i <= 40; ++i) {
      LeveLData level{i, false, 2};
      ASSERT_TRUE(Utils::Save("Level-" + std::to_string(i), Utils::DATA_PATH() + "NORMAL/", level));
    }
  };
  queueLevels();
  PlayerData profile{41, true, true, false, "Queued"};
  ASSERT_TRUE(Utils::Save("PlayerData", profile));
  const PlayerData saved = profile;
  profile.coins = 0;  // a change after the save is not part of it
  EXPECT_TRUE(Utils::IsFileExisting("PlayerData"));
  PlayerData read;
  EXPECT_TRUE(Utils::Load("PlayerData", read));
  EXPECT_EQ(read, saved);

  queueLevels();
  Utils::DeleteAllData();
  EXPECT_FALSE(fs::exists(At("Data")));
  Utils::FlushSaves();
  EXPECT_FALSE(fs::exists(At("Data")));
  EXPECT_EQ(eng.dataFolder().saves().failures(), 0);
}

TEST_F(SaveFilesTest, MissingFileIsCreatedWithTheCallersValue) {
  GameSettingsData settings;
  settings.indexScale = 2;
  EXPECT_FALSE(Utils::Load("GameSettings", settings));
  EXPECT_EQ(settings.indexScale, 2);
  GameSettingsData read;
  EXPECT_TRUE(Utils::Load("GameSettings", read));
  EXPECT_EQ(read, settings);
}

TEST_F(SaveFilesTest, EmptyFolderPathWritesNothing) {
  GameSettingsData settings;
  EXPECT_FALSE(Utils::Save("GameSettings", "", settings));
  EXPECT_THAT(engine::Log::LastProblem(), ::testing::HasSubstr("InValideDirectory"));
  EXPECT_FALSE(Utils::Load("GameSettings", "", settings));
  EXPECT_FALSE(fs::exists("GameSettings.dat"));
}

TEST_F(SaveFilesTest, DirectoryHelpers) {
  EXPECT_FALSE(Utils::HasDataDirectory());
  EXPECT_FALSE(Utils::IsDataDirectoryExist());
  Utils::DeleteAllData();  // nothing there: nothing happens
  Utils::CreateDirectory(Utils::DATA_PATH() + "Item/BALL/Item-3.dat");
  EXPECT_TRUE(Utils::IsDirectoryExist(Utils::DATA_PATH() + "Item/BALL"));
  EXPECT_FALSE(fs::exists(At("Data/Item/BALL/Item-3.dat")));
  EXPECT_TRUE(Utils::HasDataDirectory());
  Utils::DeleteAllData();
  EXPECT_FALSE(Utils::IsDataDirectoryExist());
  EXPECT_TRUE(fs::is_directory(folder));  // only the save folder goes
}

// Content that is not a readable GameSettingsData record.
struct BadFile {
  const char* name;
  std::function<void(const fs::path&)> spoil;
};

class UnreadableSaveTest : public SaveFilesTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnreadableSaveTest, IsKeptAsideAndReplacedByDefaults) {
  const fs::path file = At("Data/GameSettings.dat");
  GameSettingsData stored;
  stored.indexScale = 3;
  stored.isBGMOn = false;
  ASSERT_TRUE(Utils::Save("GameSettings", stored));
  GetParam().spoil(file);
  const std::string badBytes = ReadAll(file);

  const int warningsBefore = engine::Log::GetCounts().warning;
  GameSettingsData settings;  // the caller's defaults
  EXPECT_FALSE(Utils::Load("GameSettings", settings));
  EXPECT_EQ(settings, GameSettingsData{});
  EXPECT_GT(engine::Log::GetCounts().warning, warningsBefore);
  EXPECT_EQ(ReadAll(At("Data/GameSettings.dat.damaged")), badBytes);

  GameSettingsData reread;
  reread.indexScale = 9;
  EXPECT_TRUE(Utils::Load("GameSettings", reread));
  EXPECT_EQ(reread, GameSettingsData{});
}

// With a good previous copy beside it, a damaged file costs nothing: the copy is read in its
// place, written back as the file, and the log says what came from where.
TEST_P(UnreadableSaveTest, IsKeptAsideAndItsPreviousCopyRestored) {
  const fs::path file = At("Data/GameSettings.dat");
  GameSettingsData older, newer;
  older.indexScale = 2;
  older.isSFXOn = false;
  newer.indexScale = 4;
  ASSERT_TRUE(Utils::Save("GameSettings", older));
  ASSERT_TRUE(Utils::Save("GameSettings", newer));
  GetParam().spoil(file);
  const std::string badBytes = ReadAll(file);

  GameSettingsData settings;
  EXPECT_TRUE(Utils::Load("GameSettings", settings));
  EXPECT_EQ(settings, older);
  EXPECT_EQ(ReadAll(At("Data/GameSettings.dat.damaged")), badBytes);
  const std::string told = engine::Log::LastProblem();
  EXPECT_NE(told.find(At("Data/GameSettings.dat.prev").string()), std::string::npos) << told;
  EXPECT_NE(told.find("restored"), std::string::npos) << told;

  GameSettingsData reread;
  EXPECT_TRUE(Utils::Load("GameSettings", reread));
  EXPECT_EQ(reread, older);
  EXPECT_FALSE(fs::exists(At("Data/GameSettings.dat.damaged.2")));
}

INSTANTIATE_TEST_SUITE_P(
    Contents, UnreadableSaveTest,
    ::testing::Values(
        BadFile{"Garbage", [](const fs::path& f) { TempDataFolderTest::WriteAll(f, "hello"); }},
        BadFile{"Empty", [](const fs::path& f) { TempDataFolderTest::WriteAll(f, ""); }},
        BadFile{"Truncated",
                [](const fs::path& f) {
                  std::string bytes = TempDataFolderTest::ReadAll(f);
                  TempDataFolderTest::WriteAll(f, bytes.substr(0, bytes.size() - 3));
                }},
        BadFile{"FlippedByte",
                [](const fs::path& f) {
                  std::string bytes = TempDataFolderTest::ReadAll(f);
                  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5A);
                  TempDataFolderTest::WriteAll(f, bytes);
                }},
        BadFile{"OtherRecordType",
                [](const fs::path& f) {
                  // Made beside the file and moved over it: a save over it would keep
                  // the good record as the previous copy.
                  LeveLData level{7, false, 3};
                  fs::path other = f;
                  other += ".other";
                  engine::RecordFile::Write(other, level);
                  fs::rename(other, f);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

// A profile whose header claims 4 GiB of fields, in a sparse file of 4 GiB: damage like any
// other, set aside and replaced by its previous copy, at once and without the memory the
// header asks for. The load runs in a child under a 512 MiB address-space limit where the
// sanitizers allow one (their shadow memory needs far more address space than that).
TEST_F(SaveFilesTest, AProfileClaimingFourGibibytesIsSetAsideWithoutReadingIt) {
  PlayerData older, newer;
  older.coins = 40;
  newer.coins = 50;
  ASSERT_TRUE(Utils::Save("PlayerData", older));
  ASSERT_TRUE(Utils::Save("PlayerData", newer));
  const fs::path file = At("Data/PlayerData.dat");
  {
    std::string header = "CFRECORD";
    auto u32 = [&header](uint32_t v) {
      for (int i = 0; i < 4; ++i) header.push_back(static_cast<char>(v >> (8 * i)));
    };
    u32(1);
    u32(10);
    header += "PlayerData";
    u32(0xFFFFFF00u);  // fields: just under 4 GiB, and the file holds them (as zeros)
    WriteAll(file, header);
    fs::resize_file(file, uintmax_t{4} << 30);
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    rlimit limit{512u << 20, 512u << 20};
    ::setrlimit(RLIMIT_AS, &limit);
#endif
    PlayerData loaded;
    const bool read = Utils::Load("PlayerData", loaded);
    ::_exit(read && loaded == older ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the load was killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the previous copy was not restored";
  EXPECT_EQ(fs::file_size(At("Data/PlayerData.dat.damaged")), uintmax_t{4} << 30);
  PlayerData reread;
  EXPECT_TRUE(Utils::Load("PlayerData", reread));
  EXPECT_EQ(reread, older);
}

// Only a file whose bytes are wrong is damage. One the system cannot read now (no permission,
// a disk error) keeps its place and its bytes; this run goes on with the defaults and saves
// nothing over it, so the next run that can read it finds the profile as it was.
TEST_F(SaveFilesTest, AFileThatCannotBeReadIsKeptAndNeverSavedOver) {
  for (int error : {EACCES, EIO}) {
    SCOPED_TRACE(std::strerror(error));
    GameSettingsData stored;
    stored.indexScale = 3;
    ASSERT_TRUE(Utils::Save("GameSettings", stored));
    const std::string bytes = ReadAll(At("Data/GameSettings.dat"));

    engine::RecordFile::SimulateReadErrorForTesting(error);
    GameSettingsData settings;
    EXPECT_FALSE(Utils::Load("GameSettings", settings));
    engine::RecordFile::SimulateReadErrorForTesting(0);
    EXPECT_EQ(settings, GameSettingsData{});
    EXPECT_NE(engine::Log::LastProblem().find(At("Data/GameSettings.dat").string()),
              std::string::npos)
        << engine::Log::LastProblem();
    settings.isBGMOn = false;
    EXPECT_FALSE(Utils::Save("GameSettings", settings));

    EXPECT_EQ(ReadAll(At("Data/GameSettings.dat")), bytes);
    EXPECT_FALSE(fs::exists(At("Data/GameSettings.dat.damaged")));
    GameSettingsData reread;
    EXPECT_TRUE(Utils::Load("GameSettings", reread));
    EXPECT_EQ(reread, stored);
  }
}

// A damaged file whose previous copy cannot be read now: the run goes on with the defaults,
// and none of its saves replaces that copy, which may hold the last good record; once it can
// be read again, a damaged file falls back to it as ever.
TEST_F(SaveFilesTest, APreviousCopyThatCannotBeReadIsNeverSavedOver) {
  const fs::path file = At("Data/GameSettings.dat");
  const fs::path previous = engine::RecordFile::PreviousPathFor(file);
  for (int error : {EACCES, EIO}) {
    SCOPED_TRACE(std::strerror(error));
    fs::remove_all(At("Data"));
    GameSettingsData good;
    good.indexScale = 4;
    ASSERT_TRUE(Utils::Save("GameSettings", good));
    ASSERT_TRUE(Utils::Save("GameSettings", good));
    const std::string goodBytes = ReadAll(previous);
    WriteAll(file, "damaged");

    engine::RecordFile::SimulateReadErrorForTesting(error, previous);
    GameSettingsData settings;
    EXPECT_FALSE(Utils::Load("GameSettings", settings));
    engine::RecordFile::SimulateReadErrorForTesting(0);
    EXPECT_EQ(settings, GameSettingsData{});
    const int warnings = engine::Log::GetCounts().warning;
    for (int32_t scale : {1, 2, 3}) {
      settings.indexScale = scale;
      EXPECT_TRUE(Utils::Save("GameSettings", settings)) << "the file itself is saved";
    }
    EXPECT_LE(engine::Log::GetCounts().warning, warnings + 1) << "said once, not at every save";
    Utils::FlushSaves();
    EXPECT_EQ(ReadAll(previous), goodBytes);

    WriteAll(file, "damaged again");
    GameSettingsData reread;
    EXPECT_TRUE(Utils::Load("GameSettings", reread));
    EXPECT_EQ(reread, good);
  }
}

TEST_F(SaveFilesTest, ASaveFolderThatCannotBeMadeIsLoggedWithItsPathAndReason) {
  WriteAll(At("Data"), "a plain file where the save folder belongs");
  const int errors = engine::Log::GetCounts().error;
  GameSettingsData settings;
  EXPECT_FALSE(Utils::Save("GameSettings", settings));
  EXPECT_EQ(engine::Log::GetCounts().error, errors + 1);
  const std::string problem = engine::Log::LastProblem();
  EXPECT_NE(problem.find(At("Data").string()), std::string::npos) << problem;
  EXPECT_NE(problem.find(std::strerror(ENOTDIR)), std::string::npos) << problem;
}

// What a load falls back to, by the state of the file and of its previous copy.
TEST_F(SaveFilesTest, ALoadFallsBackToThePreviousCopyBeforeTheDefaults) {
  struct Case {
    const char* what;
    const char* file;      // the file's bytes, or nullptr for no file
    bool goodPrevious;     // a readable previous copy, else `previous`'s bytes
    const char* previous;  // nullptr for no previous copy
    bool read;
    bool restored;
  };
  const std::vector<Case> cases = {
      {"missing file, good copy", nullptr, true, nullptr, true, true},
      {"damaged file, good copy", "bad", true, nullptr, true, true},
      {"damaged file, damaged copy", "bad", false, "also bad", false, false},
      {"damaged file, no copy", "bad", false, nullptr, false, false},
      {"missing file, damaged copy", nullptr, false, "also bad", false, false},
  };
  GameSettingsData good;
  good.indexScale = 5;
  good.showTutorial = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(At("Data"));
    const fs::path file = At("Data/GameSettings.dat");
    const fs::path previous = engine::RecordFile::PreviousPathFor(file);
    fs::create_directories(At("Data"));
    if (c.goodPrevious) {
      ASSERT_TRUE(engine::RecordFile::Write(previous, good));
    }
    if (c.previous) WriteAll(previous, c.previous);
    if (c.file) WriteAll(file, c.file);

    GameSettingsData settings;
    EXPECT_EQ(Utils::Load("GameSettings", settings), c.read);
    EXPECT_EQ(settings, c.restored ? good : GameSettingsData{});
    if (c.file) {
      EXPECT_EQ(ReadAll(At("Data/GameSettings.dat.damaged")), c.file);
    }
    GameSettingsData reread;
    reread.indexScale = 9;
    EXPECT_TRUE(Utils::Load("GameSettings", reread)) << "the file was written back whole";
    EXPECT_EQ(reread, settings);
  }
}

// A save folder the game may not write into (dropped from root to 'nobody' in a child, as
// root passes every permission check), or a disk that is full (a file-size limit): the save
// answers false with an error, the file and its previous copy keep their records, and once
// the folder takes writes again the game's next save lands.
TEST_F(SaveFilesTest, ASaveThatCannotBeWrittenKeepsTheOldFileAndTheGameGoesOn) {
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() == 0 && !nobody) GTEST_SKIP() << "needs a user 'nobody' to drop root";
  enum class Block { ReadOnlyFolder, FullDisk };
  for (Block block : {Block::ReadOnlyFolder, Block::FullDisk}) {
    SCOPED_TRACE(block == Block::FullDisk ? "full disk" : "read-only folder");
    fs::remove_all(At("Data"));
    GameSettingsData older, current, next;
    older.indexScale = 1;
    current.indexScale = 2;
    next.indexScale = 3;
    ASSERT_TRUE(Utils::Save("GameSettings", older));
    ASSERT_TRUE(Utils::Save("GameSettings", current));
    const std::string fileBytes = ReadAll(At("Data/GameSettings.dat"));
    const std::string previousBytes = ReadAll(At("Data/GameSettings.dat.prev"));
    if (block == Block::ReadOnlyFolder) {
      ASSERT_EQ(::chmod(At("Data").c_str(), 0555), 0);
    }
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (block == Block::FullDisk) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      } else if (::geteuid() == 0 &&
                 (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)) {
        ::_exit(2);
      }
      const int errors = engine::Log::GetCounts().error;
      const bool saved = Utils::Save("GameSettings", next);
      const std::string told = engine::Log::LastProblem();
      const bool logged = engine::Log::GetCounts().error == errors + 1 &&
                          told.find(At("Data/GameSettings.dat").string()) != std::string::npos;
      ::_exit(saved ? 0 : logged ? 1 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(At("Data").c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "refused (1) with an error naming the file";
    EXPECT_EQ(ReadAll(At("Data/GameSettings.dat")), fileBytes);
    EXPECT_EQ(ReadAll(At("Data/GameSettings.dat.prev")), previousBytes);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(At("Data")))
      names.push_back(e.path().filename().string());
    EXPECT_THAT(names,
                ::testing::UnorderedElementsAre("GameSettings.dat", "GameSettings.dat.prev"));

    ASSERT_TRUE(Utils::Save("GameSettings", next));
    GameSettingsData reread;
    EXPECT_TRUE(Utils::Load("GameSettings", reread));
    EXPECT_EQ(reread, next);
  }
}

TEST_F(SaveFilesTest, ASecondDamagedFileKeepsTheFirstOne) {
  GameSettingsData settings;
  WriteAll(At("Data/GameSettings.dat"), "first bad");
  EXPECT_FALSE(Utils::Load("GameSettings", settings));
  WriteAll(At("Data/GameSettings.dat"), "second bad");
  EXPECT_FALSE(Utils::Load("GameSettings", settings));
  EXPECT_EQ(ReadAll(At("Data/GameSettings.dat.damaged")), "first bad");
  EXPECT_EQ(ReadAll(At("Data/GameSettings.dat.damaged.2")), "second bad");
  EXPECT_TRUE(Utils::Load("GameSettings", settings));
}

}  // namespace
