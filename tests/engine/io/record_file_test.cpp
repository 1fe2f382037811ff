#include "engine/io/record_file.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "temp_dir.h"

using namespace engine;
using testio::TempDir;

namespace {

enum class Kind : int32_t { BUCKET = 0, BALL = 1, WALL = 2 };

struct Sample {
  static constexpr const char* kRecordType = "Sample";
  bool flag = false;
  int32_t count = 0;
  int64_t big = 0;
  float ratio = 0;
  double precise = 0;
  std::string name;
  Kind kind = Kind::BUCKET;
  std::vector<int32_t> numbers;
  std::vector<std::string> names;
  std::vector<Kind> kinds;
  std::vector<bool> flags;

  template <typename V>
  void VisitFields(V& v) {
    v(flag), v(count), v(big), v(ratio), v(precise), v(name), v(kind);
    v(numbers), v(names), v(kinds), v(flags);
  }
  bool operator==(const Sample&) const = default;
};

Sample Full() {
  Sample s;
  s.flag = true;
  s.count = INT32_MIN;
  s.big = INT64_MAX - 7;
  s.ratio = -0.0f;
  s.precise = 0.1;
  s.name = std::string("Zo\xC3\xAB \xE2\x9A\xBD a\0b", 11);
  s.kind = Kind::WALL;
  s.numbers = {1, -2, INT32_MAX};
  s.names = {"", std::string("\0", 1), "\xE6\x97\xA5\xE6\x9C\xAC"};
  s.kinds = {Kind::BALL, Kind::BUCKET};
  s.flags = {true, false, true};
  return s;
}

/// A value no file in these tests holds, to see that a failed read leaves it alone.
Sample Sentinel() {
  Sample s;
  s.count = 4242;
  s.name = "untouched";
  s.numbers = {9};
  return s;
}

struct Blob {
  static constexpr const char* kRecordType = "Blob";
  std::string text;
  int32_t tag = 0;
  template <typename V>
  void VisitFields(V& v) {
    v(text), v(tag);
  }
  bool operator==(const Blob&) const = default;
};

/// The folder's entries other than `keep` (leftover temporary files, for instance).
std::vector<std::string> OtherEntries(const std::filesystem::path& folder,
                                      const std::string& keep) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename() != keep) out.push_back(e.path().filename().string());
  return out;
}

class RecordFileTest : public ::testing::Test {
 protected:
  void TearDown() override {
    RecordFile::SimulateLinkRefusalForTesting(0);
    RecordFile::SimulateReadErrorForTesting(0);
  }

  TempDir dir{"record"};
  std::filesystem::path path = dir / "Sample.dat";

  std::vector<uint8_t> WrittenFull() {
    Sample s = Full();
    EXPECT_TRUE(RecordFile::Write(path, s));
    return testio::ReadAll(path);
  }
  /// Reads `path` into a sentinel and checks the sentinel survived when the read fails.
  RecordStatus ReadKeepingSentinel() {
    Sample s = Sentinel();
    RecordStatus status = RecordFile::Read(path, s);
    if (status != RecordStatus::Ok) {
      EXPECT_EQ(s, Sentinel());
    }
    return status;
  }
};

TEST_F(RecordFileTest, RoundTripKeepsEveryFieldType) {
  Sample written = Full();
  ASSERT_TRUE(RecordFile::Write(path, written));
  Sample read;
  ASSERT_EQ(RecordFile::Read(path, read), RecordStatus::Ok);
  EXPECT_EQ(read, Full());
  EXPECT_TRUE(std::signbit(read.ratio));
  EXPECT_EQ(read.name.size(), 11u);
  EXPECT_TRUE(OtherEntries(dir.path(), "Sample.dat").empty());
}

