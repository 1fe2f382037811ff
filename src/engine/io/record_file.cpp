#include "engine/io/record_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/file_write.h"
#include "engine/ui/utf8.h"

// File layout, every number little-endian:
//   magic       8 bytes  "CFRECORD"
//   version     u32      kFormatVersion
//   type tag    u32 length + that many UTF-8 bytes
//   fields      u32 length + that many bytes (the RecordWriter encoding)
//   end marker  4 bytes  "RCND"
//   checksum    u32      CRC-32 (IEEE) of every byte before it
// The record carries its own lengths, so bytes after the checksum are never looked at.

namespace engine {
namespace {

constexpr std::array<uint8_t, 8> kMagic = {'C', 'F', 'R', 'E', 'C', 'O', 'R', 'D'};
constexpr std::array<uint8_t, 4> kEndMarker = {'R', 'C', 'N', 'D'};
constexpr uint32_t kFormatVersion = 1;
// Type tags are short class names; anything longer is damage, not a tag.
constexpr uint32_t kMaxTypeTagLength = 255;
// The largest record the game writes is a few hundred bytes (a profile with a long name); a
// record that claims more than this is damage, whatever its length prefix says, and is never
// given the memory it asks for.
constexpr uint32_t kMaxFieldsLength = RecordFile::kMaxRecordBytes;

// ---- CRC-32 ---------------------------------------------------------------------------------

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

/// Running CRC-32: start with 0, feed bytes in order.
uint32_t Crc32(uint32_t crc, const uint8_t* data, size_t size) {
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

// ---- little-endian helpers ------------------------------------------------------------------

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
uint64_t GetLittleEndian(const uint8_t* p, int n) {
  uint64_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// ---- reading the frame ----------------------------------------------------------------------

/// Reads a file front to back, never past its end, keeping the CRC of everything read.
class FrameReader {
 public:
  FrameReader(FILE* file, uint64_t size) : _file(file), _remaining(size) {}
  /// False when the file ends first or the read fails (see failed()).
  bool Take(uint8_t* out, size_t n) {
    if (n > _remaining) return false;
    if (n > 0 && std::fread(out, 1, n, _file) != n) {
      _failed = true;
      return false;
    }
    _remaining -= n;
    _crc = Crc32(_crc, out, n);
    return true;
  }
  bool TakeU32(uint32_t& v) {
    uint8_t b[4];
    if (!Take(b, 4)) return false;
    v = static_cast<uint32_t>(GetLittleEndian(b, 4));
    return true;
  }
  /// A length-prefixed block, refused when the prefix claims more than the file still holds.
  bool TakeBlock(std::vector<uint8_t>& out, uint32_t maxLength) {
    uint32_t n = 0;
    if (!TakeU32(n) || n > maxLength || n > _remaining) return false;
    out.resize(n);
    return Take(out.data(), n);
  }
  uint64_t remaining() const { return _remaining; }
  uint32_t crc() const { return _crc; }
  bool failed() const { return _failed || std::ferror(_file) != 0; }

 private:
  FILE* _file;
  uint64_t _remaining;
  uint32_t _crc = 0;
  bool _failed = false;
};

struct Frame {
  uint32_t version = 0;
  std::string type;
  std::vector<uint8_t> fields;
};

/// Magic check. A file shorter than the magic whose bytes start it is a truncated record.
RecordStatus ReadMagic(FrameReader& in) {
  const size_t n = static_cast<size_t>(std::min<uint64_t>(in.remaining(), kMagic.size()));
  std::array<uint8_t, 8> got{};
  if (!in.Take(got.data(), n)) return in.failed() ? RecordStatus::IoError : RecordStatus::Damaged;
  if (std::memcmp(got.data(), kMagic.data(), n) != 0) return RecordStatus::Foreign;
  return n < kMagic.size() ? RecordStatus::Damaged : RecordStatus::Ok;
}

/// Everything after the magic up to and including the checksum.
RecordStatus ReadBody(FrameReader& in, Frame& frame) {
  std::vector<uint8_t> type;
  std::array<uint8_t, 4> end{};
  bool whole = in.TakeU32(frame.version) && in.TakeBlock(type, kMaxTypeTagLength) &&
               in.TakeBlock(frame.fields, kMaxFieldsLength) && in.Take(end.data(), end.size());
  const uint32_t expectedCrc = in.crc();
  uint32_t storedCrc = 0;
  whole = whole && in.TakeU32(storedCrc);
  if (!whole) return in.failed() ? RecordStatus::IoError : RecordStatus::Damaged;
  if (end != kEndMarker || storedCrc != expectedCrc) return RecordStatus::Damaged;
  frame.type.assign(type.begin(), type.end());
  return RecordStatus::Ok;
}

std::vector<uint8_t> EncodeFrame(const std::string& type, const std::vector<uint8_t>& fields) {
  std::vector<uint8_t> out(kMagic.begin(), kMagic.end());
  out.reserve(fields.size() + type.size() + 32);
  PutU32(out, kFormatVersion);
  PutU32(out, static_cast<uint32_t>(type.size()));
  out.insert(out.end(), type.begin(), type.end());
  PutU32(out, static_cast<uint32_t>(fields.size()));
  out.insert(out.end(), fields.begin(), fields.end());
  out.insert(out.end(), kEndMarker.begin(), kEndMarker.end());
  PutU32(out, Crc32(0, out.data(), out.size()));
  return out;
}

// ---- atomic write ---------------------------------------------------------------------------

/// Creates the temporary file, only as a new file and never through a link. A name already
/// there is a leftover of a killed save by an earlier process with our id, or was planted:
/// the name goes (never what a link points at) and the file is created once more.
int CreateTemp(const std::filesystem::path& temp) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(temp.c_str(), kFlags, 0644);
  if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0)
    fd = ::open(temp.c_str(), kFlags, 0644);
  return fd;
}

/// Writes, flushes to the device and closes the temporary file; errno tells why on false.
bool WriteTemp(const std::filesystem::path& temp, const std::vector<uint8_t>& bytes) {
  int fd = CreateTemp(temp);
  if (fd < 0) return false;
  bool ok = WriteAllBytes(fd, bytes.data(), bytes.size()).ok() && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  errno = err;
  return ok;
}

/// Makes the rename itself durable. Some file systems refuse fsync on folders; that is no
/// reason to report a save that did happen as failed.
void SyncFolder(const std::filesystem::path& folder) {
#ifdef __EMSCRIPTEN__
  // In the page the files live in memory until the page script writes them back to the
  // browser's storage; a tab closed right after a save keeps it.
  EM_ASM({
    if (Module.catchfallPersist) Module.catchfallPersist();
  });
#endif
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::atomic<int> gSimulatedReadError{0};
std::mutex gSimulatedReadErrorMutex;
std::string gSimulatedReadErrorPath;  // empty: every file

int SimulatedReadError(const std::filesystem::path& path) {
  const int error = gSimulatedReadError.load();
  if (error == 0) return 0;
  std::lock_guard lock(gSimulatedReadErrorMutex);
  if (gSimulatedReadErrorPath.empty() ||
      gSimulatedReadErrorPath == path.lexically_normal().string())
    return error;
  return 0;
}

/// The frame of the file as Ok, Missing, Damaged or Foreign, or a failure with the system's
/// reason when the file is there but cannot be read. `fields` is only changed on Ok.
Expected<RecordStatus> ReadFrame(const std::filesystem::path& path, const std::string& type,
                                 std::vector<uint8_t>& fields) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return RecordStatus::Missing;
    return Status::Failure(ErrnoText(errno));
  }
  if (!S_ISREG(info.st_mode)) return Status::Failure("it is not a regular file");
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return Status::Failure(ErrnoText(errno));
  if (int simulated = SimulatedReadError(path)) return Status::Failure(ErrnoText(simulated));
  FrameReader in(file.get(), static_cast<uint64_t>(info.st_size));
  Frame frame;
  RecordStatus status = ReadMagic(in);
  if (status == RecordStatus::Ok) status = ReadBody(in, frame);
  if (status == RecordStatus::IoError) return Status::Failure(ErrnoText(errno));
  if (status != RecordStatus::Ok) return status;
  // A sound record of a newer layout, or of another type, is not ours to read.
  if (frame.version != kFormatVersion || frame.type != type) return RecordStatus::Foreign;
  fields = std::move(frame.fields);
  return RecordStatus::Ok;
}

// ---- files held against saves ----------------------------------------------------------------

// Files that exist but could not be read by this process. Saving over one would replace a
// record nobody has seen (the player's progress) with values made without it.
struct HeldFiles {
  std::mutex mutex;
  std::set<std::string> paths;
  std::set<std::string> told;  // previous copies kept back, already named in a warning
};

HeldFiles& Held() {
  static HeldFiles held;
  return held;
}

std::string HeldKey(const std::filesystem::path& path) { return path.lexically_normal().string(); }

void Hold(const std::filesystem::path& path, bool held) {
  auto& h = Held();
  std::lock_guard lock(h.mutex);
  if (held) {
    h.paths.insert(HeldKey(path));
  } else {
    h.paths.erase(HeldKey(path));
  }
}

/// Whether saving to `path` must wait for a read. A held file that has since gone (removed by
/// the player, a wipe of the save folder) holds nothing that a save could lose.
bool IsHeld(const std::filesystem::path& path) {
  auto& h = Held();
  std::lock_guard lock(h.mutex);
  auto it = h.paths.find(HeldKey(path));
  if (it == h.paths.end()) return false;
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 || errno != ENOENT) return true;
  h.paths.erase(it);
  return false;
}

