#pragma once
// Record files: one record per file with its type tag, its fields in declaration order, an end
// marker and a checksum. Reading takes exactly one record and ignores any bytes after it.
// Writing replaces the file atomically (temporary file in the same folder, flushed, renamed
// over the old one), so a crash mid-save leaves the old record or the new one, never a mix.
// The record it replaces stays beside it as "<path>.prev" (a hard link made before the
// rename, or a copy where the file system gives no hard links, as in the browser), the copy a
// load falls back to when the file itself turns out damaged.
//
// A record type describes itself:
//   struct GameSettingsData {
//     static constexpr const char* kRecordType = "GameSettingsData";
//     bool isSFXOn = true; int32_t indexScale = 0; ...
//     template <typename V> void VisitFields(V& v) { v(isSFXOn); v(indexScale); ... }
//   };
// Supported field types: bool, int32_t, int64_t, float, double, std::string, enums of 32 bits,
// and std::vector of those.

#include <cstdint>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

enum class RecordStatus {
  Ok,       ///< one whole record of the expected type was read
  Missing,  ///< no such file
  Damaged,  ///< its bytes are wrong: truncated, checksum off, fields that do not decode
  Foreign,  ///< the file holds a record of another type, or is not a record file at all
  /// The file is there but the system will not give its bytes now (no permission, a disk
  /// error, a folder in its place): not damage, the file may be fine.
  IoError,
};

/// A short text for messages ("damaged", "of another type", ...).
const char* RecordStatusText(RecordStatus status);

/// Encodes fields in order into bytes.
class RecordWriter {
 public:
  void Write(bool v);
  void Write(int32_t v);
  void Write(int64_t v);
  void Write(float v);
  void Write(double v);
  /// Length and UTF-8 bytes; precondition: shorter than 4 GiB and valid UTF-8 (a reader takes
  /// any other text for damage).
  void Write(const std::string& v);
  template <typename E>
  requires std::is_enum_v<E>
  void Write(E v) { Write(static_cast<int32_t>(v)); }
  template <typename T>
  void Write(const std::vector<T>& v) {
    Write(static_cast<int32_t>(v.size()));
    for (const auto& e : v) Write(e);
  }
  template <typename T>
  void operator()(const T& field) {
    Write(field);
  }
  const std::vector<uint8_t>& bytes() const { return _bytes; }

 private:
  std::vector<uint8_t> _bytes;
};

/// Decodes fields in order; after the first failure every read fails and ok() is false. A text
/// that is not well-formed UTF-8 is such a failure.
class RecordReader {
 public:
  RecordReader(const uint8_t* data, size_t size) : _data(data), _size(size) {}
  void Read(bool& v);
  void Read(int32_t& v);
  void Read(int64_t& v);
  void Read(float& v);
  void Read(double& v);
  void Read(std::string& v);
  template <typename E>
  requires std::is_enum_v<E>
  void Read(E& v) {
    int32_t raw = 0;
    Read(raw);
    if (_ok) v = static_cast<E>(raw);
  }
  template <typename T>
  void Read(std::vector<T>& v) {
    int32_t n = 0;
    Read(n);
    if (!_ok || n < 0 || static_cast<size_t>(n) > _size - _pos) {
      _ok = false;
      return;
    }
    // Element by element, so that std::vector<bool> works too; every element takes at least
    // one byte, so the reserve is bounded by what the file really holds.
    std::vector<T> out;
    out.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n && _ok; ++i) {
      T e{};
      Read(e);
      out.push_back(std::move(e));
    }
    if (_ok) v = std::move(out);
  }
  template <typename T>
  void operator()(T& field) {
    Read(field);
  }
  bool ok() const { return _ok; }
  size_t position() const { return _pos; }

 private:
  bool Take(void* out, size_t n);
  const uint8_t* _data;
  size_t _size;
  size_t _pos = 0;
  bool _ok = true;
};