TEST_F(RecordFileTest, RewriteReplacesTheRecord) {
  Sample first = Full();
  ASSERT_TRUE(RecordFile::Write(path, first));
  Sample second;
  second.name = "second";
  ASSERT_TRUE(RecordFile::Write(path, second));
  Sample read = Full();
  ASSERT_EQ(RecordFile::Read(path, read), RecordStatus::Ok);
  EXPECT_EQ(read, second);
}

TEST(RecordEncoding, NumbersAreLittleEndianAndStringsLengthPrefixed) {
  RecordWriter w;
  w.Write(int32_t{0x01020304});
  w.Write(true);
  w.Write(std::string("h\xC3\xA9"));
  w.Write(1.0f);
  w.Write(int64_t{-2});
  const std::vector<uint8_t> expected = {0x04, 0x03, 0x02, 0x01, 0x01, 0x03, 0x00, 0x00,
                                         0x00, 'h',  0xC3, 0xA9, 0x00, 0x00, 0x80, 0x3F,
                                         0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(w.bytes(), expected);
}

TEST_F(RecordFileTest, MissingFileOrFolderIsMissing) {
  EXPECT_EQ(ReadKeepingSentinel(), RecordStatus::Missing);
  path = dir / "no-such-folder" / "Sample.dat";
  EXPECT_EQ(ReadKeepingSentinel(), RecordStatus::Missing);
}

TEST_F(RecordFileTest, AFolderInPlaceOfTheFileIsAnIoError) {
  std::filesystem::create_directory(path);
  EXPECT_EQ(ReadKeepingSentinel(), RecordStatus::IoError);
}

TEST_F(RecordFileTest, TruncatedAtAnyLengthIsDamaged) {
  const std::vector<uint8_t> whole = WrittenFull();
  ASSERT_GT(whole.size(), 60u);
  for (size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE("length " + std::to_string(length));
    testio::WriteAll(path, {whole.begin(), whole.begin() + static_cast<long>(length)});
    EXPECT_EQ(ReadKeepingSentinel(), RecordStatus::Damaged);
  }
}

TEST_F(RecordFileTest, AnyFlippedByteIsCaught) {
  const std::vector<uint8_t> whole = WrittenFull();
  for (size_t at = 0; at < whole.size(); ++at) {
    SCOPED_TRACE("byte " + std::to_string(at));
    std::vector<uint8_t> bytes = whole;
    bytes[at] ^= 0x5A;
    testio::WriteAll(path, bytes);
    // The first eight bytes are the magic: without it the file is simply not one of ours.
    EXPECT_EQ(ReadKeepingSentinel(), at < 8 ? RecordStatus::Foreign : RecordStatus::Damaged);
  }
}

TEST_F(RecordFileTest, ForeignContentIsForeign) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const std::string text = "GameSettings: sfx=on, bgm=off\n";
  const std::vector<Case> cases = {
      {"plain text", {text.begin(), text.end()}},
      {"one stray byte", {'x'}},
      {"a picture header", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testio::WriteAll(path, c.bytes);
    EXPECT_EQ(ReadKeepingSentinel(), RecordStatus::Foreign);
  }
}

TEST_F(RecordFileTest, RecordOfAnotherTypeIsForeign) {
  Blob blob{"hello", 3};
  ASSERT_TRUE(RecordFile::Write(path, blob));
  EXPECT_EQ(ReadKeepingSentinel(), RecordStatus::Foreign);
  // Same field bytes, a tag that differs only in case.
  RecordWriter w;
  Sample s = Full();
  s.VisitFields(w);
  ASSERT_TRUE(RecordFile::WriteBytes(path, "sample", w.bytes()));
  EXPECT_EQ(ReadKeepingSentinel(), RecordStatus::Foreign);
}

TEST_F(RecordFileTest, TailOfALongerOldFileIsIgnored) {
  Sample longer = Full();
  longer.name = std::string(5000, 'L');
  ASSERT_TRUE(RecordFile::Write(path, longer));
  const std::vector<uint8_t> old = testio::ReadAll(path);
  Sample shorter = Full();
  shorter.name = "S";
  ASSERT_TRUE(RecordFile::Write(path, shorter));
  std::vector<uint8_t> bytes = testio::ReadAll(path);
  ASSERT_LT(bytes.size(), old.size());
  // What an in-place, non-truncating overwrite leaves behind.
  bytes.insert(bytes.end(), old.begin() + static_cast<long>(bytes.size()), old.end());
  testio::WriteAll(path, bytes);
  Sample read;
  ASSERT_EQ(RecordFile::Read(path, read), RecordStatus::Ok);
  EXPECT_EQ(read, shorter);
}

// Field bytes with a sound frame and checksum but contents that do not decode: the lengths
// inside must be checked against what is there, never trusted for an allocation.
TEST_F(RecordFileTest, UndecodableFieldsAreDamaged) {
  struct Case {
    const char* what;
    std::vector<uint8_t> fields;
  };
  RecordWriter good;
  Sample full = Full();
  full.VisitFields(good);
  std::vector<uint8_t> withTail = good.bytes();
  withTail.push_back(0);
  std::vector<uint8_t> badBool = good.bytes();
  badBool[0] = 7;
  RecordWriter hugeString;  // the fields before the name, then a name length of ~4 GB
  hugeString.Write(true), hugeString.Write(int32_t{1}), hugeString.Write(int64_t{2});
  hugeString.Write(3.0f), hugeString.Write(4.0), hugeString.Write(int32_t{-16});
  std::vector<uint8_t> huge = hugeString.bytes();
  huge.push_back('a');
  const std::vector<Case> cases = {
      {"no fields", {}},
      {"bytes after the last field", withTail},
      {"bool byte other than 0 or 1", badBool},
      {"string claims 4 GB", huge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(RecordFile::WriteBytes(path, Sample::kRecordType, c.fields));
    EXPECT_EQ(ReadKeepingSentinel(), RecordStatus::Damaged);
  }
}

// A record larger than any the game writes is damage even when it is whole: a sound frame,
// checksum and fields that would decode. Just under the bound still reads.
TEST_F(RecordFileTest, ARecordBeyondTheLargestSizeIsDamaged) {
  for (size_t extra : {size_t{0}, size_t{1}, size_t{1} << 20}) {
    SCOPED_TRACE(extra);
    Blob blob;
    blob.text = std::string(RecordFile::kMaxRecordBytes - 8 + extra, 'a');
    ASSERT_TRUE(RecordFile::Write(dir / "Blob.dat", blob));
    Blob read;
    read.tag = 7;
    EXPECT_EQ(RecordFile::Read(dir / "Blob.dat", read),
              extra == 0 ? RecordStatus::Ok : RecordStatus::Damaged);
    EXPECT_EQ(read.tag, extra == 0 ? 0 : 7);
  }
}

// Every text in a record is UTF-8; other bytes (a name edited by hand, a flipped bit under a
// recomputed checksum) would reach the UI and the driver's JSON as text, so they are damage.
TEST_F(RecordFileTest, TextThatIsNotUtf8IsDamaged) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"bytes ff fe",
       "\xFF\xFE"
       "A"},
      {"lone continuation byte", "ab\x80"},
      {"sequence cut short", "\xE2\x9A"},
      {"overlong slash", "\xC0\xAF"},
      {"surrogate half", "\xED\xA0\x80"},
      {"past U+10FFFF", "\xF4\x90\x80\x80"},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    Sample inName = Full();
    inName.name = text;
    ASSERT_TRUE(RecordFile::Write(path, inName));
    EXPECT_EQ(ReadKeepingSentinel(), RecordStatus::Damaged);
    Sample inList = Full();
    inList.names.push_back(text);
    ASSERT_TRUE(RecordFile::Write(path, inList));
    EXPECT_EQ(ReadKeepingSentinel(), RecordStatus::Damaged);
  }
}