// ---- the previous copy -----------------------------------------------------------------------

std::atomic<int> gSimulatedLinkRefusal{0};
std::atomic<int> gKillAfterWrites{0};

/// A hard link of `from` at the new name `to`; errno tells why on false.
bool MakeLink(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (int refusal = gSimulatedLinkRefusal.load();
      refusal != 0 && ::access(from.c_str(), F_OK) == 0) {
    errno = refusal;
    return false;
  }
  return ::link(from.c_str(), to.c_str()) == 0;
}

/// Whether a refused link says that this file system gives no hard links (the browser's says
/// "Too many links"; others answer that the operation is not permitted or not supported), so
/// that a copy has to stand in for one.
bool LinksRefused(int err) {
  return err == EMLINK || err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == ENOSYS;
}

// Far beyond any record the game writes: a bigger file in a save's place is not one to copy.
constexpr off_t kMaxCopiedBytes = 8 << 20;

/// Copies the file at `path` into the new file `temp`, flushed to the device; errno tells why
/// on false, and no half copy is left. A link in `path`'s place is never read through.
bool CopyToTemp(const std::filesystem::path& path, const std::filesystem::path& temp) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  std::vector<uint8_t> bytes;
  bool read = ::fstat(fd, &info) == 0;
  if (read && (!S_ISREG(info.st_mode) || info.st_size > kMaxCopiedBytes)) {
    errno = S_ISREG(info.st_mode) ? EFBIG : EINVAL;
    read = false;
  }
  if (read) {
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (read && done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n == 0) errno = EIO;  // the file shrank under us
        read = false;
      } else {
        done += static_cast<size_t>(n);
      }
    }
  }
  const int err = errno;
  ::close(fd);
  errno = err;
  if (!read) return false;
  if (WriteTemp(temp, bytes)) return true;
  const int writeErr = errno;
  ::unlink(temp.c_str());
  errno = writeErr;
  return false;
}

