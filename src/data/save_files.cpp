/*
 * Sends each save record one of three ways: into the open group, to the engine's save writer, or
 * straight to its file when no engine exists. The group is a single unlocked static shared by
 * Group and WriteRecord, so both belong on the main thread. Existence tests and loads first settle
 * a waiting save of the same file, and deletion flushes them all. Filesystem calls take an
 * error_code, so a system failure ends in a log line or a false answer, not an exception.
 */
#include "data/save_files.h"

#include <filesystem>
#include <system_error>

#include "core/game_constants.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/save_writer.h"

namespace fs = std::filesystem;

namespace Common {

std::string SaveFiles::DATA_PATH() { return GameConstants::DATA_DIRECTORY(); }

namespace {

// The group open on the main thread, and how many Group objects hold it open.
struct OpenGroup {
  // Counts nested Group objects: opening two gives 2, closing the inner one leaves 1 and writes
  // nothing, closing the outer one reaches 0 and writes the records.
  int depth = 0;
  std::vector<engine::RecordToWrite> records;
};

OpenGroup& Open() {
  static OpenGroup open;
  return open;
}

}  // namespace

SaveFiles::Group::Group() { ++Open().depth; }

SaveFiles::Group::~Group() {
  OpenGroup& open = Open();
  if (--open.depth > 0) return;
  // The records are taken out before writing, and the explicit clear is needed because a
  // moved-from vector has no guaranteed content; the next group must start empty.
  std::vector<engine::RecordToWrite> records = std::move(open.records);
  open.records.clear();
  WriteGroup(std::move(records));
}

void SaveFiles::WriteGroup(std::vector<engine::RecordToWrite> records) {
  if (records.empty()) return;
  if (engine::Engine::Exists()) {
    engine::Engine::Get().dataFolder().saves().WriteGroup(std::move(records));
  } else {
    engine::RecordGroup::Write({}, records);
  }
}

bool SaveFiles::WriteRecord(const std::string& fullPath, const char* type,
                            const std::vector<uint8_t>& fields) {
  if (OpenGroup& open = Open(); open.depth > 0) {
    for (engine::RecordToWrite& record : open.records) {
      // Replacing in place keeps the order of first saves: saving A, B, then A again leaves the
      // newer A ahead of B. True here means accepted into the group, not yet on disk.
      if (record.path == fullPath) {
        record.type = type;
        record.fields = fields;
        return true;
      }
    }
    open.records.push_back({fullPath, type, fields});
    return true;
  }
  // Without an engine there is no background writer, so the answer is the result of the write
  // itself.
  if (!engine::Engine::Exists()) return engine::RecordFile::WriteBytes(fullPath, type, fields);
  return engine::Engine::Get().dataFolder().saves().Write(fullPath, type, fields);
}

void SaveFiles::SettleSave(const std::string& fullPath) {
  if (!engine::Engine::Exists()) return;
  engine::SaveWriter& saves = engine::Engine::Get().dataFolder().saves();
  // Flush waits for every save handed over, not just this one, so it is called only when this file
  // has a record waiting.
  if (saves.Waiting(fullPath)) saves.Flush();
}

void SaveFiles::FlushSaves() {
  if (engine::Engine::Exists()) engine::Engine::Get().dataFolder().saves().Flush();
}

bool SaveFiles::ValidFolder(const std::string& path) {
  if (!path.empty()) return true;
  engine::Log::Error("InValideDirectory");
  return false;
}

bool SaveFiles::PrepareFolder(const std::string& path) {
  if (!ValidFolder(path)) return false;
  // CreateDirectory makes only what precedes the last "/", so path must end with one: "a/b/"
  // creates "a/b", but "a/b" would create just "a".
  return IsDirectoryExist(path) || CreateDirectory(path);
}

bool SaveFiles::SetAsideDamaged(const std::string& fullPath, engine::RecordStatus status,
                                std::string& aside) {
  // Keep every bad file: a second damaged save beside an older one gets a number.
  std::error_code ec;
  aside = fullPath + ".damaged";
  // Tries "x.dat.damaged", then "x.dat.damaged.2", "x.dat.damaged.3" and so on until a name is
  // free. An error from exists also ends the search, and the rename then decides.
  for (int n = 2; fs::exists(aside, ec); ++n) aside = fullPath + ".damaged." + std::to_string(n);
  fs::rename(fullPath, aside, ec);
  if (!ec) return true;
  // On false, Load returns before its Save, so the damaged file is not overwritten by defaults.
  engine::Log::Error("Save file {} is {} and cannot be moved aside ({}); it is left as it is",
                     fullPath, engine::RecordStatusText(status), ec.message());
  return false;
}

void SaveFiles::ReportRestore(const std::string& fullPath, engine::RecordStatus status,
                              const std::string& aside, const std::string& previous,
                              engine::RecordStatus previousStatus) {
  const bool restored = previousStatus == engine::RecordStatus::Ok;
  const std::string what = engine::RecordStatusText(status);
  // A missing file was never moved aside, so aside is empty; this case must return before the
  // messages that print it.
  if (status == engine::RecordStatus::Missing) {
    // A first start has neither file: nothing to tell.
    if (restored)
      engine::Log::Warning("Save file {} is missing; restored from its previous copy {}", fullPath,
                           previous);
    return;
  }
  if (restored) {
    engine::Log::Warning("Save file {} is {}; kept as {} and restored from its previous copy {}",
                         fullPath, what, aside, previous);
  } else if (previousStatus == engine::RecordStatus::Missing) {
    engine::Log::Warning(
        "Save file {} is {}; kept as {} and replaced by defaults (no previous copy)", fullPath,
        what, aside);
  } else {
    engine::Log::Warning(
        "Save file {} is {}; kept as {} and replaced by defaults (its previous copy {} is {})",
        fullPath, what, aside, previous, engine::RecordStatusText(previousStatus));
  }
}

bool SaveFiles::IsFileExisting(const std::string& fileName) {
  return IsFileExisting(fileName, DATA_PATH());
}

bool SaveFiles::IsFileExisting(const std::string& fileName, const std::string& path) {
  if (path.empty()) return false;
  const std::string full = FullPath(fileName, path);
  // Without this, a file whose first save is still waiting in the writer would be reported as
  // absent.
  SettleSave(full);
  std::error_code ec;
  return fs::is_regular_file(full, ec);
}

bool SaveFiles::HasDataDirectory() { return IsDirectoryExist(DATA_PATH()); }
bool SaveFiles::IsDataDirectoryExist() { return HasDataDirectory(); }

bool SaveFiles::IsDirectoryExist(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool SaveFiles::CreateDirectory(const std::string& path) {
  const size_t separator = path.find_last_of('/');
  // With no "/" or only a leading one there is no folder to create, which counts as success.
  if (separator == std::string::npos || separator == 0) return true;
  const std::string folder = path.substr(0, separator);
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  // The test after this call keeps an error raised by is_directory itself and sets not_a_directory
  // only when that query succeeded and found no folder.
  fs::create_directories(folder, ec);
  // create_directories reports a plain file in the way as success with no folder made.
  if (!ec && !fs::is_directory(folder, ec) && !ec)
    ec = std::make_error_code(std::errc::not_a_directory);
  if (!ec) return true;
  engine::Log::Error("Cannot create the save folder {}: {}", folder, ec.message());
  return false;
}

void SaveFiles::DeleteAllData() {
  const std::string folder = DATA_PATH();
  // A save still on its way would bring a file back into the emptied folder.
  FlushSaves();
  if (!IsDirectoryExist(folder)) return;
  std::error_code ec;
  // This also removes the damaged files set aside and the previous copies, as they lie beside the
  // saves, so a later load has nothing to restore from.
  fs::remove_all(folder, ec);
  if (ec) engine::Log::Error("Cannot delete the save folder {}: {}", folder, ec.message());
}

std::string SaveFiles::GetFileLocation(const std::string& relativePath) {
  // The base is the persistent data folder, not the save folder below it. Joining with "/" lets an
  // absolute relativePath replace the base entirely.
  return "file://" + (fs::path(GameConstants::DATA_PATH()) / relativePath).string();
}

}  // namespace Common
