#include "engine/io/save_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/record_file.h"
#include "log_capture.h"
#include "temp_dir.h"

using namespace engine;
using testio::TempDir;

namespace {

struct Counter {
  static constexpr const char* kRecordType = "Counter";
  int32_t value = 0;
  std::string label;
  template <typename V>
  void VisitFields(V& v) {
    v(value), v(label);
  }
};

std::vector<uint8_t> Fields(int32_t value) {
  Counter c{value, "counter " + std::to_string(value)};
  RecordWriter w;
  c.VisitFields(w);
  return w.bytes();
}

/// The value the file's record holds, or -1 when it holds none.
int32_t ValueIn(const std::filesystem::path& path) {
  Counter c{-1, ""};
  return RecordFile::Read(path, c) == RecordStatus::Ok ? c.value : -1;
}

int TemporariesIn(const std::filesystem::path& folder) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string().find(".tmp-") != std::string::npos) ++n;
  return n;
}

TEST(SaveWriterTest, OffItWritesAtOnceAndAnswersAsTheRecordFileDoes) {
  TempDir dir("save-writer-off");
  SaveWriter writer;
  EXPECT_FALSE(writer.inBackground());
  EXPECT_TRUE(writer.Write(dir / "a.dat", Counter::kRecordType, Fields(7)));
  EXPECT_EQ(ValueIn(dir / "a.dat"), 7);  // no flush needed
  LogCapture log;
  EXPECT_FALSE(writer.Write(dir / "missing" / "a.dat", Counter::kRecordType, Fields(1)));
  EXPECT_EQ(writer.failures(), 0);  // answered, not counted
}

// A burst of saves of two files already there: every file ends with its last record, its
// previous copy is an earlier record (records still waiting are replaced, so which one depends
// on the writer's pace), and nothing temporary is left.
TEST(SaveWriterTest, InTheBackgroundEveryFileEndsWithItsLastRecord) {
  TempDir dir("save-writer-burst");
  SaveWriter writer;
  writer.SetInBackground(true);
  writer.Write(dir / "a.dat", Counter::kRecordType, Fields(0));
  writer.Write(dir / "b.dat", Counter::kRecordType, Fields(1000));
  writer.Flush();
  for (int32_t i = 1; i <= 60; ++i) {
    EXPECT_TRUE(writer.Write(dir / "a.dat", Counter::kRecordType, Fields(i)));
    EXPECT_TRUE(writer.Write(dir / "b.dat", Counter::kRecordType, Fields(1000 + i)));
  }
  writer.Flush();
  EXPECT_FALSE(writer.Waiting(dir / "a.dat"));
  EXPECT_EQ(ValueIn(dir / "a.dat"), 60);
  EXPECT_EQ(ValueIn(dir / "b.dat"), 1060);
  const int32_t previousA = ValueIn(RecordFile::PreviousPathFor(dir / "a.dat"));
  const int32_t previousB = ValueIn(RecordFile::PreviousPathFor(dir / "b.dat"));
  EXPECT_GE(previousA, 0);
  EXPECT_LT(previousA, 60);
  EXPECT_GE(previousB, 1000);
  EXPECT_LT(previousB, 1060);
  EXPECT_EQ(TemporariesIn(dir.path()), 0);
  EXPECT_EQ(writer.failures(), 0);
}

std::filesystem::path Numbered(const TempDir& dir, int32_t i) {
  return dir / ("f" + std::to_string(i) + ".dat");
}

/// Hands over records of `count` files, file i holding i.
void WriteNumbered(SaveWriter& writer, const TempDir& dir, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    writer.Write(Numbered(dir, i), Counter::kRecordType, Fields(i));
}

// Every way a writer with records waiting comes to an end writes them first.
TEST(SaveWriterTest, WhatWaitsIsWrittenBeforeTheWriterStopsOrTurnsOff) {
  enum class End { Destroyed, TurnedOff, Flushed };
  for (End end : {End::Destroyed, End::TurnedOff, End::Flushed}) {
    TempDir dir("save-writer-end");
    {
      SaveWriter writer;
      writer.SetInBackground(true);
      WriteNumbered(writer, dir, 30);
      if (end == End::TurnedOff) writer.SetInBackground(false);
      if (end == End::Flushed) writer.Flush();
      if (end != End::Destroyed) {
        for (int32_t i = 0; i < 30; ++i) EXPECT_EQ(ValueIn(Numbered(dir, i)), i);
      }
    }
    for (int32_t i = 0; i < 30; ++i) EXPECT_EQ(ValueIn(Numbered(dir, i)), i);
  }
}

// Many files ahead of it keep the writer busy, so the last one is surely still waiting.
TEST(SaveWriterTest, AFileIsWaitingUntilItsRecordIsWritten) {
  TempDir dir("save-writer-waiting");
  SaveWriter writer;
  writer.SetInBackground(true);
  WriteNumbered(writer, dir, 40);
  writer.Write(dir / "last.dat", Counter::kRecordType, Fields(99));
  EXPECT_TRUE(writer.Waiting(dir / "last.dat"));
  EXPECT_TRUE(writer.Waiting(dir / "." / "last.dat"));  // the same file by another name
  EXPECT_FALSE(writer.Waiting(dir / "other.dat"));
  writer.Flush();
  EXPECT_FALSE(writer.Waiting(dir / "last.dat"));
  EXPECT_EQ(ValueIn(dir / "last.dat"), 99);
}

TEST(SaveWriterTest, AFailedWriteIsLoggedAndCountedAndTheNextOnesLand) {
  TempDir dir("save-writer-failure");
  LogCapture log;
  SaveWriter writer;
  writer.SetInBackground(true);
  const std::filesystem::path nowhere = dir / "missing" / "a.dat";
  EXPECT_TRUE(writer.Write(nowhere, Counter::kRecordType, Fields(1)));
  EXPECT_TRUE(writer.Write(dir / "b.dat", Counter::kRecordType, Fields(2)));
  writer.Flush();
  EXPECT_EQ(writer.failures(), 1);
  EXPECT_EQ(ValueIn(dir / "b.dat"), 2);
  EXPECT_THAT(log.Lines(),
              testing::Contains(testing::HasSubstr("Cannot save " + nowhere.string())));
}

}  // namespace