/// Makes the file now at `path` its previous copy: a hard link under a temporary name, or,
/// where the file system gives no hard links, a copy under that name; then that name is
/// renamed over the old previous copy. Nothing to do when there is no file yet. A previous
/// copy this process could not read is kept as it is: it may be the only good record left.
/// A failure leaves the old previous copy (and no temporary name) and is no reason to refuse
/// the save.
void KeepPrevious(const std::filesystem::path& path) {
  const std::filesystem::path previous = RecordFile::PreviousPathFor(path);
  if (IsHeld(previous)) {
    // Once per copy and run: the file itself is saved as often as ever.
    bool first = false;
    {
      auto& h = Held();
      std::lock_guard lock(h.mutex);
      first = h.told.insert(HeldKey(previous)).second;
    }
    if (first)
      Log::Warning(
          "Keeping the previous copy {} as it is: it could not be read, and a save would "
          "replace what it holds",
          previous.string());
    return;
  }
  const std::filesystem::path temp = RecordFile::TempPathFor(previous);
  bool made = MakeLink(path, temp);
  // A name already there is a leftover of a killed save of an earlier process with our id.
  if (!made && errno == EEXIST && ::unlink(temp.c_str()) == 0) made = MakeLink(path, temp);
  if (!made && LinksRefused(errno)) made = CopyToTemp(path, temp);
  if (!made) {
    if (errno != ENOENT)
      Log::Warning("Cannot keep the previous copy of {}: {}", path.string(), ErrnoText(errno));
    return;
  }
  if (std::rename(temp.c_str(), previous.c_str()) != 0) {
    Log::Warning("Cannot keep the previous copy of {}: {}", path.string(), ErrnoText(errno));
    ::unlink(temp.c_str());
  }
}

