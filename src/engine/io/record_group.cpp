#include "engine/io/record_group.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/record_file.h"

// The intent's fields, every number a little-endian u32:
//   count, then per record: path length + the path below the data folder ("/" between its
//   names), type length + the type tag, fields length + the encoded fields.

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kIntentType = "SaveGroup";
constexpr const char* kIntentName = "SaveGroup.dat";
// Far beyond any group the game writes (a look in use among a kind's items, say).
constexpr uint32_t kMaxRecords = 256;
constexpr uint32_t kMaxPathLength = 4096;
constexpr uint32_t kMaxTypeLength = 255;

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutBlock(std::vector<uint8_t>& out, const uint8_t* data, size_t size) {
  PutU32(out, static_cast<uint32_t>(size));
  out.insert(out.end(), data, data + size);
}

/// Reads the intent's fields front to back; every read past the end fails.
class Cursor {
 public:
  explicit Cursor(const std::vector<uint8_t>& bytes) : _bytes(bytes) {}
  bool U32(uint32_t& v) {
    if (_bytes.size() - _pos < 4) return false;
    v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | _bytes[_pos + static_cast<size_t>(i)];
    _pos += 4;
    return true;
  }
  bool Block(std::vector<uint8_t>& out, uint32_t maxLength) {
    uint32_t n = 0;
    if (!U32(n) || n > maxLength || n > _bytes.size() - _pos) return false;
    out.assign(_bytes.begin() + static_cast<std::ptrdiff_t>(_pos),
               _bytes.begin() + static_cast<std::ptrdiff_t>(_pos + n));
    _pos += n;
    return true;
  }
  bool AtEnd() const { return _pos == _bytes.size(); }

 private:
  const std::vector<uint8_t>& _bytes;
  size_t _pos = 0;
};

/// The path of `file` below `folder` ("Data/PlayerData.dat"), or nothing when it is not below.
std::optional<std::string> Below(const fs::path& folder, const fs::path& file) {
  const fs::path relative = file.lexically_normal().lexically_relative(folder.lexically_normal());
  if (relative.empty() || relative.is_absolute()) return std::nullopt;
  for (const fs::path& part : relative)
    if (part == ".." || part == "." || part.empty()) return std::nullopt;
  return relative.generic_string();
}

std::vector<uint8_t> EncodeIntent(const fs::path& folder,
                                  const std::vector<RecordToWrite>& records) {
  std::vector<uint8_t> out;
  PutU32(out, static_cast<uint32_t>(records.size()));
  for (const RecordToWrite& record : records) {
    const std::string relative = *Below(folder, record.path);
    PutBlock(out, reinterpret_cast<const uint8_t*>(relative.data()), relative.size());
    PutBlock(out, reinterpret_cast<const uint8_t*>(record.type.data()), record.type.size());
    PutBlock(out, record.fields.data(), record.fields.size());
  }
  return out;
}

/// The group an intent holds, every path below `folder`; nothing when the bytes are not one.
std::optional<std::vector<RecordToWrite>> DecodeIntent(const fs::path& folder,
                                                       const std::vector<uint8_t>& bytes) {
  Cursor in(bytes);
  uint32_t count = 0;
  if (!in.U32(count) || count > kMaxRecords) return std::nullopt;
  std::vector<RecordToWrite> records;
  for (uint32_t i = 0; i < count; ++i) {
    std::vector<uint8_t> path, type, fields;
    if (!in.Block(path, kMaxPathLength) || !in.Block(type, kMaxTypeLength) || type.empty() ||
        !in.Block(fields, UINT32_MAX))
      return std::nullopt;
    const std::string relative(path.begin(), path.end());
    // A name with a NUL in it would be read by the system as a shorter one.
    if (relative.find('\0') != std::string::npos) return std::nullopt;
    const fs::path full = folder / relative;
    if (!Below(folder, full) || *Below(folder, full) != relative) return std::nullopt;
    records.push_back({full, std::string(type.begin(), type.end()), std::move(fields)});
  }
  if (!in.AtEnd()) return std::nullopt;
  return records;
}

