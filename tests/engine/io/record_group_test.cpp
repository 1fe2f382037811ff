#include "engine/io/record_group.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/record_file.h"
#include "engine/io/save_writer.h"
#include "temp_dir.h"

using namespace engine;
using testio::TempDir;

namespace {

namespace fs = std::filesystem;

struct Count {
  static constexpr const char* kRecordType = "Count";
  int32_t value = 0;
  template <typename V>
  void VisitFields(V& v) {
    v(value);
  }
};

RecordToWrite Make(const fs::path& path, int32_t value) {
  Count count{value};
  RecordWriter fields;
  count.VisitFields(fields);
  return {path, Count::kRecordType, fields.bytes()};
}

/// The value the file holds, or -1 when it holds no whole Count.
int32_t Value(const fs::path& path) {
  Count count{-1};
  return RecordFile::Read(path, count) == RecordStatus::Ok ? count.value : -1;
}

class RecordGroupTest : public ::testing::Test {
 protected:
  void TearDown() override {
    RecordFile::SimulateReadErrorForTesting(0);
    RecordFile::KillAfterWritesForTesting(0);
  }
  TempDir dir{"record-group"};
  fs::path a = dir / "Data/A.dat", b = dir / "Data/Deeper/B.dat", c = dir / "Data/C.dat";

