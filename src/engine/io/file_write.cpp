/*
 * Writes bytes to a descriptor or a whole file through plain system calls, turning errno into a
 * Status. WriteWholeFile checks the path, opens, writes and closes, and keeps the first error met
 * along the way.
 */
#include "engine/io/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace engine {
namespace {

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

Status Failed(const std::filesystem::path& path, int err) {
  return Status::Failure("cannot write " + path.string() + ": " + ErrnoText(err));
}

}  // namespace

Status CheckFilePath(const std::filesystem::path& path) {
  const std::string& text = path.native();
  if (text.empty()) return Status::Failure("no file name given");
  if (text.find('\0') != std::string::npos)
    return Status::Failure("the file name holds a NUL byte: " + std::string(text.c_str()) +
                           "\\0...");
  return {};
}

Status WriteAllBytes(int fd, const uint8_t* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    // An interrupted call wrote nothing; the same range is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of nothing sets no errno, so EIO stands in, and returning avoids looping forever.
      if (n == 0) errno = EIO;
      return Status::Failure(ErrnoText(errno));
    }
    done += static_cast<size_t>(n);
  }
  return {};
}

Status WriteWholeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  if (Status named = CheckFilePath(path); !named) return named;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failed(path, errno);
  struct stat info {};
  // Asked while the descriptor is open; the answer decides whether a failed write may remove the
  // path.
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  int err = 0;
  if (!WriteAllBytes(fd, bytes.data(), bytes.size())) err = errno;
  // Write errors of a network or full file system may only show when the file is closed.
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0) return {};
  if (regular) ::unlink(path.c_str());
  return Failed(path, err);
}

}  // namespace engine