// ---- temporaries of killed saves --------------------------------------------------------------

// Saves sit at most three folders below the data folder ("Data/NORMAL/HARD/Level-7.dat").
constexpr int kStaleSearchDepth = 3;
constexpr std::string_view kTempMark = ".tmp-";

/// The process id in a temporary's name ("<name>.tmp-<pid>"), or 0 when it is not one.
pid_t TempOwner(const std::string& name) {
  const size_t mark = name.rfind(kTempMark);
  if (mark == std::string::npos || mark == 0) return 0;
  std::string_view digits = std::string_view(name).substr(mark + kTempMark.size());
  pid_t pid = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0) return 0;
  return pid;
}

bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

/// Empty (killed before its first byte) or starting like a record: a file a save wrote.
bool LooksLikeARecordTemp(const std::filesystem::path& file, uintmax_t size) {
  if (size == 0) return true;
  FilePtr in(std::fopen(file.c_str(), "rb"));
  std::array<uint8_t, kMagic.size()> head{};
  const size_t n = in ? std::fread(head.data(), 1, head.size(), in.get()) : 0;
  return n > 0 && std::memcmp(head.data(), kMagic.data(), n) == 0;
}

/// A regular file (links are never followed) left by a save of a process that is gone.
bool IsStaleTemp(const std::filesystem::directory_entry& entry) {
  std::error_code ec;
  if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) return false;
  const pid_t owner = TempOwner(entry.path().filename().string());
  if (owner == 0 || owner == ::getpid() || !ProcessIsGone(owner)) return false;
  return LooksLikeARecordTemp(entry.path(), entry.file_size(ec));
}

}  // namespace

const char* RecordStatusText(RecordStatus status) {
  switch (status) {
    case RecordStatus::Ok:
      return "read";
    case RecordStatus::Missing:
      return "missing";
    case RecordStatus::Damaged:
      return "damaged";
    case RecordStatus::Foreign:
      return "of another type";
    case RecordStatus::IoError:
      return "unreadable";
  }
  return "unknown";
}

// ---- RecordWriter ---------------------------------------------------------------------------

void RecordWriter::Write(bool v) { _bytes.push_back(v ? 1 : 0); }
void RecordWriter::Write(int32_t v) { PutU32(_bytes, static_cast<uint32_t>(v)); }
void RecordWriter::Write(int64_t v) { PutU64(_bytes, static_cast<uint64_t>(v)); }
void RecordWriter::Write(float v) { PutU32(_bytes, std::bit_cast<uint32_t>(v)); }
void RecordWriter::Write(double v) { PutU64(_bytes, std::bit_cast<uint64_t>(v)); }
void RecordWriter::Write(const std::string& v) {
  PutU32(_bytes, static_cast<uint32_t>(v.size()));
  _bytes.insert(_bytes.end(), v.begin(), v.end());
}

// ---- RecordReader ---------------------------------------------------------------------------

bool RecordReader::Take(void* out, size_t n) {
  if (!_ok || n > _size - _pos) {
    _ok = false;
    return false;
  }
  if (n > 0) std::memcpy(out, _data + _pos, n);
  _pos += n;
  return true;
}

void RecordReader::Read(bool& v) {
  uint8_t b = 0;
  if (!Take(&b, 1)) return;
  // Any other byte value is damage; taking it as true would hide it.
  if (b > 1) {
    _ok = false;
    return;
  }
  v = b == 1;
}

void RecordReader::Read(int32_t& v) {
  uint8_t b[4];
  if (Take(b, 4)) v = static_cast<int32_t>(static_cast<uint32_t>(GetLittleEndian(b, 4)));
}