  void SetUp() override {
    fs::create_directories(dir / "Data/Deeper");
    ASSERT_TRUE(RecordGroup::Write(dir.path(), {Make(a, 1), Make(b, 1), Make(c, 1)}));
  }
  /// Writes the group in a child process that ends right after `records` records landed.
  void WriteStoppedAfter(int records, const std::vector<RecordToWrite>& group) {
    const pid_t child = ::fork();
    if (child == 0) {
      Log::SetLevel(3);
      RecordFile::KillAfterWritesForTesting(records);
      ::_exit(RecordGroup::Write(dir.path(), group) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), RecordFile::kKilledForTesting);
  }
};

// A group stopped after any of its records: the next start's Finish leaves all of it or none,
// and each file's previous copy is still the record before the group.
TEST_F(RecordGroupTest, AGroupStoppedAfterAnyRecordIsFoundWholeOrNotAtAll) {
  const std::vector<RecordToWrite> group = {Make(a, 2), Make(b, 2), Make(c, 2)};
  // Its records: the intent, then a, b and c.
  for (int stopAfter = 1; stopAfter <= 4; ++stopAfter) {
    SCOPED_TRACE("stopped after record " + std::to_string(stopAfter));
    ASSERT_TRUE(RecordGroup::Write(dir.path(), {Make(a, 1), Make(b, 1), Make(c, 1)}));
    WriteStoppedAfter(stopAfter, group);
    EXPECT_TRUE(fs::exists(RecordGroup::IntentPathFor(dir.path())));
    EXPECT_EQ(RecordGroup::Finish(dir.path()), 4 - stopAfter);
    for (const fs::path& file : {a, b, c}) {
      EXPECT_EQ(Value(file), 2) << file;
      EXPECT_EQ(Value(RecordFile::PreviousPathFor(file)), 1) << file;
    }
    EXPECT_FALSE(fs::exists(RecordGroup::IntentPathFor(dir.path())));
    EXPECT_EQ(RecordGroup::Finish(dir.path()), 0) << "nothing left to finish";
  }
}

// The start that claims the data folder finishes the group before anything reads.
TEST_F(RecordGroupTest, ClaimingTheDataFolderFinishesTheGroup) {
  WriteStoppedAfter(2, {Make(a, 5), Make(c, 5)});
  EXPECT_EQ(Value(c), 1);
  DataFolder folder;
  folder.SetOverride(dir.path());
  ASSERT_TRUE(folder.Claim().ok());
  EXPECT_EQ(Value(a), 5);
  EXPECT_EQ(Value(c), 5);
}

// An intent that no save of the game wrote (damaged, or naming files outside the data folder)
// is set aside and nothing of it is written.
TEST_F(RecordGroupTest, AnIntentThatNoSaveWroteIsSetAsideAndNothingWritten) {
  const fs::path intent = RecordGroup::IntentPathFor(dir.path());
  const fs::path outside = dir.path().parent_path() / "outside-record-group.dat";
  struct Case {
    const char* what;
    std::vector<std::string> paths;  // below the folder, as the intent says them
  };
  const std::vector<Case> cases = {
      {"a name above the folder", {"Data/A.dat", "../outside-record-group.dat"}},
      {"an absolute name", {"Data/A.dat", outside.string()}},
      {"a name through ..", {"Data/Deeper/../../../outside-record-group.dat", "Data/A.dat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written the way a save writes an intent, but by hand: the game never names such files.
    std::vector<uint8_t> fields;
    auto put = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) fields.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put(static_cast<uint32_t>(c.paths.size()));
    for (const std::string& path : c.paths) {
      const RecordToWrite record = Make(path, 9);
      put(static_cast<uint32_t>(path.size()));
      fields.insert(fields.end(), path.begin(), path.end());
      put(static_cast<uint32_t>(record.type.size()));
      fields.insert(fields.end(), record.type.begin(), record.type.end());
      put(static_cast<uint32_t>(record.fields.size()));
      fields.insert(fields.end(), record.fields.begin(), record.fields.end());
    }
    ASSERT_TRUE(RecordFile::WriteBytes(intent, "SaveGroup", fields));
    const int warnings = Log::GetCounts().warning;
    EXPECT_EQ(RecordGroup::Finish(dir.path()), 0);
    EXPECT_EQ(Log::GetCounts().warning, warnings + 1);
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_EQ(Value(a), 1);
    EXPECT_FALSE(fs::exists(intent));
    fs::path aside = intent;
    aside += ".damaged";
    EXPECT_TRUE(fs::exists(aside));
    fs::remove(aside);
  }
  testio::WriteAll(intent, {'C', 'F', 'R'});
  EXPECT_EQ(RecordGroup::Finish(dir.path()), 0) << "a damaged intent";
  EXPECT_FALSE(fs::exists(intent));
}

// A file of the group that this run could not read is never saved over, so none of the group
// is written: the player's action is then not done, rather than half done.
TEST_F(RecordGroupTest, AGroupWithAFileThatCouldNotBeReadWritesNothing) {
  RecordFile::SimulateReadErrorForTesting(EIO, b);
  Count unread;
  ASSERT_EQ(RecordFile::Read(b, unread), RecordStatus::IoError);
  RecordFile::SimulateReadErrorForTesting(0);
  const int errors = Log::GetCounts().error;
  EXPECT_FALSE(RecordGroup::Write(dir.path(), {Make(a, 3), Make(b, 3)}));
  EXPECT_EQ(Log::GetCounts().error, errors + 1);
  EXPECT_NE(Log::LastProblem().find(b.string()), std::string::npos) << Log::LastProblem();
  EXPECT_EQ(Value(a), 1);
  EXPECT_FALSE(fs::exists(RecordGroup::IntentPathFor(dir.path())));
}

// Through the save writer in the background: a group lands whole, and a save of one of its
// files handed over while it waits joins it, so the file ends with its latest record.
TEST_F(RecordGroupTest, TheSaveWriterWritesGroupsWholeAndLaterSavesJoinThem) {
  SaveWriter writer;
  writer.SetGroupFolder(dir.path());
  writer.SetInBackground(true);
  for (int32_t round = 10; round < 40; round += 3) {
    EXPECT_TRUE(writer.Write(a, Count::kRecordType, Make(a, round).fields));
    EXPECT_TRUE(writer.WriteGroup({Make(a, round + 1), Make(b, round + 1)}));
    EXPECT_TRUE(writer.Write(b, Count::kRecordType, Make(b, round + 2).fields));
  }
  writer.Flush();
  EXPECT_EQ(writer.failures(), 0);
  EXPECT_EQ(Value(a), 38);
  EXPECT_EQ(Value(b), 39);
  EXPECT_FALSE(fs::exists(RecordGroup::IntentPathFor(dir.path())));
}

}  // namespace