TEST(RecordReaderTest, VectorCountsBeyondTheDataFail) {
  const std::vector<std::vector<uint8_t>> cases = {
      {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3},  // two billion elements
      {0xFF, 0xFF, 0xFF, 0xFF},           // negative count
      {2, 0, 0, 0, 5, 0, 0, 0},           // two elements, one present
  };
  for (const auto& bytes : cases) {
    RecordReader r(bytes.data(), bytes.size());
    std::vector<int32_t> v = {42};
    r.Read(v);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(v, std::vector<int32_t>{42});
  }
}

TEST_F(RecordFileTest, WriteThatCannotHappenFailsCleanly) {
  struct Case {
    const char* what;
    std::filesystem::path target;
  };
  std::filesystem::create_directory(dir / "occupied");
  const std::vector<Case> cases = {
      {"folder missing", dir / "missing" / "Sample.dat"},
      {"a folder is in the way", dir / "occupied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int errorsBefore = Log::GetCounts().error;
    Sample s = Full();
    EXPECT_FALSE(RecordFile::Write(c.target, s));
    EXPECT_EQ(Log::GetCounts().error, errorsBefore + 1);
    EXPECT_NE(Log::LastProblem().find(c.target.string()), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(RecordFile::TempPathFor(c.target)));
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "occupied"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "occupied"));
}