namespace RecordFile {

/// The most bytes of fields a record may hold (1 MiB, thousands of times what the game's
/// records need). A file whose record claims more is damaged (set aside, its previous copy
/// used) and costs no more memory than its first bytes.
constexpr uint32_t kMaxRecordBytes = 1u << 20;

/// The temporary file a save of `path` by this process writes before renaming it over `path`
/// ("<path>.tmp-<pid>", same folder so that the rename stays on one file system).
std::filesystem::path TempPathFor(const std::filesystem::path& path);

/// The previous copy of `path`: the record the last save replaced ("<path>.prev").
std::filesystem::path PreviousPathFor(const std::filesystem::path& path);

/// Removes the temporary files that saves of processes no longer running left under `folder`
/// (a save killed halfway), looking at most three folders deep; answers how many went. Only
/// regular files named "<name>.tmp-<pid>" that are empty or start like a record are touched.
int RemoveStaleTemps(const std::filesystem::path& folder);

/// Writes the encoded fields of a record of the given type tag (1 to 255 bytes), atomically.
/// A file already at `path` becomes its previous copy (PreviousPathFor) in the same step: it is
/// linked under a temporary name, that name is renamed over the old previous copy, and only
/// then is the new record renamed over `path`, so at every moment `path` holds the old or the
/// new record and the previous copy is the one before (or the old record). When the link
/// cannot be made (a file system without hard links) the save goes on, keeping the older
/// previous copy, and says so in a warning.
/// The temporary file is always created new: whatever holds its name (a leftover, a planted
/// link) is removed first, and a link is never written through. False (and an error line
/// naming the path) when the folder is missing, the disk refuses or the file is held (see
/// ReadBytes); the old file is then untouched and no temporary file is left.
bool WriteBytes(const std::filesystem::path& path, const std::string& type,
                const std::vector<uint8_t>& fields);
/// Reads one record's field bytes if the file holds one of the given type; `fields` is only
/// changed on Ok. Logs nothing, except for IoError: a warning with the path and the system's
/// reason, which only this layer sees. After IoError the file is held: every Write to that
/// path in this process fails (with an error line) until a later read of it no longer ends
/// in IoError or the file is gone, so a record that could not be read is never replaced by
/// one made without it.
RecordStatus ReadBytes(const std::filesystem::path& path, const std::string& type,
                       std::vector<uint8_t>& fields);

/// Whether saves to `path` are refused because a read of this process could not read it (see
/// ReadBytes).
bool IsHeldAgainstSaves(const std::filesystem::path& path);

/// For tests of read failures: while `error` is not 0, every read of an existing record file
/// fails as if the system had answered that errno (EACCES, EIO, ...); only the reads of `only`
/// when it is given. Tests run as root, and root passes every permission check, so chmod
/// cannot make an unreadable file for them.
void SimulateReadErrorForTesting(int error, const std::filesystem::path& only = {});
/// For tests of file systems without hard links: while `error` is not 0, making the previous
/// copy's link fails as if the system had answered that errno (EMLINK, EPERM, ...).
void SimulateLinkRefusalForTesting(int error);
/// For tests of saves stopped halfway: after `writes` more records have landed (0: off), the
/// process ends at once with kKilledForTesting, as a kill would end it, with no clean-up.
inline constexpr int kKilledForTesting = 86;
void KillAfterWritesForTesting(int writes);

template <typename T>
bool Write(const std::filesystem::path& path, T& record) {
  RecordWriter w;
  record.VisitFields(w);
  return WriteBytes(path, T::kRecordType, w.bytes());
}

/// Reads the record into `record`; on anything but Ok the record is left exactly as it was.
template <typename T>
RecordStatus Read(const std::filesystem::path& path, T& record) {
  std::vector<uint8_t> fields;
  RecordStatus status = ReadBytes(path, T::kRecordType, fields);
  if (status != RecordStatus::Ok) return status;
  T copy = record;
  RecordReader r(fields.data(), fields.size());
  copy.VisitFields(r);
  if (!r.ok() || r.position() != fields.size()) return RecordStatus::Damaged;
  record = std::move(copy);
  return RecordStatus::Ok;
}

}  // namespace RecordFile
}  // namespace engine