void RecordReader::Read(int64_t& v) {
  uint8_t b[8];
  if (Take(b, 8)) v = static_cast<int64_t>(GetLittleEndian(b, 8));
}

void RecordReader::Read(float& v) {
  uint8_t b[4];
  if (Take(b, 4)) v = std::bit_cast<float>(static_cast<uint32_t>(GetLittleEndian(b, 4)));
}

void RecordReader::Read(double& v) {
  uint8_t b[8];
  if (Take(b, 8)) v = std::bit_cast<double>(GetLittleEndian(b, 8));
}

void RecordReader::Read(std::string& v) {
  uint8_t b[4];
  if (!Take(b, 4)) return;
  const uint64_t n = GetLittleEndian(b, 4);
  if (n > _size - _pos) {
    _ok = false;
    return;
  }
  std::string text(reinterpret_cast<const char*>(_data + _pos), static_cast<size_t>(n));
  // Texts are written as UTF-8; anything else is damage, not a name to show or report.
  if (!Utf8::IsValid(text)) {
    _ok = false;
    return;
  }
  v = std::move(text);
  _pos += static_cast<size_t>(n);
}

// ---- RecordFile -----------------------------------------------------------------------------

namespace RecordFile {

std::filesystem::path TempPathFor(const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  temp += ".tmp-" + std::to_string(::getpid());
  return temp;
}

std::filesystem::path PreviousPathFor(const std::filesystem::path& path) {
  std::filesystem::path previous = path;
  previous += ".prev";
  return previous;
}

bool WriteBytes(const std::filesystem::path& path, const std::string& type,
                const std::vector<uint8_t>& fields) {
  if (type.empty() || type.size() > kMaxTypeTagLength || fields.size() > UINT32_MAX) {
    Log::Error("Cannot save {}: record type tag or size out of range", path.string());
    return false;
  }
  if (IsHeld(path)) {
    Log::Error("Not saving {}: it could not be read, and saving would replace what it holds",
               path.string());
    return false;
  }
  const std::filesystem::path temp = TempPathFor(path);
  const bool written = WriteTemp(temp, EncodeFrame(type, fields));
  if (written) KeepPrevious(path);
  const bool renamed = written && std::rename(temp.c_str(), path.c_str()) == 0;
  if (!renamed) {
    const int err = errno;
    ::unlink(temp.c_str());
    Log::Error("Cannot save {}: {}", path.string(), ErrnoText(err));
    return false;
  }
  SyncFolder(path.parent_path());
  if (gKillAfterWrites.load() > 0 && gKillAfterWrites.fetch_sub(1) == 1) ::_exit(kKilledForTesting);
  return true;
}

void SimulateReadErrorForTesting(int error, const std::filesystem::path& only) {
  std::lock_guard lock(gSimulatedReadErrorMutex);
  gSimulatedReadErrorPath = only.empty() ? std::string() : only.lexically_normal().string();
  gSimulatedReadError = error;
}

void SimulateLinkRefusalForTesting(int error) { gSimulatedLinkRefusal = error; }

void KillAfterWritesForTesting(int writes) { gKillAfterWrites = writes; }

bool IsHeldAgainstSaves(const std::filesystem::path& path) { return IsHeld(path); }

RecordStatus ReadBytes(const std::filesystem::path& path, const std::string& type,
                       std::vector<uint8_t>& fields) {
  Expected<RecordStatus> read = ReadFrame(path, type, fields);
  if (read) {
    Hold(path, false);
    return *read;
  }
  Log::Warning("Cannot read {}: {}; it is kept as it is and not saved over", path.string(),
               read.message());
  Hold(path, true);
  return RecordStatus::IoError;
}

int RemoveStaleTemps(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  int removed = 0;
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it.depth() >= kStaleSearchDepth) it.disable_recursion_pending();
    if (!IsStaleTemp(*it)) continue;
    std::error_code gone;
    if (fs::remove(it->path(), gone)) ++removed;
  }
  if (removed > 0)
    Log::Info("Removed {} temporary files of unfinished saves under {}", removed, folder.string());
  return removed;
}

}  // namespace RecordFile
}  // namespace engine