// Someone who can write into the save folder plants a link where the next save's temporary file
// goes: the save must not write through it (into the file it points at, or a new one).
TEST_F(RecordFileTest, APlantedLinkInPlaceOfTheTemporaryIsNeverWrittenThrough) {
  const auto victim = dir / "victim.txt";
  const auto nowhere = dir / "created-through-link";
  for (const auto& target : {victim, nowhere}) {
    SCOPED_TRACE(target.filename().string());
    testio::WriteText(victim, "precious");
    std::filesystem::remove(RecordFile::TempPathFor(path));
    std::filesystem::create_symlink(target, RecordFile::TempPathFor(path));
    Sample s = Full();
    EXPECT_TRUE(RecordFile::Write(path, s));
    EXPECT_EQ(testio::ReadAll(victim),
              std::vector<uint8_t>({'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'}));
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    Sample read;
    EXPECT_EQ(RecordFile::Read(path, read), RecordStatus::Ok);
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::symlink_status(RecordFile::TempPathFor(path))));
  }
}

/// The id of a process that has ended (and been reaped), for temporaries nobody is writing.
pid_t DeadProcessId() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// Saves killed halfway leave "<file>.tmp-<pid>" behind; the next start clears those of
// processes that are gone, and nothing else.
TEST_F(RecordFileTest, StaleTemporariesOfEndedProcessesAreRemoved) {
  const std::string dead = std::to_string(DeadProcessId());
  const std::string alive = std::to_string(::getppid());
  std::filesystem::create_directories(dir / "NORMAL/EASY");
  Sample s = Full();
  ASSERT_TRUE(RecordFile::Write(dir / "NORMAL/EASY/Level-1.dat", s));
  const std::vector<uint8_t> record = testio::ReadAll(dir / "NORMAL/EASY/Level-1.dat");
  const std::vector<std::filesystem::path> stale = {
      dir / ("Sample.dat.tmp-" + dead),               // killed before its first byte
      dir / ("NORMAL/EASY/Level-1.dat.tmp-" + dead),  // killed after the whole record
  };
  testio::WriteText(stale[0], "");
  testio::WriteAll(stale[1], record);
  const std::vector<std::filesystem::path> kept = {
      dir / ("Sample.dat.tmp-" + alive),  // a save running in another process
      dir / ("notes.txt.tmp-" + dead),    // not a record
      dir / ("Sample.dat.tmp-" + dead + "x"),
      dir / "Sample.dat.tmp-",
  };
  testio::WriteAll(kept[0], record);
  testio::WriteText(kept[1], "my own notes");
  testio::WriteAll(kept[2], record);
  testio::WriteAll(kept[3], record);
  std::filesystem::create_symlink(dir / "Sample.dat", dir / ("Linked.dat.tmp-" + dead));

  EXPECT_EQ(RecordFile::RemoveStaleTemps(dir.path()), 2);
  for (const auto& file : stale) EXPECT_FALSE(std::filesystem::exists(file)) << file;
  for (const auto& file : kept) EXPECT_TRUE(std::filesystem::exists(file)) << file;
  EXPECT_TRUE(std::filesystem::is_symlink(dir / ("Linked.dat.tmp-" + dead)));
  EXPECT_EQ(RecordFile::RemoveStaleTemps(dir / "missing"), 0);
}

