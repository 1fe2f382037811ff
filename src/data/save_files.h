#pragma once
// Static helpers of the save files: one record per file in the save folder.
//
// A save file's full path is folder + fileName + ".dat", where the folder ends with "/".

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_constants.h"
#include "engine/io/record_file.h"
#include "engine/io/record_group.h"

namespace Common {

class SaveFiles {
 public:
  /// Extension of every save file: the game's one, under the name the save code knows it by.
  static constexpr const char* FILE_EXTENSION = GameConstants::DATA_EXTENSION;
  /// The save folder: the persistent data folder followed by "/Data/".
  static std::string DATA_PATH();

  /// Writes data to path + fileName + ".dat", creating the folder when needed. An empty path
  /// logs "InValideDirectory" and writes nothing; a folder that cannot be made is logged with
  /// its path and the reason. True when the file was written; false too for a file this run
  /// could not read (it is never saved over, see Load). While the engine's saves are written
  /// in the background (engine::SaveWriter) the record of this moment is handed over and the
  /// answer is true once the folder is there; a write that fails later is logged.
  /// While a Group is open the record joins that group instead, and reaches the disk with it.
  template <typename T>
  static bool Save(const std::string& fileName, const std::string& path, T& data) {
    if (!PrepareFolder(path)) return false;
    engine::RecordWriter fields;
    data.VisitFields(fields);
    return WriteRecord(FullPath(fileName, path), T::kRecordType, fields.bytes());
  }

  /// One player action that saves several files (a purchase: the item and the coins it cost).
  /// While a group is open on the main thread, every Save joins it (a file saved twice keeps
  /// its last record, at its first place); when the outermost group closes, its records are
  /// written as one (engine::RecordGroup): after a kill at any moment the next start finds
  /// all of them or none. Their order is the order of the saves: put first what the player
  /// gains, as that is what lands first where a group cannot be kept whole (see RecordGroup).
  /// A group opened inside another joins it.
  class Group {
   public:
    Group();
    ~Group();
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;
  };
  template <typename T>
  static bool Save(const std::string& fileName, T& data) {
    return Save(fileName, DATA_PATH(), data);
  }

  /// Reads data from path + fileName + ".dat"; true when the file, or its previous copy, was
  /// read. A file whose bytes are wrong (no readable record of this type) is kept aside as
  /// "<name>.dat.damaged" (numbered when one is there already); then, as for a missing file,
  /// the previous copy that every save keeps ("<name>.dat.prev") is read in its place when it
  /// holds a good record (true), else data keeps the caller's value (false). Either way a file
  /// with what data now holds is written, and a warning tells what was restored from where.
  /// A file the system cannot read now (no permission, a disk error) is not damage: it stays
  /// as it is, the warning names it and the reason, the answer is false with data unchanged,
  /// and no save of this run replaces it.
  template <typename T>
  static bool Load(const std::string& fileName, const std::string& path, T& data) {
    if (!ValidFolder(path)) return false;
    const std::string full = FullPath(fileName, path);
    SettleSave(full);
    engine::RecordStatus status = engine::RecordFile::Read(full, data);
    if (status == engine::RecordStatus::Ok || status == engine::RecordStatus::IoError)
      return status == engine::RecordStatus::Ok;
    std::string aside;
    if (status != engine::RecordStatus::Missing && !SetAsideDamaged(full, status, aside))
      return false;
    const std::string previous = engine::RecordFile::PreviousPathFor(full).string();
    const engine::RecordStatus restored = engine::RecordFile::Read(previous, data);
    ReportRestore(full, status, aside, previous, restored);
    Save(fileName, path, data);
    return restored == engine::RecordStatus::Ok;
  }
  template <typename T>
  static bool Load(const std::string& fileName, T& data) {
    return Load(fileName, DATA_PATH(), data);
  }

  /// Returns once every save handed over so far is on disk (or has failed and been logged).
  static void FlushSaves();

  /// Whether DATA_PATH() + fileName + ".dat" exists.
  static bool IsFileExisting(const std::string& fileName);
  /// Whether path + fileName + ".dat" exists.
  static bool IsFileExisting(const std::string& fileName, const std::string& path);
  /// Whether the save folder exists (both names answer the same).
  static bool HasDataDirectory();
  static bool IsDataDirectoryExist();
  /// Whether the folder exists.
  static bool IsDirectoryExist(const std::string& path);
  /// Creates the folder part of path (everything before its last "/", so a folder path ending
  /// in "/" is the folder itself) with every missing parent. A failure is logged with the
  /// folder and the system's reason; false then.
  static bool CreateDirectory(const std::string& path);
  /// Deletes the save folder with everything in it; nothing when it does not exist.
  static void DeleteAllData();
  /// "file://" followed by the persistent data folder joined with relativePath.
  static std::string GetFileLocation(const std::string& relativePath);

 private:
  static std::string FullPath(const std::string& fileName, const std::string& path) {
    return path + fileName + FILE_EXTENSION;
  }
  /// Into the open group, else through the engine's save writer when there is an engine, else
  /// written at once.
  static bool WriteRecord(const std::string& fullPath, const char* type,
                          const std::vector<uint8_t>& fields);
  /// Writes the records of a group that has closed.
  static void WriteGroup(std::vector<engine::RecordToWrite> records);
  /// Waits for the writer when it still holds a record of that file, so what is read (or
  /// looked for) is the last save.
  static void SettleSave(const std::string& fullPath);
  /// False (and "InValideDirectory") for an empty folder path.
  static bool ValidFolder(const std::string& path);
  /// ValidFolder, then creates the folder when it is missing; false when it cannot be made.
  static bool PrepareFolder(const std::string& path);
  /// Moves a damaged save file aside, answering where in `aside`; false when that fails (the
  /// file is then left alone, and an error says so).
  static bool SetAsideDamaged(const std::string& fullPath, engine::RecordStatus status,
                              std::string& aside);
  /// Logs what a load of a file that was not read ended with: its previous copy, or defaults.
  static void ReportRestore(const std::string& fullPath, engine::RecordStatus status,
                            const std::string& aside, const std::string& previous,
                            engine::RecordStatus previousStatus);
};

}  // namespace Common
