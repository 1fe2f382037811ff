#pragma once
// Records that change together: one player action that touches several files (a purchase: the
// item bought and the coins it cost) is written as a group that the next start finds whole or
// not at all, whatever moment a kill or a power cut stopped it at.
//
// The group is first written as one record file of its own, its intent ("SaveGroup.dat" in the
// data folder, atomic like every record), then each record in the order given
// (RecordFile::WriteBytes, each keeping its previous copy), and the intent goes last. A start
// that finds an intent finishes its group before anything is read: each record whose file does
// not already hold it is written again, then the intent goes. So a stop before the intent is in
// place leaves every file as it was; a stop after it leaves a group the next start completes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// One record to save: the file, its record type tag and its encoded fields.
struct RecordToWrite {
  std::filesystem::path path;
  std::string type;
  std::vector<uint8_t> fields;
};

namespace RecordGroup {

/// The intent of the group being written under the data folder `folder`.
std::filesystem::path IntentPathFor(const std::filesystem::path& folder);

/// Writes the records as one group under the data folder `folder` (every record's file must lie
/// below it). One record is written as RecordFile::WriteBytes writes it. With no folder (a tool
/// without a data folder) the records are written one by one in their order, with no intent.
/// Nothing at all is written when one of the files could not be read by this process and is
/// held against saves (RecordFile::ReadBytes), or lies outside the folder: false, with an
/// error naming it. When the intent cannot be written the records are still written in their
/// order (so callers put first what the player gains). True when every record landed; when one
/// fails (logged by WriteBytes) the intent stays, and the next start finishes the group.
bool Write(const std::filesystem::path& folder, const std::vector<RecordToWrite>& records);

/// Finishes the group that a stopped save left under `folder`, if any: the records that their
/// files do not already hold are written, then the intent goes. Answers how many records were
/// written. An intent that is damaged or names a file outside the folder cannot come from a
/// save of the game: it is set aside as "<intent>.damaged" with a warning, and nothing is
/// written. One that cannot be read now is left as it is, with a warning.
int Finish(const std::filesystem::path& folder);

}  // namespace RecordGroup
}  // namespace engine