// A file the system cannot read right now (no permission, a failing disk) is not a damaged
// one: the read says so with the reason, and nothing in this process saves over the file until
// it has been read, since the save would replace a record nobody has seen.
TEST_F(RecordFileTest, AReadErrorIsReportedWithItsReasonAndHoldsTheFileAgainstSaves) {
  const std::vector<uint8_t> stored = WrittenFull();
  for (int error : {EACCES, EIO}) {
    SCOPED_TRACE(std::strerror(error));
    RecordFile::SimulateReadErrorForTesting(error);
    const int warnings = Log::GetCounts().warning;
    EXPECT_EQ(ReadKeepingSentinel(), RecordStatus::IoError);
    EXPECT_EQ(Log::GetCounts().warning, warnings + 1);
    EXPECT_NE(Log::LastProblem().find(path.string()), std::string::npos) << Log::LastProblem();
    EXPECT_NE(Log::LastProblem().find(std::strerror(error)), std::string::npos)
        << Log::LastProblem();
    RecordFile::SimulateReadErrorForTesting(0);

    Sample other;
    EXPECT_FALSE(RecordFile::Write(path, other));
    EXPECT_NE(Log::LastProblem().find(path.string()), std::string::npos) << Log::LastProblem();
    EXPECT_EQ(testio::ReadAll(path), stored);
    Sample read;
    ASSERT_EQ(RecordFile::Read(path, read), RecordStatus::Ok);
    EXPECT_EQ(read, Full());
    EXPECT_TRUE(RecordFile::Write(path, read)) << "a file read again may be saved again";
  }
}