void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

/// Removes the intent (and the previous copy that every record file keeps), durably.
bool RemoveIntent(const fs::path& folder) {
  const fs::path intent = RecordGroup::IntentPathFor(folder);
  std::error_code ec;
  fs::remove(RecordFile::PreviousPathFor(intent), ec);
  if (!fs::remove(intent, ec) && ec) {
    Log::Error("Cannot remove {}: {}", intent.string(), ec.message());
    return false;
  }
  SyncFolder(folder);
  return true;
}

/// Writes the records in order; false when one failed (each failure is logged by WriteBytes).
bool WriteInOrder(const std::vector<RecordToWrite>& records) {
  bool all = true;
  for (const RecordToWrite& record : records)
    all = RecordFile::WriteBytes(record.path, record.type, record.fields) && all;
  return all;
}

/// Whether the file already holds exactly this record.
bool Holds(const RecordToWrite& record) {
  std::vector<uint8_t> fields;
  return RecordFile::ReadBytes(record.path, record.type, fields) == RecordStatus::Ok &&
         fields == record.fields;
}

}  // namespace

namespace RecordGroup {

fs::path IntentPathFor(const fs::path& folder) { return folder / kIntentName; }

bool Write(const fs::path& folder, const std::vector<RecordToWrite>& records) {
  if (records.empty()) return true;
  if (records.size() == 1)
    return RecordFile::WriteBytes(records[0].path, records[0].type, records[0].fields);
  for (const RecordToWrite& record : records) {
    if (RecordFile::IsHeldAgainstSaves(record.path)) {
      Log::Error(
          "Not saving {} and the {} records saved with it: it could not be read, and "
          "saving would replace what it holds",
          record.path.string(), records.size() - 1);
      return false;
    }
    if (!folder.empty() && !Below(folder, record.path)) {
      Log::Error("Not saving {} with its group: it lies outside the data folder {}",
                 record.path.string(), folder.string());
      return false;
    }
  }
  if (folder.empty()) return WriteInOrder(records);
  // An intent still there is a group that could not be finished earlier in this run.
  if (fs::exists(IntentPathFor(folder))) Finish(folder);
  if (!RecordFile::WriteBytes(IntentPathFor(folder), kIntentType, EncodeIntent(folder, records))) {
    Log::Warning("Saving {} records one by one, without their group's intent", records.size());
    return WriteInOrder(records);
  }
  if (!WriteInOrder(records)) return false;
  RemoveIntent(folder);
  return true;
}

int Finish(const fs::path& folder) {
  const fs::path intent = IntentPathFor(folder);
  std::vector<uint8_t> bytes;
  const RecordStatus status = RecordFile::ReadBytes(intent, kIntentType, bytes);
  if (status == RecordStatus::Missing || status == RecordStatus::IoError) return 0;
  std::optional<std::vector<RecordToWrite>> records;
  if (status == RecordStatus::Ok) records = DecodeIntent(folder, bytes);
  if (!records) {
    fs::path aside = intent;
    aside += ".damaged";
    std::error_code ec;
    fs::rename(intent, aside, ec);
    Log::Warning("The unfinished save group {} is {}; kept as {}, nothing of it written",
                 intent.string(),
                 status == RecordStatus::Ok ? "not one the game writes" : RecordStatusText(status),
                 aside.string());
    return 0;
  }
  int written = 0;
  bool all = true;
  for (const RecordToWrite& record : *records) {
    if (Holds(record)) continue;
    std::error_code ec;
    fs::create_directories(record.path.parent_path(), ec);
    if (RecordFile::WriteBytes(record.path, record.type, record.fields)) {
      ++written;
    } else {
      all = false;
    }
  }
  if (all) RemoveIntent(folder);
  Log::Info("Finished the save of {} records that a stopped game left halfway ({} written)",
            records->size(), written);
  return written;
}

}  // namespace RecordGroup
}  // namespace engine