// A full disk, made by a file-size limit in a child process: the write fails, the old record
// stays readable and no temporary file is left.
TEST_F(RecordFileTest, FullDiskKeepsTheOldRecord) {
  Sample old = Full();
  ASSERT_TRUE(RecordFile::Write(path, old));
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log::SetLevel(3);
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    Sample big = Full();
    big.name = std::string(64 * 1024, 'x');
    ::_exit(RecordFile::Write(path, big) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "the write should have been refused";
  Sample read;
  ASSERT_EQ(RecordFile::Read(path, read), RecordStatus::Ok);
  EXPECT_EQ(read, old);
  EXPECT_TRUE(OtherEntries(dir.path(), "Sample.dat").empty());
}

// Each save leaves the record it replaced beside the file, and nothing else.
TEST_F(RecordFileTest, EverySaveKeepsTheRecordItReplacesAsThePreviousCopy) {
  const auto previous = RecordFile::PreviousPathFor(path);
  EXPECT_EQ(previous, dir / "Sample.dat.prev");
  std::vector<Sample> saved(3, Full());
  for (int i = 0; i < 3; ++i) saved[static_cast<size_t>(i)].count = 100 + i;

  ASSERT_TRUE(RecordFile::Write(path, saved[0]));
  EXPECT_FALSE(std::filesystem::exists(previous)) << "a first save has nothing to keep";
  for (size_t i = 1; i < saved.size(); ++i) {
    SCOPED_TRACE("save " + std::to_string(i));
    ASSERT_TRUE(RecordFile::Write(path, saved[i]));
    Sample current, before;
    ASSERT_EQ(RecordFile::Read(path, current), RecordStatus::Ok);
    ASSERT_EQ(RecordFile::Read(previous, before), RecordStatus::Ok);
    EXPECT_EQ(current, saved[i]);
    EXPECT_EQ(before, saved[i - 1]);
    EXPECT_EQ(OtherEntries(dir.path(), "Sample.dat"), std::vector<std::string>{"Sample.dat.prev"});
  }
}

// Where the file system gives no hard links (the browser's answers "Too many links"), the
// previous copy is a copy of the record the save replaced, with the same guarantees; on a
// file system with links it stays a link to that very file, at the cost of no extra write.
TEST_F(RecordFileTest, ThePreviousCopyIsACopyWhereHardLinksAreRefusedAndALinkElsewhere) {
  struct Case {
    const char* what;
    int refusal;  // 0: links work
  };
  const Case cases[] = {{"links", 0},
                        {"too many links", EMLINK},
                        {"not permitted", EPERM},
                        {"not supported", ENOTSUP}};
  const auto previous = RecordFile::PreviousPathFor(path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path);
    std::filesystem::remove(previous);
    RecordFile::SimulateLinkRefusalForTesting(c.refusal);
    const int warnings = Log::GetCounts().warning;
    Sample saved = Full();
    for (int32_t i = 0; i < 3; ++i) {
      saved.count = 100 + i;
      struct stat replaced {};
      const bool hadFile = ::stat(path.c_str(), &replaced) == 0;
      ASSERT_TRUE(RecordFile::Write(path, saved));
      Sample current, before;
      ASSERT_EQ(RecordFile::Read(path, current), RecordStatus::Ok);
      EXPECT_EQ(current.count, 100 + i);
      EXPECT_EQ(OtherEntries(dir.path(), "Sample.dat"),
                hadFile ? std::vector<std::string>{"Sample.dat.prev"} : std::vector<std::string>{});
      if (!hadFile) continue;
      ASSERT_EQ(RecordFile::Read(previous, before), RecordStatus::Ok);
      EXPECT_EQ(before.count, 100 + i - 1);
      struct stat copy {};
      ASSERT_EQ(::stat(previous.c_str(), &copy), 0);
      EXPECT_EQ(copy.st_ino == replaced.st_ino, c.refusal == 0)
          << "the previous copy should be the replaced file itself only where links work";
    }
    RecordFile::SimulateLinkRefusalForTesting(0);
    EXPECT_EQ(Log::GetCounts().warning, warnings) << Log::LastProblem();
  }
}

// A refusal that is not about links (a folder that takes no new names, say) keeps the older
// previous copy and lets the save happen, with a warning naming the file.
TEST_F(RecordFileTest, APreviousCopyThatCannotBeMadeKeepsTheOlderOne) {
  Sample saved = Full();
  for (int32_t count : {1, 2}) {
    saved.count = count;
    ASSERT_TRUE(RecordFile::Write(path, saved));
  }
  RecordFile::SimulateLinkRefusalForTesting(EACCES);
  const int warnings = Log::GetCounts().warning;
  saved.count = 3;
  EXPECT_TRUE(RecordFile::Write(path, saved));
  RecordFile::SimulateLinkRefusalForTesting(0);
  EXPECT_EQ(Log::GetCounts().warning, warnings + 1);
  EXPECT_NE(Log::LastProblem().find(path.string()), std::string::npos) << Log::LastProblem();
  Sample current, before;
  ASSERT_EQ(RecordFile::Read(path, current), RecordStatus::Ok);
  ASSERT_EQ(RecordFile::Read(RecordFile::PreviousPathFor(path), before), RecordStatus::Ok);
  EXPECT_EQ(current.count, 3);
  EXPECT_EQ(before.count, 1);
  EXPECT_EQ(OtherEntries(dir.path(), "Sample.dat"), std::vector<std::string>{"Sample.dat.prev"});
}

// A killed save of an earlier process with our id may have left the previous copy's link
// name behind, even pointing at another record: it is replaced, never kept as the copy.
TEST_F(RecordFileTest, ALeftoverLinkNameOfThePreviousCopyIsReplaced) {
  Sample first = Full(), second = Full();
  second.count = 2;
  ASSERT_TRUE(RecordFile::Write(path, first));
  Blob stray{"stray", 9};
  const auto leftover = RecordFile::TempPathFor(RecordFile::PreviousPathFor(path));
  ASSERT_TRUE(RecordFile::Write(leftover, stray));
  std::filesystem::remove(RecordFile::PreviousPathFor(leftover));

  ASSERT_TRUE(RecordFile::Write(path, second));
  Sample before;
  ASSERT_EQ(RecordFile::Read(RecordFile::PreviousPathFor(path), before), RecordStatus::Ok);
  EXPECT_EQ(before, first);
  EXPECT_FALSE(std::filesystem::exists(leftover));
}

// A folder the game may not write into (run as an unprivileged user, for whom the folder's
// permissions hold; root passes every permission check): the save fails with an error naming
// the file, and the record and its previous copy stay as they were.
TEST_F(RecordFileTest, AReadOnlyFolderKeepsTheRecordAndItsPreviousCopy) {
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() == 0 && !nobody) GTEST_SKIP() << "needs a user 'nobody' to drop root";
  Sample first = Full(), second = Full(), third = Full();
  second.count = 2;
  third.count = 3;
  ASSERT_TRUE(RecordFile::Write(path, first));
  ASSERT_TRUE(RecordFile::Write(path, second));
  const auto previous = RecordFile::PreviousPathFor(path);
  const auto currentBytes = testio::ReadAll(path), previousBytes = testio::ReadAll(previous);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log::SetLevel(3);
    if (::geteuid() == 0 && (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0))
      ::_exit(2);
    ::_exit(RecordFile::Write(path, third) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::chmod(dir.path().c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "the save should have been refused";
  EXPECT_EQ(testio::ReadAll(path), currentBytes);
  EXPECT_EQ(testio::ReadAll(previous), previousBytes);
  EXPECT_EQ(OtherEntries(dir.path(), "Sample.dat"), std::vector<std::string>{"Sample.dat.prev"});
  // The game goes on: the next save, once the folder may be written again, lands.
  ASSERT_TRUE(RecordFile::Write(path, third));
  Sample read;
  ASSERT_EQ(RecordFile::Read(path, read), RecordStatus::Ok);
  EXPECT_EQ(read, third);
}

// A writer killed at random moments while it rewrites one file over and over: the file always
// holds one whole record, the one before or the one being written.
TEST(RecordFileCrash, KilledWriterLeavesOneWholeRecord) {
  TempDir dir("record-kill");
  const auto path = dir / "Blob.dat";
  // As large as a record may be, so that a write takes long enough to be killed halfway.
  Blob a{std::string(RecordFile::kMaxRecordBytes - 64, 'A'), 1};
  Blob b{std::string(RecordFile::kMaxRecordBytes - 64, 'B'), 2};
  ASSERT_TRUE(RecordFile::Write(path, a));
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Log::SetLevel(3);
      ::close(ready[0]);
      for (int i = 0;; ++i) {
        RecordFile::Write(path, i % 2 ? a : b);
        if (i == 0 && ::write(ready[1], "!", 1) != 1) ::_exit(3);
      }
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1) << "the writer never finished a first save";
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(1000 + 1700 * round));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    Blob read;
    ASSERT_EQ(RecordFile::Read(path, read), RecordStatus::Ok);
    EXPECT_TRUE(read == a || read == b) << "tag " << read.tag;
    std::filesystem::path temp = path;
    temp += ".tmp-" + std::to_string(child);
    std::filesystem::remove(temp);
  }
}

}  // namespace
